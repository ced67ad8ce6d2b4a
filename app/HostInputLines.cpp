// The script lines that play the phone's input and devices: touches, drags, swipes, keys, the
// on-screen stick, the AR device, the location and compass, and opening a registered scene.
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "app/HostSimulator.h"
#include "engine/ar/ARSession.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/media/DeviceSupport.h"
#include "engine/ui/OnScreenStick.h"

namespace app {

namespace {

// Runs of blanks count as one separator, so no word is empty and a blank text gives an empty list.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Converts all the words or fails as a whole; `out` is only meaningful on true. An empty list
// succeeds, so callers check the word count first, which also makes their n[0], n[1] accesses
// valid.
bool Numbers(const std::vector<std::string>& words, std::vector<double>& out) {
    out.clear();
    for (const std::string& w : words) {
        try {
            size_t used = 0;
            double v = std::stod(w, &used);
            // stod stops at the first character it can't use, so comparing `used` refuses "12px".
            // It also accepts "inf" and "nan", which isfinite turns away.
            if (used != w.size() || !std::isfinite(v)) return false;
            out.push_back(v);
        } catch (...) {
            // stod throws when there is no number at all or it is out of range; in a script both
            // are just a bad line.
            return false;
        }
    }
    return true;
}

// The table is built on the first call and then kept, so the returned reference and its iterators
// stay valid. Names are matched exactly: "Space" is found, "space" is not.
const std::map<std::string, engine::KeyCode>& KeyNames() {
    static const std::map<std::string, engine::KeyCode> names = [] {
        using K = engine::KeyCode;
        std::map<std::string, K> m = {
            {"Backspace", K::Backspace}, {"Tab", K::Tab}, {"Clear", K::Clear}, {"Return", K::Return},
            {"Pause", K::Pause}, {"Escape", K::Escape}, {"Space", K::Space}, {"Comma", K::Comma},
            {"Minus", K::Minus}, {"Period", K::Period}, {"Slash", K::Slash}, {"Semicolon", K::Semicolon},
            {"Equals", K::Equals}, {"Delete", K::Delete}, {"UpArrow", K::UpArrow}, {"DownArrow", K::DownArrow},
            {"RightArrow", K::RightArrow}, {"LeftArrow", K::LeftArrow}, {"Insert", K::Insert}, {"Home", K::Home},
            {"End", K::End}, {"PageUp", K::PageUp}, {"PageDown", K::PageDown}, {"KeypadEnter", K::KeypadEnter},
            {"RightShift", K::RightShift}, {"LeftShift", K::LeftShift}, {"RightControl", K::RightControl},
            {"LeftControl", K::LeftControl}, {"RightAlt", K::RightAlt}, {"LeftAlt", K::LeftAlt}, {"Menu", K::Menu},
        };
        // Counts on the enumerators following each other without gaps: "C" is K::A + 2. The digit,
        // function and mouse keys below are derived the same way.
        for (int i = 0; i < 26; ++i) m[std::string(1, static_cast<char>('A' + i))] = static_cast<K>(static_cast<int>(K::A) + i);
        for (int i = 0; i < 10; ++i) {
            m["Alpha" + std::to_string(i)] = static_cast<K>(static_cast<int>(K::Alpha0) + i);
            m["Keypad" + std::to_string(i)] = static_cast<K>(static_cast<int>(K::Keypad0) + i);
        }
        // Appended, not "c" + a temporary: that makes GCC 12 warn falsely (-Wrestrict).
        for (int i = 0; i < 12; ++i) m[std::string("F").append(std::to_string(i + 1))] = static_cast<K>(static_cast<int>(K::F1) + i);
        for (int i = 0; i < 7; ++i) m["Mouse" + std::to_string(i)] = static_cast<K>(static_cast<int>(K::Mouse0) + i);
        return m;
    }();
    return names;
}

}  // namespace

// Plays a whole one-finger drag and returns after the lift. It runs 1 + frames + 2 frames, so a
// drag of 5 moves takes 8.
void HostSimulator::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
    engine::InputInjector::TouchDown(0, from);
    // The finger rests for one frame at the start, so the press is seen there before the first
    // move.
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
        // Runs from 1/frames to exactly 1, so the last move lands on `to`: with 5 frames the steps
        // are 0.2, 0.4, 0.6, 0.8 and 1.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        engine::InputInjector::TouchMove(0, from + (to - from) * t);
        Frames(1);
    }
    engine::InputInjector::TouchUp(0);
    // The lift, and the first frame without a touch (what waits for "no finger down" sees it).
    Frames(2);
}

// Returns true when the command belongs here, with `ok` telling whether it worked; false passes
// the line on to the next handler.
bool HostSimulator::InputLine(const std::string& cmd, const std::string& args, bool& ok) {
    const std::vector<std::string> words = Words(args);
    std::vector<double> n;
    // Returns true on purpose: `return fail(...)` means the command was recognised and its line is
    // wrong.
    auto fail = [&](const std::string& usage) {
        _err << cmd << ": usage: " << cmd << " " << usage << "\n";
        ok = false;
        return true;
    };
    ok = true;
    if (cmd == "touch") {
        if (words.size() != 2 || !Numbers(words, n)) return fail("<x> <y>");
        // No frames are run here, unlike for a drag: the script's next lines have to step them.
        engine::InputInjector::Tap(0, {static_cast<float>(n[0]), static_cast<float>(n[1])});
        return true;
    }
    if (cmd == "drag") {
        // The frame count must be a whole number of at least 1. The tests on n[4] come after
        // Numbers, which fills it.
        if (words.size() != 5 || !Numbers(words, n) || n[4] < 1 || n[4] != std::floor(n[4]))
            return fail("<x0> <y0> <x1> <y1> <frames>");
        Drag({static_cast<float>(n[0]), static_cast<float>(n[1])}, {static_cast<float>(n[2]), static_cast<float>(n[3])},
             static_cast<int>(n[4]));
        return true;
    }
    if (cmd == "swipe") {
        const engine::Vector2 centre{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
        // A quarter of the shorter side keeps the swipe on the screen either way up. On 1080 x
        // 1920 the centre is (540, 960) and the reach 270, so "up" ends at (540, 1230).
        const float reach = std::min(engine::Screen::Width(), engine::Screen::Height()) / 4.0f;
        static const std::map<std::string, engine::Vector2> ways = {
            {"up", {0, 1}}, {"down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
        // A wrong word count takes the same way out as an unknown direction: the end iterator.
        auto way = words.size() == 1 ? ways.find(words[0]) : ways.end();
        if (way == ways.end()) return fail("up|down|left|right");
        Drag(centre, centre + way->second * reach, 5);
        return true;
    }
    if (cmd == "key") {
        auto key = words.size() == 1 ? KeyNames().find(words[0]) : KeyNames().end();
        if (key == KeyNames().end()) return fail("<KeyCode name, e.g. Space, A, Alpha1, UpArrow>");
        engine::InputInjector::PressKey(key->second);
        return true;
    }
    if (cmd == "stick") {
        if (words.size() != 2 || !Numbers(words, n)) return fail("<x> <y>");
        // Every stick of the loaded scenes, shown or not, until the next stick line.
        for (engine::OnScreenStick* stick : engine::FindObjectsOfType<engine::OnScreenStick>(true))
            stick->SetDirection({static_cast<float>(n[0]), static_cast<float>(n[1])});
        return true;
    }
    if (cmd == "ar") {
        if (words.size() != 1 || (words[0] != "supported" && words[0] != "unsupported")) return fail("supported|unsupported");
        engine::DeviceSupport::SetIsARSupported(words[0] == "supported");
        return true;
    }
    if (cmd == "ar-plane") {
        if (words.size() != 3 || !Numbers(words, n)) return fail("<x> <y> <z>");
        engine::ARSession::AddDevicePlane({static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])});
        return true;
    }
    if (cmd == "ar-light") {
        // Must come before the number check, which would refuse the word "none". It passes on an
        // absent estimate, which is not the same as a brightness of 0.
        if (words.size() == 1 && words[0] == "none") {
            engine::ARSession::SetLightEstimate(std::nullopt);
            return true;
        }
        if (words.size() != 1 || !Numbers(words, n) || n[0] < 0) return fail("<brightness>|none");
        engine::ARSession::SetLightEstimate(static_cast<float>(n[0]));
        return true;
    }
    if (cmd == "open-scene") {
        if (words.empty()) return fail("<scene name>");
        // A scene's name may hold blanks ("Nira Legacy"): the words joined by one blank each.
        std::string name = words[0];
        for (size_t i = 1; i < words.size(); ++i) name += " " + words[i];
        engine::SceneManager& scenes = _layer->Engine().Scenes();
        // Checked before anything is unloaded, so a misspelt name leaves the loaded scenes as they
        // are.
        if (!scenes.HasScene(name)) {
            _err << "open-scene: no scene is registered as " << name << "\n";
            ok = false;
            return true;
        }
        // As the app loads a game's scene: the content scene in place goes, "Main" stays and the
        // new one is added beside it.
        for (engine::Scene loaded : scenes.LoadedScenes(false))
            if (loaded.Name() != kBuildScene) scenes.UnloadScene(loaded);
        scenes.LoadScene(name, engine::LoadSceneMode::Additive);
        return true;
    }
    return false;
}

// Unlike InputLine, the result is the line's success. A wrong word count or a bad number falls
// through both branches to the shared usage text.
bool HostSimulator::DeviceSensorLine(const std::string& what, const std::string& value) {
    const std::vector<std::string> words = Words(value);
    std::vector<double> n;
    if (what == "location" && words.size() == 2 && Numbers(words, n)) {
        // The script gives only the position: both accuracies are fixed at 5, and the timestamp is
        // the engine's real-time clock, so a later line carries a later time.
        engine::LocationInfo fix;
        fix.latitude = static_cast<float>(n[0]);
        fix.longitude = static_cast<float>(n[1]);
        fix.horizontalAccuracy = 5;
        fix.verticalAccuracy = 5;
        fix.timestamp = _layer->Engine().RealtimeSinceStartup();
        engine::InputInjector::SetLocation(fix);
        return true;
    }
    if (what == "heading" && words.size() == 1 && Numbers(words, n)) {
        // One number from the script fills both heading arguments.
        engine::InputInjector::SetCompassHeading(static_cast<float>(n[0]), static_cast<float>(n[0]));
        return true;
    }
    _err << "device " << what << ": usage: device location <lat> <lng> | device heading <degrees>\n";
    return false;
}

}  // namespace app
