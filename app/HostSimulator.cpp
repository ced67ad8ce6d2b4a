/*
 * Plays the phone app around one game layer: a script is read line by line, each line becomes
 * calls on the layer, and what comes back is printed. Results and host messages go to the output
 * stream as one JSON object per line, errors and native log lines to the error stream. The waiting
 * commands share one loop that steps frames until their condition holds, so messages, log lines
 * and objects are polled between frames. Messages and log lines are stored as they arrive. The
 * script stops at its first failed line, and a layer that started is quit at the end in either
 * case.
 */
#include "app/HostSimulator.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <thread>

#include "backend/web/BackendServices.h"
#include "engine/compat/Parse.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/HostChannel.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/media/DeviceSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "host/platform/Device.h"

namespace app {

std::string HostSimulator::Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    // An all-blank text ends here; substr would throw for a start of npos.
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

namespace {

// Splits off the first word; `rest` keeps everything after the separating blank.
std::string FirstWord(const std::string& s, std::string& rest) {
    // Expects text without leading blanks: one in front would give an empty word. Only a single
    // separator is dropped, so "call Obj Method  x" with two blanks passes the argument " x".
    size_t sp = s.find_first_of(" \t");
    if (sp == std::string::npos) {
        rest.clear();
        return s;
    }
    // `rest` is written before the word is cut from `s`, so the two must be different strings.
    rest = s.substr(sp + 1);
    return s.substr(0, sp);
}

// Accepts the text only if all of it is one finite number: "1.5" passes, while "1.5s", "inf" and
// an empty text fail.
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// The "Message" sub-code of a host message's payload (an analytics event's "eventName"); the
// payload may be an object or its JSON text.
std::string MessageCode(const nlohmann::ordered_json& envelope) {
    // {"Payload":{"Message":12}} gives "12" and {"Payload":{"eventName":"start"}} gives "start".
    // With neither the result is empty.
    auto it = envelope.find("Payload");
    if (it == envelope.end()) return {};
    // A copy, because a payload that came as text is replaced by its parsed form below.
    nlohmann::ordered_json payload = *it;
    if (payload.is_string()) {
        auto parsed = nlohmann::ordered_json::parse(payload.get<std::string>(), nullptr, false);
        // Text that is no JSON is taken as the code itself.
        if (parsed.is_discarded()) return payload.get<std::string>();
        payload = parsed;
    }
    if (payload.is_object()) {
        auto m = payload.find("Message");
        // A code that is not a string is dumped to text, since the script's word it is compared
        // with is always text.
        if (m != payload.end()) return m->is_string() ? m->get<std::string>() : m->dump();
        // Analytics events are named instead of numbered.
        auto name = payload.find("eventName");
        if (name != payload.end() && name->is_string()) return name->get<std::string>();
    }
    return {};
}
// Every non-empty text shown at or under `object` (enabled, active, not under a faded-out
// group), with its path as a script names it, in hierarchy order.
void CollectTexts(engine::SceneObject& object, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& out) {
    // Inactive or faded out, an object ends its whole branch: its children are not visited either.
    if (!object.ActiveInHierarchy()) return;
    // A faded-out panel stays active but shows nothing.
    if (auto* group = object.GetComponent<engine::CanvasGroup>(); group && group->Alpha() <= 0) return;
    if (auto* text = object.GetComponent<engine::Text>(); text && text->Enabled() && !text->GetText().empty())
        out.emplace_back(path, text->GetText());
    // World-space labels (the map's road names) count as shown texts too.
    if (auto* label = object.GetComponent<engine::TextLabel3D>();
        label && label->Enabled() && label->Alpha() > 0 && !label->GetText().empty())
        out.emplace_back(path, label->GetText());
    // An object's own text is added before its children are visited, which gives the hierarchy
    // order.
    engine::Transform* t = object.GetTransform();
    for (int i = 0; t && i < t->ChildCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (engine::SceneObject* o = child ? child->GetSceneObject() : nullptr)
            CollectTexts(*o, path + "/" + o->Name(), out);
    }
}

// Active, and not faded at all: every canvas group from the object up is at alpha 1.
bool IsShown(const std::string& path) {
    // Looked up anew on each call, because the object may be created or destroyed between two
    // frames of a wait.
    engine::SceneObject* object = engine::SceneObject::Find(path);
    if (!object || !object->ActiveInHierarchy()) return false;
    for (engine::Transform* t = object->GetTransform(); t; t = t->Parent()) {
        engine::SceneObject* o = t->GetSceneObject();
        if (auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr; group && group->Alpha() < 1)
            return false;
    }
    return true;
}

// Shows nothing: missing, inactive, or under a canvas group faded out entirely.
bool IsHidden(const std::string& path) {
    // Not the opposite of IsShown: under a group at alpha 0.5 both are false, so a wait for either
    // state lasts until the fade is over. A missing object counts as hidden.
    engine::SceneObject* object = engine::SceneObject::Find(path);
    if (!object || !object->ActiveInHierarchy()) return true;
    for (engine::Transform* t = object->GetTransform(); t; t = t->Parent()) {
        engine::SceneObject* o = t->GetSceneObject();
        if (auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr; group && group->Alpha() <= 0)
            return true;
    }
    return false;
}

// A tap on the object would act now: nothing (a fading blackout, a dialog) covers it, and its
// control, when it has one (a button, a toggle, a tile), is on.
bool TakesTaps(const std::string& path) {
    engine::SceneObject* object = engine::SceneObject::Find(path);
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!object || !events || !events->IsTapLanding(*object)) return false;
    auto* control = object->GetComponent<engine::Selectable>();
    // An object without a control of its own passes as soon as the tap lands on it.
    return !control || (control->Enabled() && control->IsInteractable());
}

// A missing object gives an empty list and no error, so a wait can start before the object exists.
std::vector<std::pair<std::string, std::string>> TextsUnder(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> texts;
    if (engine::SceneObject* root = engine::SceneObject::Find(path)) CollectTexts(*root, path, texts);
    return texts;
}
}  // namespace

HostSimulator::HostSimulator(Options options, std::ostream& out, std::ostream& err)
    : _options(std::move(options)), _out(out), _err(err) {
    engine::EngineOptions eo;
    // Only a given folder is passed on; otherwise the engine option keeps its default.
    if (!_options.dataFolder.empty()) eo.persistentDataPath = _options.dataFolder;
    if (!_options.contentFolder.empty())
        eo.streamingAssetsPath = std::filesystem::path(_options.contentFolder) / "streaming";
    // The layer registers its content and asks for its build scene inside this constructor. No
    // frame is stepped here: frames run with the script's lines.
    _layer = std::make_unique<GameLayerInstance>(std::move(eo), _options.contentHost);
    if (_options.registerScenes) _options.registerScenes();
    // Without a value in the option the service's own limit stays in force.
    if (_options.requestTimeout) backend::BackendServices::SetRequestTimeoutSetting(_options.requestTimeout);
    if (_options.startupLimit) backend::BackendServices::SetStartupLimitSetting(_options.startupLimit);
    // The simulated phone records video (its AR check says no unless the script says `ar supported`).
    engine::DeviceSupport::SetIsRecordingSupported(true);
    _layer->SetReceiver([this](const std::string& json) { Receive(json); });
    // Works on the shared line store and takes its mutex, because UntilLog reads the same lines.
    _layer->Engine().Log().AddListener(
        [logged = _logged](const std::string& message, const std::string&, engine::LogType) {
            std::lock_guard<std::mutex> lock(logged->mutex);
            logged->lines.push_back(message);
            // Only the newest kKept lines are held. Counting the dropped ones lets UntilLog number
            // lines over the whole run.
            if (logged->lines.size() > LoggedLines::kKept) {
                logged->lines.pop_front();
                ++logged->dropped;
            }
        });
    // The host's native log is a sink of its own, printed beside the engine's log lines.
    _layer->SetNativeLogReceiver(
        [this](const std::string& method, const std::string& tag, const std::string& text) {
            _err << "[native " << method << "] " << tag << ": " << text << '\n';
        });
}

HostSimulator::~HostSimulator() {
    // The layer's teardown still sends host messages (a game scene's states report as they end);
    // the run is over, so they are dropped rather than recorded into a simulator being torn down.
    if (_layer) _layer->SetReceiver([](const std::string&) {});
    // Ended here in the body, while the simulator's other members still exist, whatever order they
    // are declared in.
    _layer.reset();
}

// Matches without regard to case and returns the fixed spelling: "staging" gives "Staging". An
// unknown name gives an empty string.
std::string HostSimulator::EnvironmentName(const std::string& text) {
    for (const char* name : {"Develop", "Staging", "Production"}) {
        std::string n = name;
        // Equal lengths are needed before the loop below indexes both texts with one counter.
        if (n.size() != text.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(n[i])) == std::tolower(static_cast<unsigned char>(text[i]));
        if (same) return n;
    }
    return {};
}

// Fails only when there is no base URL. Whether a component handled the message is not part of the
// result.
bool HostSimulator::SendAppData() {
    if (_options.baseUrl.empty()) {
        _err << "send-app-data: no base URL (gamelayer-host --base-url URL)\n";
        return false;
    }
    nlohmann::ordered_json data;
    data["clientVersion"] = _options.clientVersion;
    data["baseUrl"] = _options.baseUrl;
    data["environment"] = _options.environment;
    data["locale"] = _options.locale;
    _layer->Send("NativeEventManager", "SendAppData", data.dump());
    return true;
}

// Called by the layer for each host message, also in the middle of a frame. The raw text is stored
// for UntilMessage, and a line is printed at once.
void HostSimulator::Receive(const std::string& json) {
    auto& e = _layer->Engine();
    _messages.push_back({e.FrameCount(), e.GameTime(), json});
    nlohmann::ordered_json line;
    line["frame"] = e.FrameCount();
    // Rounds to four decimals, so 1.23456 is printed as 1.2346.
    line["time"] = std::round(e.GameTime() * 10000.0) / 10000.0;
    // With exceptions switched off, parse returns a discarded value for bad JSON instead of
    // throwing through the layer's frame.
    auto parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        line["message"] = json;  // not JSON: shown as text so the line stays parseable
    } else {
        line["message"] = parsed;
    }
    // Invalid UTF-8 in the message is replaced, where dump would otherwise throw.
    _out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Flushed for each message, so a program reading the output through a pipe sees it at once.
    _out.flush();
}

// Runs `count` frames, as fast as they compute or paced by the real clock. Both ways look at the
// watched texts after each single frame.
void HostSimulator::Frames(int count) {
    auto& e = _layer->Engine();
    if (!_options.realtime) {
        // With nothing watched there is nothing to look at between frames, so the engine gets the
        // whole count in one call.
        if (_watchedRoots.empty()) {
            e.Step(count);
            return;
        }
        // Steps one by one, so a text that shows for a single frame is still printed.
        for (int i = 0; i < count; ++i) {
            e.Step(1);
            PrintChangedTexts();
        }
        return;
    }
    int done = 0;
    // The callback answers true `count` times and then false. For a count of 2 it is asked three
    // times: the first call prints nothing as no frame has run yet, the other two print the
    // changes of the frame before.
    e.RunRealtime([&] {
        if (done > 0) PrintChangedTexts();
        return done++ < count;
    });
}

bool HostSimulator::PrintTexts(const std::string& path) {
    // A missing object is an error; an object that shows no text is not, and prints an empty list.
    if (path.empty() || !engine::SceneObject::Find(path)) {
        _err << "texts: no active object at " << path << "\n";
        return false;
    }
    auto& e = _layer->Engine();
    nlohmann::ordered_json line;
    line["frame"] = e.FrameCount();
    line["time"] = std::round(e.GameTime() * 10000.0) / 10000.0;
    line["texts"] = nlohmann::ordered_json::array();
    for (auto& [p, text] : TextsUnder(path)) line["texts"].push_back({{"path", p}, {"text", text}});
    _out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    _out.flush();
    return true;
}

// Compares the screen with and without the object and counts the differing entries of the image
// data. -1 means that there is no such object, 0 that it changes nothing on screen or that a
// capture failed.
int HostSimulator::DrawnPixels(const std::string& path) {
    engine::SceneObject* root = path.empty() ? nullptr : engine::SceneObject::Find(path);
    if (!root) return -1;
    // Drawn again with the object's renderers on a layer no camera shows: moving layers has no
    // side effects, where switching the renderers off would tell them they became invisible.
    constexpr int kHidden = 31;
    // Each old layer is noted before any is changed. An object with two renderers is listed twice
    // with the same layer, so restoring it twice does no harm.
    std::vector<std::pair<engine::SceneObject*, int>> layers;
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(false))
        if (engine::SceneObject* o = r->GetSceneObject(); o && o->Layer() != kHidden)
            layers.emplace_back(o, o->Layer());
    // The first picture must be taken before masks and layers change. When it fails nothing has
    // been touched yet, and returning is enough.
    auto with = engine::Screenshot::CaptureTexture();
    if (!with) return 0;
    std::vector<std::pair<engine::Camera*, int>> masks;
    for (engine::Camera* c : engine::Camera::AllCameras()) masks.emplace_back(c, c->CullingMask());
    // Clears bit 31 in each camera's mask, so that objects moved to that layer are drawn by none
    // of them.
    for (auto& [c, mask] : masks) c->SetCullingMask(mask & ~(1 << kHidden));
    for (auto& [o, layer] : layers) o->SetLayer(kHidden);
    auto without = engine::Screenshot::CaptureTexture();
    // Put back before the second picture is checked, so a failed capture leaves no object hidden.
    for (auto& [o, layer] : layers) o->SetLayer(layer);
    for (auto& [c, mask] : masks) c->SetCullingMask(mask);
    if (!without) return 0;
    int changed = 0;
    // Bounded by both sizes, so pictures of different size are never read past their end.
    for (size_t i = 0; i < with->Data().size() && i < without->Data().size(); ++i)
        changed += with->Data()[i] != without->Data()[i];
    return changed;
}

bool HostSimulator::PrintDrawn(const std::string& args) {
    std::istringstream in(args);
    std::vector<std::string> paths;
    for (std::string w; in >> w;) paths.push_back(w);
    if (paths.empty()) {
        _err << "drawn: usage: drawn <object path> [<object path> ...]\n";
        return false;
    }
    auto& e = _layer->Engine();
    nlohmann::ordered_json line;
    line["frame"] = e.FrameCount();
    line["time"] = std::round(e.GameTime() * 10000.0) / 10000.0;
    line["drawn"] = nlohmann::ordered_json::array();
    for (const std::string& path : paths) {
        const int pixels = DrawnPixels(path);
        // One missing object fails the whole line. The JSON is written after the loop, so no
        // partial result appears.
        if (pixels < 0) {
            _err << "drawn: no active object at " << path << "\n";
            return false;
        }
        line["drawn"].push_back({{"path", path}, {"pixels", pixels}});
    }
    _out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    _out.flush();
    return true;
}

bool HostSimulator::UntilDrawn(const std::string& args) {
    // One or more paths, then an optional timeout: all of them drawn in the same frame (one
    // figure can stand in front of another).
    std::istringstream in(args);
    std::vector<std::string> paths;
    for (std::string w; in >> w;) paths.push_back(w);
    double timeout = 30;
    // The last word is taken as the timeout only if another word is left as a path; a lone number
    // is itself a path.
    if (paths.size() >= 2 && ParseDouble(paths.back(), timeout)) paths.pop_back();
    if (paths.empty()) {
        _err << "until-drawn: usage: until-drawn <object path> [<object path> ...] [<timeout seconds>]\n";
        return false;
    }
    // Drawing the screen twice a frame is slow: only once a renderer's centre is in the main
    // camera's view are its pixels counted.
    const auto inView = [&](const std::string& path) {
        engine::SceneObject* root = engine::SceneObject::Find(path);
        engine::Camera* camera = engine::Camera::Main();
        if (!root || !camera) return false;
        for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(false)) {
            // In viewport coordinates the visible area runs from 0 to 1 on both axes, and a
            // positive z lies in front of the camera.
            const engine::Vector3 v = camera->WorldToViewportPoint(r->GetBounds().Center());
            if (r->Enabled() && v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) return true;
        }
        return false;
    };
    const auto allDrawn = [&] {
        // The cheap view test runs for all paths first, so no picture is captured while even one
        // of them is out of view.
        for (const std::string& path : paths)
            if (!inView(path)) return false;
        for (const std::string& path : paths)
            if (DrawnPixels(path) <= 0) return false;
        return true;
    };
    if (FramesUntil(timeout, allDrawn)) return true;
    std::string names;
    for (const std::string& path : paths) names += (names.empty() ? "" : " and ") + path;
    _err << "until-drawn: " << names << " was not drawn within " << timeout << " s\n";
    return false;
}

bool HostSimulator::WatchTexts(const std::string& path) {
    if (path.empty() || !engine::SceneObject::Find(path)) {
        _err << "watch-texts: no active object at " << path << "\n";
        return false;
    }
    // What is shown now is the starting point: only later changes are printed.
    for (auto& [p, text] : TextsUnder(path)) _watchedTexts[p] = text;
    // Roots stay watched for the rest of the run; Frames looks at them after each frame.
    _watchedRoots.push_back(path);
    return true;
}

void HostSimulator::PrintChangedTexts() {
    auto& e = _layer->Engine();
    for (const std::string& root : _watchedRoots) {
        for (auto& [p, text] : TextsUnder(root)) {
            // try_emplace adds a path seen for the first time, which is printed, and leaves a
            // known one alone. The entry stays when its text vanishes: a counter going from "3" to
            // "2" prints "2", and the same "2" shown again after being hidden prints nothing.
            auto [it, added] = _watchedTexts.try_emplace(p, text);
            if (!added && it->second == text) continue;
            it->second = text;
            nlohmann::ordered_json line;
            line["frame"] = e.FrameCount();
            line["time"] = std::round(e.GameTime() * 10000.0) / 10000.0;
            line["path"] = p;
            line["text"] = text;
            _out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        }
    }
    _out.flush();
}

// The words are type, code, timeout and properties, in that order: "until-message 5 * 10 level=3"
// waits up to 10 s for type 5 with any code and a property level of 3.
bool HostSimulator::UntilMessage(const std::string& args) {
    std::istringstream in(args);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    double type = 0;
    if (words.empty() || !ParseDouble(words[0], type)) {
        _err << "until-message: a message type number is needed\n";
        return false;
    }
    // "*" accepts any code, and is also what a missing second word means.
    std::string code = words.size() > 1 ? words[1] : "*";
    double timeout = 30;
    if (words.size() > 2 && !ParseDouble(words[2], timeout)) {
        _err << "until-message: bad timeout " << words[2] << "\n";
        return false;
    }
    // key=value words after the timeout: properties the analytics event must have, so that one
    // of several events of a name can be waited for.
    std::vector<std::pair<std::string, std::string>> properties;
    // Properties start at the fourth word, so code and timeout must be written out before them.
    for (size_t i = 3; i < words.size(); ++i) {
        // Split at the first "=", so the value may contain more of them or be empty, but the key
        // may not be empty.
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            _err << "until-message: bad property " << words[i] << " (key=value)\n";
            return false;
        }
        properties.emplace_back(words[i].substr(0, eq), words[i].substr(eq + 1));
    }
    auto hasProperties = [&](const nlohmann::ordered_json& env) {
        if (properties.empty()) return true;
        auto payload = env.find("Payload");
        if (payload == env.end() || !payload->is_object()) return false;
        auto found = payload->find("properties");
        if (found == payload->end() || !found->is_object()) return false;
        for (const auto& [key, value] : properties) {
            auto p = found->find(key);
            // Values that are not strings are compared by their JSON text: the number 3 matches
            // level=3, and true matches won=true.
            if (p == found->end() || (p->is_string() ? p->get<std::string>() : p->dump()) != value) return false;
        }
        return true;
    };
    auto matches = [&](const Message& m) {
        auto env = nlohmann::ordered_json::parse(m.json, nullptr, false);
        // A stored message may be any text, so whatever is no JSON object simply doesn't match.
        if (env.is_discarded() || !env.is_object()) return false;
        auto t = env.find("SwiftMessageType");
        if (t == env.end() || !t->is_number() || t->get<double>() != type) return false;
        return (code == "*" || MessageCode(env) == code) && hasProperties(env);
    };
    const bool found = FramesUntil(timeout, [&] {
        // The cursor outlives the line. Messages that came since the last match are looked at
        // first, even if they arrived before this wait began. Those passed over are used up: a
        // script has to await messages in the order they arrive.
        for (; _cursor < _messages.size(); ++_cursor) {
            if (matches(_messages[_cursor])) {
                // Steps past the match, so the next wait can't be met by the same message.
                ++_cursor;
                return true;
            }
        }
        return false;
    });
    if (found) return true;
    _err << "until-message: no message of type " << words[0] << (code == "*" ? "" : " with Message " + code)
         << " within " << timeout << " s\n";
    return false;
}

// The timeout is real time, not game time: unless the run is paced by the real clock, many more
// game seconds can pass within it.
bool HostSimulator::FramesUntil(double timeout, const std::function<bool()>& done) {
    auto start = std::chrono::steady_clock::now();
    auto& e = _layer->Engine();
    for (;;) {
        // Tested before the first frame, so a condition that already holds costs no frame. It also
        // comes before the quit and timeout checks, so what the last frame brought still counts.
        if (done()) return true;
        // After a quit request no more frames are run for the wait, and it fails.
        if (e.QuitRequested()) return false;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > timeout) return false;
        Frames(1);
    }
}

// Shared by the lines that take one path and an optional timeout, 30 s by default. Words are split
// at blanks, so a path can't contain any; `path` is set only on success.
bool HostSimulator::PathAndTimeout(const std::string& command, const std::string& args, std::string& path,
                                   double& timeout) {
    std::istringstream in(args);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    timeout = 30;
    if (words.empty() || words.size() > 2 || (words.size() == 2 && !ParseDouble(words[1], timeout))) {
        _err << command << ": usage: " << command << " <object path> [<timeout seconds>]\n";
        return false;
    }
    path = words[0];
    return true;
}

bool HostSimulator::UntilHidden(const std::string& args) {
    std::string path;
    double timeout = 0;
    if (!PathAndTimeout("until-hidden", args, path, timeout)) return false;
    // IsHidden is true for an object that doesn't exist, so such a path succeeds at once.
    if (FramesUntil(timeout, [&] { return IsHidden(path); })) return true;
    _err << "until-hidden: " << path << " still showed after " << timeout << " s\n";
    return false;
}

bool HostSimulator::UntilShown(const std::string& command, const std::string& args, bool tappable) {
    std::string path;
    double timeout = 0;
    if (!PathAndTimeout(command, args, path, timeout)) return false;
    // "A|B": whichever of the objects shows first (a screen that depends on the backend's answer).
    std::vector<std::string> alternatives;
    // "A|B" gives "A" and "B", and a path without a bar gives itself. A stray bar as in "A|"
    // leaves an empty name, which the check below skips.
    for (size_t from = 0;;) {
        const size_t bar = path.find('|', from);
        alternatives.push_back(path.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    // The appearance test comes first and the tap test only for until-tappable. Each alternative
    // must pass both by itself.
    auto ready = [&] {
        return std::any_of(alternatives.begin(), alternatives.end(), [&](const std::string& p) {
            return !p.empty() && IsShown(p) && (!tappable || TakesTaps(p));
        });
    };
    if (FramesUntil(timeout, ready)) return true;
    _err << command << ": " << path << (tappable ? " took no taps" : " was not shown") << " within " << timeout
         << " s\n";
    return false;
}

bool HostSimulator::UntilText(const std::string& args) {
    std::string text;
    // The first word is the path; the rest is the text, with its inner blanks kept.
    const std::string path = FirstWord(Trim(args), text);
    text = Trim(text);
    if (path.empty() || text.empty()) {
        _err << "until-text: usage: until-text <object path> <text>\n";
        return false;
    }
    // Fixed, because a number at the end of the line belongs to the awaited text.
    const double timeout = 30;
    const bool shown = FramesUntil(timeout, [&] {
        // The whole text must be equal, including case; part of a longer text does not count.
        for (const auto& [p, t] : TextsUnder(path))
            if (t == text) return true;
        return false;
    });
    if (shown) return true;
    // The awaited text is the script's own; what was shown instead helps to see why.
    _err << "until-text: the text was not shown under " << path << " within " << timeout << " s; shown:";
    for (const auto& [p, t] : TextsUnder(path)) _err << " \"" << t << "\"";
    _err << "\n";
    return false;
}

// Searches the kept lines from the start of the run, so a line logged before this command also
// meets it. Part of a log line is enough.
bool HostSimulator::UntilLog(const std::string& text) {
    if (text.empty()) {
        _err << "until-log: usage: until-log <text>\n";
        return false;
    }
    const double timeout = 30;
    size_t seen = 0;  // counted over the whole run, the dropped lines included
    const bool logged = FramesUntil(timeout, [&] {
        // Held only during the check. The log listener takes the same mutex when a frame logs
        // something, so it must be free while frames run.
        std::lock_guard<std::mutex> lock(_logged->mutex);
        // Skips numbers whose lines are gone. With 10 dropped and 3 kept, the lines are numbered
        // 10 to 12, and number 12 is found at index 12 - 10 = 2.
        seen = std::max(seen, _logged->dropped);
        for (; seen < _logged->dropped + _logged->lines.size(); ++seen)
            if (_logged->lines[seen - _logged->dropped].find(text) != std::string::npos) return true;
        return false;
    });
    if (logged) return true;
    _err << "until-log: no log line with the text within " << timeout << " s\n";
    return false;
}

// Taps the given objects in turn until the awaited one shows. The pause between taps is game time,
// while the timeout is real time.
bool HostSimulator::TapUntilShown(const std::string& args) {
    std::istringstream in(args);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    double every = 0;
    double timeout = 0;
    // Four words mean that at least one object is there to tap, so the modulo below never divides
    // by zero.
    if (words.size() < 4 || !ParseDouble(words[1], every) || every <= 0 || !ParseDouble(words[2], timeout)) {
        _err << "tap-until-shown: usage: tap-until-shown <awaited object path> <every seconds> <timeout seconds> "
                "<object path> [<object path> ...]\n";
        return false;
    }
    const std::string& awaited = words[0];
    const std::vector<std::string> taps(words.begin() + 3, words.end());
    auto& e = _layer->Engine();
    // Set to the present time, so the first tap comes without a pause.
    double nextTap = e.GameTime();
    size_t next = 0;
    const bool shown = FramesUntil(timeout, [&] {
        // Checked before tapping, so no further tap lands once the awaited object is there.
        if (IsShown(awaited)) return true;
        // The small margin absorbs rounding in the summed frame times, which could otherwise put a
        // tap off by one frame.
        if (e.GameTime() + 1e-9 >= nextTap) {
            // Only a shown object is tapped: one fading out or gone is passed over.
            if (IsShown(taps[next])) e.Host().Tap(taps[next]);
            // The turn moves on even when the object was passed over. With 1 s between taps and
            // objects A and B, A has its turn at 0 s, B at 1 s and A again at 2 s.
            next = (next + 1) % taps.size();
            nextTap = e.GameTime() + every;
        }
        return false;
    });
    if (shown) return true;
    _err << "tap-until-shown: " << awaited << " was not shown within " << timeout << " s\n";
    return false;
}

bool HostSimulator::DeviceCommand(const std::string& args) {
    std::string value;
    std::string what = FirstWord(Trim(args), value);
    value = Trim(value);
    if (what == "location" || what == "heading") return DeviceSensorLine(what, value);
    if (what == "permission") {
        std::string answer;
        std::string name = FirstWord(value, answer);
        answer = Trim(answer);
        host::DevicePermissionAnswer state;
        // The three answers are matched by exact spelling. Any other word returns below, so
        // `state` is set whenever it is used.
        if (answer == "Granted") {
            state = host::DevicePermissionAnswer::Granted;
        } else if (answer == "Denied") {
            state = host::DevicePermissionAnswer::Denied;
        } else if (answer == "ShouldAsk") {
            state = host::DevicePermissionAnswer::ShouldAsk;
        } else {
            _err << "device permission: Granted, Denied or ShouldAsk is needed\n";
            return false;
        }
        if (name.empty()) {
            _err << "device permission: a permission name is needed\n";
            return false;
        }
        // State and request answer get the same value, so asking again can't contradict what was
        // reported before.
        host::Device::SetPermission(name, state);
        host::Device::SetRequestAnswer(name, state);
        return true;
    }
    if (what == "reachable") {
        bool on = false;
        if (!engine::compat::TryParseBool(value, on)) {
            _err << "device reachable: true or false is needed\n";
            return false;
        }
        host::Device::SetInternetReachability(on ? host::NetworkReachability::ReachableViaLocalAreaNetwork
                                                 : host::NetworkReachability::NotReachable);
        return true;
    }
    // Extra words after "back", like a missing text after "id" or "model", fall through to the
    // usage message.
    if (what == "back" && value.empty()) {
        engine::InputInjector::BackButton();
        return true;
    }
    if ((what == "id" || what == "model") && !value.empty()) {
        if (what == "id") {
            host::Device::SetDeviceUniqueIdentifier(value);
        } else {
            host::Device::SetDeviceModel(value);
        }
        return true;
    }
    _err
        << "device: usage: device permission <name> <answer> | reachable <bool> | id <text> | model <text> | back\n";
    return false;
}

// Runs one script line; false ends the script. Blank lines and those starting with "#" succeed
// without doing anything.
bool HostSimulator::RunLine(const std::string& raw) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return true;
    std::string rest;
    std::string cmd = FirstWord(line, rest);
    if (cmd == "call") {
        std::string methodAndArg;
        std::string object = FirstWord(rest, methodAndArg);
        std::string argument;
        std::string method = FirstWord(methodAndArg, argument);
        // Only object and method are required: without further words the argument is an empty
        // string.
        if (object.empty() || method.empty()) {
            _err << "call: usage: call <Object> <Method> [argument]\n";
            return false;
        }
        _layer->Send(object, method, argument);  // an unhandled call is logged, as on a device
        return true;
    }
    if (cmd == "frames") {
        double n = 0;
        // Zero frames are allowed; fractions and negative numbers are not.
        if (!ParseDouble(Trim(rest), n) || n < 0 || n != std::floor(n)) {
            _err << "frames: a whole number of frames is needed\n";
            return false;
        }
        Frames(static_cast<int>(n));
        return true;
    }
    if (cmd == "seconds") {
        double s = 0;
        if (!ParseDouble(Trim(rest), s) || s < 0) {
            _err << "seconds: a number of seconds is needed\n";
            return false;
        }
        // Frames until that much game time has passed. A game clock that stands still (a time
        // scale of 0, as in the runner's guided steps) would never let the line end: it fails once
        // the clock has not moved for as long as the waiting lines wait by default.
        constexpr double stalledSeconds = 30;
        auto& e = _layer->Engine();
        const double start = e.GameTime(), end = start + s;
        // Measured in unscaled time, which the time scale doesn't stop: it shows how long the game
        // clock has stood still.
        double moved = start, stillSince = e.UnscaledTime();
        // At least one frame runs, even for "seconds 0". At 1/30 s a frame, "seconds 1" takes 30
        // frames; the margin in the loop's condition keeps a rounding error from adding a 31st.
        do {
            Frames(1);
            if (e.GameTime() > moved) {
                moved = e.GameTime();
                stillSince = e.UnscaledTime();
            } else if (e.UnscaledTime() - stillSince >= stalledSeconds) {
                _err << "seconds: the game's time stood still (time scale " << e.TimeScale() << ") for "
                     << stalledSeconds << " s of frames; " << (e.GameTime() - start) << " of " << s
                     << " s passed\n";
                return false;
            }
        } while (e.GameTime() + 1e-9 < end && !e.QuitRequested());
        return true;
    }
    if (cmd == "until-message") return UntilMessage(rest);
    // The command word is passed along because both forms share one function, which names it in
    // its messages.
    if (cmd == "until-shown") return UntilShown(cmd, rest, false);
    if (cmd == "until-tappable") return UntilShown(cmd, rest, true);
    if (cmd == "until-text") return UntilText(rest);
    if (cmd == "until-log") return UntilLog(Trim(rest));
    if (cmd == "until-hidden") return UntilHidden(rest);
    if (cmd == "tap-until-shown") return TapUntilShown(rest);
    if (cmd == "tap") {
        std::string path = Trim(rest);
        if (path.empty()) {
            _err << "tap: an object path is needed\n";
            return false;
        }
        if (!_layer->Engine().Host().Tap(path)) {
            _err << "tap: could not tap " << path << "\n";
            return false;
        }
        return true;
    }
    if (cmd == "device") return DeviceCommand(rest);
    if (cmd == "send-app-data") return SendAppData();
    if (cmd == "screenshot") {
        std::string path = Trim(rest);
        if (path.empty()) {
            _err << "screenshot: a file name is needed\n";
            return false;
        }
        // The screenshot logs its own failure.
        return engine::Screenshot::Capture(path);
    }
    if (cmd == "texts") return PrintTexts(Trim(rest));
    if (cmd == "drawn") return PrintDrawn(rest);
    if (cmd == "until-drawn") return UntilDrawn(rest);
    if (cmd == "watch-texts") return WatchTexts(Trim(rest));
    // With extra words this doesn't match, and the line ends as an unknown command.
    if ((cmd == "pause" || cmd == "resume") && Trim(rest).empty()) {
        _layer->SetPaused(cmd == "pause");
        return true;
    }
    if (cmd == "quit") {
        // Only sets a flag: Run sees it before reading the next line and then quits the layer as
        // at the script's end.
        _quit = true;
        return true;
    }
    // Each handler returns whether the command was its own, and `ok` counts only then. A line that
    // neither of the two takes is unknown.
    if (bool ok = true; InputLine(cmd, rest, ok)) return ok;
    if (bool ok = true; DebugToolLine(cmd, rest, ok)) return ok;
    _err << "unknown command: " << cmd << "\n";
    return false;
}

// Returns 0 when the script ended or a quit stopped it, 1 when a line failed and 3 when the layer
// did not start.
int HostSimulator::Run(std::istream& script) {
    if (!_layer->StartupError().empty()) {
        // Nothing to play the host against: the layer did not start.
        _err << "gamelayer-host: the game layer did not start: " << _layer->StartupError() << "\n";
        return 3;
    }
    std::string line;
    int number = 0;
    int code = 0;
    // The flag is tested first, so no further line is read after "quit".
    while (!_quit && std::getline(script, line)) {
        ++number;
        if (!RunLine(line)) {
            // Only the command word: a call's argument may carry the player's token.
            std::string rest;
            _err << "script failed at line " << number << ": " << FirstWord(Trim(line), rest) << "\n";
            code = 1;
            // Leaves the loop but not the function: the quit below runs after a failed script too.
            break;
        }
        // A quit asked for by the game ends the script early, and the code stays 0.
        if (_layer->QuitRequested()) break;
    }
    // Has to come before the app's own quit: once `_appQuit` is set nothing is printed any more.
    PrintQuitRequest();
    // The script's end is the app's end, as the phone app's quit: components hear it and the
    // preferences are saved.
    _layer->Quit();
    _appQuit = true;
    return code;
}

// The embedder decides what a quit request means; the simulator shows that one came and stops.
void HostSimulator::PrintQuitRequest() {
    if (_appQuit || !_layer->QuitRequested()) return;
    auto& e = _layer->Engine();
    nlohmann::ordered_json line;
    line["frame"] = e.FrameCount();
    line["time"] = std::round(e.GameTime() * 10000.0) / 10000.0;
    line["quitRequested"] = true;
    // The line holds only numbers and a bool, so the handler for invalid text used elsewhere isn't
    // needed.
    _out << line.dump() << '\n';
    _out.flush();
}

}  // namespace app
