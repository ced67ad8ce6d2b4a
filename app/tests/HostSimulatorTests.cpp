/*
 * Tests the host simulator's script lines, and the C interface of the game layer, against a
 * running engine in the same process. Small components defined here stand in for the game: they
 * answer a call, change the screen some frames later, or record what they hear. A script line goes
 * in through Run or RunLine, frames are stepped, and the effect is read from the output streams,
 * the scene objects or the engine's services. Since components act in their frame callback, a
 * call's answer appears only after a frame has been stepped. Waits that are meant to fail are
 * mostly given a very short limit, to keep the tests quick.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameLayerApi.h"
#include "app/HostSimulator.h"
#include "engine/core/HostChannel.h"
#include "engine/core/SceneObject.h"
#include "host/crash/NativeLog.h"
#include "host/platform/Device.h"

using namespace engine;

namespace {
// Answers the host's "Ping" with a host message carrying the argument, one frame later.
struct Echo : Component {
    // Holds the argument between the call and the next frame; a copy, because the call passes a
    // view. Empty means nothing is waiting, so a "Ping" with an empty argument is accepted but
    // never answered.
    std::string pending;
    bool HandleMessage(std::string_view message, std::string_view argument) override {
        if (message != "Ping") return false;
        pending = argument;
        return true;
    }
    void EachFrame() override {
        if (pending.empty()) return;
        nlohmann::ordered_json env;
        env["SwiftMessageType"] = 4;
        // The payload is sent as JSON text inside the envelope, so a reader has to parse it a
        // second time; TwoEvents below sends its payload as a plain object instead.
        env["Payload"] = nlohmann::ordered_json{{"Message", pending}}.dump();
        pending.clear();
        Engine::Current().Host().Send(env.dump());
    }
};
// Answers "Emit" with two analytics events of one name, the first on the "tutorial" screen.
struct TwoEvents : Component {
    bool emit = false;
    // Assigns and returns the comparison: "Emit" arms the next frame and counts as handled, while
    // another message is refused and also disarms a pending one.
    bool HandleMessage(std::string_view message, std::string_view) override { return emit = message == "Emit"; }
    void EachFrame() override {
        if (!emit) return;
        emit = false;
        // Both events leave in the same frame, "tutorial" first, so a wait has to tell apart
        // messages that arrive together.
        for (const char* screen : {"tutorial", "track"}) {
            nlohmann::ordered_json env;
            env["SwiftMessageType"] = 6;
            env["Payload"] = {{"eventName", "spentTimeInGame"}, {"properties", {{"screen", screen}, {"level", 2}}}};
            Engine::Current().Host().Send(env.dump());
        }
    }
};
}  // namespace

class Simulator : public ::testing::Test {
protected:
    std::ostringstream out, err;
    app::HostSimulator sim{{}, out, err};
    void SetUp() override {
        Engine::Current().Log().SetEcho(false);
        SceneObject::Create("Echo")->AddComponent<Echo>();
    }
};

TEST_F(Simulator, CallsReachObjectsAndMessagesPrintAsJsonLines) {
    // The comment line is skipped, the wait ends at Echo's answer, and `quit` must stop the script
    // before the million frames. Echo answers in frame 1 and three more frames follow, well below
    // the limit of 10 checked at the end.
    std::istringstream script(
        "# a comment\ncall Echo Ping 2\nuntil-message 4 2 5\nframes 3\nquit\nframes 1000000\n");
    EXPECT_EQ(sim.Run(script), 0);
    nlohmann::json line = nlohmann::json::parse(out.str().substr(0, out.str().find('\n')));
    EXPECT_EQ(line["frame"], 1);
    EXPECT_EQ(line["message"]["SwiftMessageType"], 4);
    EXPECT_EQ(nlohmann::json::parse(line["message"]["Payload"].get<std::string>())["Message"], "2");
    EXPECT_LT(Engine::Current().FrameCount(), 10);  // quit ended the script
}

// Properties pick one of several events of a name; what does not match is passed over.
TEST_F(Simulator, UntilMessageWaitsForTheEventWithTheProperties) {
    SceneObject::Create("Events")->AddComponent<TwoEvents>();
    struct Case {
        std::vector<const char*> lines;
        bool ok;  // the last line's result; the ones before succeed
    };
    // Waiting for "track" also uses up the "tutorial" event before it, so the wildcard wait after
    // it finds nothing. Waiting for "tutorial" first leaves "track" for the next line. No event
    // has "rankings", and a property without "=" is refused.
    const Case cases[] = {
        {{"until-message 6 spentTimeInGame 1 screen=track level=2", "until-message 6 * 0.05"}, false},
        {{"until-message 6 spentTimeInGame 1 screen=tutorial", "until-message 6 spentTimeInGame 1 screen=track"}, true},
        {{"until-message 6 spentTimeInGame 0.05 screen=rankings"}, false},
        {{"until-message 6 spentTimeInGame 1 screen"}, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(sim.RunLine("call Events Emit"));
        // Lines before the last are expected to succeed; the last one is compared with `c.ok`.
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(sim.RunLine(c.lines[i]), i + 1 < c.lines.size() || c.ok) << c.lines[i] << "\n" << err.str();
    }
}

TEST_F(Simulator, FailuresEndTheScriptNonZero) {
    // A mix of malformed arguments, unknown commands, missing targets and waits that run out. Each
    // is run as a script of its own, so one failure cannot hide another.
    const char* bad[] = {"frames x",           "seconds -1",     "until-message",  "until-message 4 * 0.05",
                         "tap Nowhere/Button", "launch rockets", "call OnlyObject",     "screenshot",
                         "until-shown",        "until-shown Nowhere 0.05",              "pause now",
                         "tap-until-shown Nowhere 0.1 1",          "tap-until-shown A 0 1 B"};
    for (const char* line : bad) {
        std::istringstream script(std::string(line) + "\n");
        EXPECT_EQ(sim.Run(script), 1) << line;
    }
}

TEST(GameLayerApi, CreateSendStepDestroy) {
    GameLayer* layer = gamelayer_create(nullptr);
    Engine::Current().Log().SetEcho(false);
    SceneObject::Create("Echo")->AddComponent<Echo>();
    std::string received;
    // A lambda without captures converts to the plain function pointer the C interface takes, so
    // the target string travels through the `user` pointer. Each message overwrites the last one.
    gamelayer_set_message_receiver(
        layer, [](const char* json, void* user) { *static_cast<std::string*>(user) = json; }, &received);
    // The result tells whether the message was handled: Echo accepts "Ping" and returns false for
    // "Unknown", and a null object name gives 0 as well.
    EXPECT_EQ(gamelayer_send(layer, "Echo", "Ping", "x"), 1);
    EXPECT_EQ(gamelayer_send(layer, "Echo", "Unknown", nullptr), 0);
    EXPECT_EQ(gamelayer_send(layer, nullptr, "Ping", "x"), 0);
    // Echo sends from its frame callback, so `received` is filled by this step and not by the send
    // above.
    gamelayer_step(layer, 1);
    EXPECT_NE(received.find("SwiftMessageType"), std::string::npos);
    EXPECT_EQ(gamelayer_quit_requested(layer), 0);

    // The host's native log has a receiver of its own.
    std::vector<std::string> native;
    gamelayer_set_native_log_receiver(
        layer,
        [](const char* method, const char* tag, const char* text, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(std::string(method) + "|" + tag + "|" +
                                                                    text);
        },
        &native);
    EXPECT_TRUE(host::NativeLog::Write("w", "Zarvo", "careful"));
    // A null receiver takes the earlier one away; from then on Write reports false and nothing
    // more is added to `native`.
    gamelayer_set_native_log_receiver(layer, nullptr, nullptr);
    EXPECT_FALSE(host::NativeLog::Write("d", "Zarvo", "dropped"));
    EXPECT_EQ(native, (std::vector<std::string>{"w|Zarvo|careful"}));
    gamelayer_destroy(layer);
}

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// A "Play" button on a canvas "Canvas" above the app's own screens ("Main" starts with its
// loading screen up), with an event system to press it.
Button* PlayButton() {
    // Builds what a tap needs: the event system, a raycaster on the canvas, and an image for the
    // pointer to hit. The objects belong to the scene, so callers must not delete the returned
    // button.
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneObject* canvas = SceneObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>()->SetSortingOrder(1000);
    canvas->AddComponent<GraphicRaycaster>();
    SceneObject* buttonObject = SceneObject::CreateWith<RectTransform>("Play");
    auto* rt = static_cast<RectTransform*>(buttonObject->GetTransform());
    rt->SetParent(canvas->GetTransform(), false);
    rt->Set(Vector2::Zero(), Vector2::Zero(), Vector2::Zero(), Vector2(100, 100), Vector2(300, 120));
    buttonObject->AddComponent<Image>();
    return buttonObject->AddComponent<Button>();
}
}  // namespace

TEST_F(Simulator, TapPressesAButtonByPath) {
    Button* button = PlayButton();
    SceneObject* buttonObject = button->GetSceneObject();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };

    std::istringstream script("frames 1\ntap Canvas/Play\n");
    EXPECT_EQ(sim.Run(script), 0);
    EXPECT_EQ(clicks, 1);
    // Deactivating the object makes the same path fail, and the unchanged count shows that no
    // click slipped through.
    buttonObject->SetActive(false);
    EXPECT_FALSE(sim.RunLine("tap Canvas/Play"));  // an inactive button cannot be tapped
    EXPECT_EQ(clicks, 1);

}

// The legibility line fails naming what a player could not read, and passes once it reads.
TEST_F(Simulator, LegibleNamesTheObjectsAPlayerCannotRead) {
    SceneObject* label = SceneObject::CreateWith<RectTransform>("Label");
    auto* rt = static_cast<RectTransform*>(label->GetTransform());
    // Placed under the button, the label gets the path Canvas/Play/Label that the failure must
    // name.
    rt->SetParent(PlayButton()->GetTransform(), false);
    rt->Set(Vector2::Zero(), Vector2::One(), Vector2(0.5f, 0.5f), Vector2::Zero(), Vector2::Zero());
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("PLAY_BUTTON_TITLE");
    ASSERT_TRUE(sim.RunLine("frames 1"));
    EXPECT_FALSE(sim.RunLine("legible"));
    EXPECT_NE(err.str().find("legible: Canvas/Play/Label shows the localization key PLAY_BUTTON_TITLE"),
              std::string::npos)
        << err.str();
    text->SetText("play");
    err.str("");
    // The result is left unchecked here; what counts is that `err`, emptied just before, no longer
    // names anything under Canvas/Play.
    sim.RunLine("legible");
    EXPECT_EQ(err.str().find("Canvas/Play"), std::string::npos) << err.str();
    EXPECT_FALSE(sim.RunLine("legible now"));
}

// Tapped again and again (an object that is not there passed over) until what the taps bring
// shows; without it in time the line fails.
TEST_F(Simulator, TapUntilShownTapsInTurnUntilTheAwaitedObjectShows) {
    Button* button = PlayButton();
    SceneObject* buttonObject = button->GetSceneObject();
    SceneObject* done = SceneObject::CreateWith<RectTransform>("Done");
    // A sibling of the button, so that its path is Canvas/Done.
    done->GetTransform()->SetParent(buttonObject->GetTransform()->Parent(), false);
    done->SetActive(false);
    int clicks = 0;
    button->onClick += [&] {
        // The third click shows the awaited object. The line taps every 0.1 seconds for up to 30,
        // and the exact count of 3 proves that it stops tapping as soon as the object shows.
        if (++clicks == 3) done->SetActive(true);
    };
    EXPECT_TRUE(sim.RunLine("frames 1"));
    EXPECT_TRUE(sim.RunLine("tap-until-shown Canvas/Done 0.1 30 Canvas/Play Canvas/Nothing")) << err.str();
    EXPECT_EQ(clicks, 3);
    done->SetActive(false);
    // With the button inactive no tap can land, so the 0.05 second limit runs out and the count
    // stays at 3.
    buttonObject->SetActive(false);
    EXPECT_FALSE(sim.RunLine("tap-until-shown Canvas/Done 0.1 0.05 Canvas/Play"));
    EXPECT_EQ(clicks, 3);
}

TEST_F(Simulator, DeviceCommandsScriptThePhone) {
    // A scripted answer holds for both asking about the permission and requesting it. The model
    // name contains a blank, so the line's whole remainder has to be taken.
    EXPECT_TRUE(sim.RunLine("device permission android.permission.CAMERA Denied"));
    EXPECT_EQ(host::Device::QueryPermission("android.permission.CAMERA"),
              host::DevicePermissionAnswer::Denied);
    EXPECT_EQ(host::Device::RequestPermission("android.permission.CAMERA"),
              host::DevicePermissionAnswer::Denied);
    EXPECT_TRUE(sim.RunLine("device reachable false"));
    EXPECT_EQ(host::Device::InternetReachability(), host::NetworkReachability::NotReachable);
    EXPECT_TRUE(sim.RunLine("device model Pixel 9"));
    EXPECT_EQ(host::Device::DeviceModel(), "Pixel 9");
    for (const char* bad :
         {"device permission android.permission.CAMERA Maybe", "device reachable sometimes", "device"})
        EXPECT_FALSE(sim.RunLine(bad)) << bad;
}

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

TEST_F(Simulator, TextsPrintWhatIsShownAndWatchPrintsChanges) {
    SceneObject* canvas = SceneObject::CreateWith<RectTransform>("Screen");
    auto label = [&](const std::string& name, Transform* parent, const std::string& text) {
        SceneObject* o = SceneObject::CreateWith<RectTransform>(name);
        o->GetTransform()->SetParent(parent, false);
        o->AddComponent<Text>()->SetText(text);
        return o;
    };
    SceneObject* score = label("Score", canvas->GetTransform(), "10%");
    SceneObject* faded = SceneObject::CreateWith<RectTransform>("Faded");
    faded->GetTransform()->SetParent(canvas->GetTransform(), false);
    // Alpha 0 on the group hides the text below it although that object is active; "Off" is hidden
    // by being inactive. That leaves Score as the one text to be listed.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0);
    label("Hint", faded->GetTransform(), "hidden");
    label("Off", canvas->GetTransform(), "inactive")->SetActive(false);

    ASSERT_TRUE(sim.RunLine("texts Screen"));
    // Parses the whole output at once, which works because no frame has been stepped yet and the
    // listing is the one line printed.
    auto shown = nlohmann::json::parse(out.str());
    EXPECT_EQ(shown["texts"], nlohmann::json::parse(R"([{"path": "Screen/Score", "text": "10%"}])"));

    // Only the watched texts' lines: "Main" prints its own host messages meanwhile.
    auto changes = [&] {
        std::vector<nlohmann::json> lines;
        std::istringstream printed(out.str());
        for (std::string l; std::getline(printed, l);)
            if (auto j = nlohmann::json::parse(l); j.contains("path")) lines.push_back(j);
        return lines;
    };
    out.str("");
    ASSERT_TRUE(sim.RunLine("watch-texts Screen"));
    ASSERT_TRUE(sim.RunLine("frames 2"));
    EXPECT_TRUE(changes().empty()) << out.str();  // nothing changed yet
    // One change followed by three frames must print one line: the watch reports a change of text,
    // not the text of each frame.
    score->GetComponent<Text>()->SetText("55%");
    ASSERT_TRUE(sim.RunLine("frames 3"));
    auto lines = changes();
    ASSERT_EQ(lines.size(), 1u) << out.str();
    EXPECT_EQ(lines[0]["path"], "Screen/Score");
    EXPECT_EQ(lines[0]["text"], "55%");

    EXPECT_FALSE(sim.RunLine("texts Nowhere"));
    EXPECT_FALSE(sim.RunLine("watch-texts"));
}

// Turns the label's text to "ready" and the button on after some frames, as a download would.
struct BecomesReady : Component {
    int frames = 0;
    Text* label = nullptr;
    Button* button = nullptr;
    void EachFrame() override {
        // Counts on past 5 without acting again, so the change happens once. Both pointers must be
        // set before the first frame that reaches this point.
        if (++frames != 5) return;
        label->SetText("ready now");
        button->SetInteractable(true);
    }
};

// until-text and until-tappable step frames until the screen shows the text, or the control takes
// taps; a wait that never ends fails the script.
TEST_F(Simulator, UntilTextAndUntilTappableWaitForTheScreen) {
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneObject* screen = SceneObject::CreateWith<RectTransform>("Ready");
    screen->AddComponent<Canvas>()->SetSortingOrder(1000);
    screen->AddComponent<GraphicRaycaster>();
    SceneObject* label = SceneObject::CreateWith<RectTransform>("Label");
    label->GetTransform()->SetParent(screen->GetTransform(), false);
    auto* text = label->AddComponent<Text>();
    text->SetText("loading");
    SceneObject* tile = SceneObject::CreateWith<RectTransform>("Tile");
    auto* rt = static_cast<RectTransform*>(tile->GetTransform());
    rt->SetParent(screen->GetTransform(), false);
    rt->Set(Vector2::Zero(), Vector2::Zero(), Vector2::Zero(), Vector2(100, 100), Vector2(300, 120));
    tile->AddComponent<Image>();
    auto* button = tile->AddComponent<Button>();
    button->SetInteractable(false);
    auto* ready = screen->AddComponent<BecomesReady>();
    ready->label = text;
    ready->button = button;

    const long long start = Engine::Current().FrameCount();
    ASSERT_TRUE(sim.RunLine("until-tappable Ready/Tile 5")) << err.str();
    const long long tappable = Engine::Current().FrameCount();
    // The button turns on in the component's fifth frame, so a wait that returned sooner would not
    // have looked at the button's state.
    EXPECT_GE(tappable - start, 5);
    EXPECT_TRUE(sim.RunLine("until-text Ready ready now"));
    EXPECT_EQ(Engine::Current().FrameCount(), tappable) << "already shown: no frame is stepped";

    // A panel over it takes the taps; a group that blocks them; no control; bad lines.
    SceneObject* cover = SceneObject::CreateWith<RectTransform>("Cover");
    // Same parent and same rectangle as the tile, but added after it, so it lies on top and takes
    // the taps.
    auto* coverRect = static_cast<RectTransform*>(cover->GetTransform());
    coverRect->SetParent(screen->GetTransform(), false);
    coverRect->Set(Vector2::Zero(), Vector2::Zero(), Vector2::Zero(), Vector2(100, 100), Vector2(300, 120));
    cover->AddComponent<Image>();
    EXPECT_FALSE(sim.RunLine("until-tappable Ready/Tile 0.05"));
    cover->SetActive(false);
    EXPECT_TRUE(sim.RunLine("until-tappable Ready/Tile 0.05"));
    // The cover is inactive by now and the button itself is still on, so the group alone makes
    // this wait fail. The other two lines lack the text to wait for and the path.
    tile->AddComponent<CanvasGroup>()->SetInteractable(false);
    for (const char* line : {"until-tappable Ready/Tile 0.05", "until-text Ready", "until-tappable"})
        EXPECT_FALSE(sim.RunLine(line)) << line;
}

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

TEST_F(Simulator, ScreenshotWritesThePngOfTheScreen) {
    // The process id keeps test processes running side by side from writing the same file.
    auto file = std::filesystem::temp_directory_path() / ("simulator-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(sim.RunLine("frames 1"));
    ASSERT_TRUE(sim.RunLine("screenshot " + file.string()));
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    // A PNG file starts with an eight-byte signature whose second to fourth bytes spell "PNG"; the
    // size check above asks for more than that signature.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    std::filesystem::remove(file);
}

#include "engine/services/FileUtil.h"
#include "engine/services/Prefs.h"

namespace {
// Remembers the pauses it heard.
struct PauseProbe : Component {
    std::vector<bool> heard;
    void WhenApplicationPaused(bool paused) override { heard.push_back(paused); }
};
}  // namespace

// The preferences reach the disk when the app is paused, when it loses the focus and when the
// script ends (the app's quit); pause and resume reach the components.
TEST_F(Simulator, PauseFocusLossAndTheScriptsEndSaveThePreferences) {
    auto* probe = SceneObject::Create("Probe")->AddComponent<PauseProbe>();
    Prefs& prefs = Engine::Current().GetPrefs();
    // Reads the file and not the preferences in memory, so a value is found only once it has been
    // written to disk; a file that cannot be read counts as empty.
    auto saved = [&] { return File::ReadAllText(prefs.FilePath()).value_or(""); };
    // Each stage stores a different word, so finding it proves that this stage saved and not an
    // earlier one.
    prefs.SetString("step", "paused");
    ASSERT_TRUE(sim.RunLine("pause"));
    EXPECT_NE(saved().find("paused"), std::string::npos) << saved();
    ASSERT_TRUE(sim.RunLine("resume"));
    EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));

    prefs.SetString("step", "unfocused");
    sim.Layer().SetFocused(false);
    EXPECT_NE(saved().find("unfocused"), std::string::npos) << saved();

    prefs.SetString("step", "ended");
    // The script has no `quit` line: reaching its end is enough to run the app's quit, which
    // saves.
    std::istringstream script("frames 1\n");
    EXPECT_EQ(sim.Run(script), 0);
    EXPECT_NE(saved().find("ended"), std::string::npos) << saved();
    EXPECT_TRUE(sim.Layer().QuitRequested());  // the app's quit ran
    EXPECT_EQ(out.str().find("quitRequested"), std::string::npos);  // the layer itself never asked
}
