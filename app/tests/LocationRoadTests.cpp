// The location controls road (content/scripts/location-controls.txt) against the loopback backend,
// with and without AR, and the host simulator's input lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <optional>
#include <vector>

#include "app/HostSimulator.h"
#include "app/testscenes/TestScenes.h"
#include "app/tests/HostProcess.h"
#include "engine/ar/ARSession.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/media/DeviceSupport.h"
#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

namespace {
namespace fs = std::filesystem;

using apptest::HostRun;

// Runs the road in a gamelayer-host process of its own and judges it by the exit code, the printed
// JSON lines and the requests the loopback backend recorded. A test picks the script with Road(),
// plays it with Host() and then reads the result through Texts() and Only().
class LocationRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    fs::path dir;

    void SetUp() override {
        tools::AddBackendRoutes(backend);
        // The process id and the test's name go into the folder's name, so tests running side by
        // side do not share files. A folder left behind under the same name is emptied first.
        dir = fs::temp_directory_path() / ("location-road-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The road's script without the lines that contain any of `drop`.
    std::string Road(const std::vector<std::string>& drop = {}) const {
        // GAMELAYER_SOURCE_DIR must be set in the environment, because a std::string cannot be
        // built from a null pointer.
        std::istringstream in(apptest::ReadText(std::string(std::getenv("GAMELAYER_SOURCE_DIR")) +
                                                "/content/scripts/location-controls.txt"));
        std::string out;
        for (std::string line; std::getline(in, line);) {
            bool keep = true;
            // A plain substring match anywhere in the line, so one hit is enough: dropping
            // "ButtonStart" removes each line that mentions it, whatever its command. With an
            // empty `drop` the whole script stays.
            for (const std::string& d : drop) keep = keep && line.find(d) == std::string::npos;
            if (keep) out += line + "\n";
        }
        return out;
    }
    HostRun Host(const std::string& script) {
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully on disk before the host starts.
        std::ofstream(dir / "script.txt") << script;
        return apptest::RunHost(dir, "--base-url " + backend.BaseUrl() + " --script " + (dir / "script.txt").string());
    }
};

// The watched texts' changes ("path" lines) and the "texts" lines' texts, in output order.
std::vector<std::string> Texts(const HostRun& run) {
    std::vector<std::string> out;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        // Parsing without exceptions: a line that is not JSON comes back as discarded and is
        // skipped, so plain output may be mixed in.
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded()) continue;
        if (line.contains("path")) out.push_back(line["text"].get<std::string>());
        if (line.contains("texts"))
            for (const auto& t : line["texts"]) out.push_back(t["text"].get<std::string>());
    }
    return out;
}

// Keeps the order and the repeats of `texts` and matches whole texts. Comparing the result with an
// expected list therefore checks the order and also that each text came exactly once: "x2", "x2",
// "x1" would not equal "x2", "x1".
std::vector<std::string> Only(const std::vector<std::string>& texts, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const std::string& t : texts)
        for (const std::string& w : wanted)
            if (t == w) out.push_back(t);
    return out;
}

// The guide's texts, declared in the order the AR road is expected to show them. They must match
// the shown text to the letter, since Only() compares whole strings.
const std::string kScan = "Move your phone slowly to find the floor";
const std::string kPlace = "Tap the floor to place the game";
const std::string kStart = "Drag or pinch to adjust it, then start";
const std::string kLights = "It is too dark here: find more light";

}  // namespace

TEST_F(LocationRoad, WithARThePlacementGuidesAndAUnitIsThrown) {
    HostRun run = Host(Road());
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const size_t ar = IndexOf(run, 8, "True"), ready = IndexOf(run, 7, "2");
    // Both positions are checked before they are compared: npos is the largest size_t, so a
    // missing `ready` would otherwise pass as being later than `ar`.
    ASSERT_NE(ar, std::string::npos) << run.out;
    ASSERT_NE(ready, std::string::npos) << run.out;
    EXPECT_LT(ar, ready);
    // Nothing of the scene reaches the host: no message follows its first guide text.
    bool sceneShown = false;
    size_t afterScene = 0;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded()) continue;
        // Stays true from the first "path" line on, so a message printed before the guide's first
        // text is not counted, while one printed after it is.
        sceneShown = sceneShown || line.contains("path");
        if (sceneShown && line.contains("message")) ++afterScene;
    }
    EXPECT_TRUE(sceneShown);
    EXPECT_EQ(afterScene, 0u) << run.out;

    const std::vector<std::string> texts = Texts(run);
    EXPECT_EQ(Only(texts, {kScan, kPlace, kStart, kLights}), (std::vector<std::string>{kScan, kPlace, kStart, kLights}))
        << run.out;
    EXPECT_EQ(Only(texts, {"x2", "x1"}), (std::vector<std::string>{"x2", "x1"})) << run.out;

    // Counted from the backend's side: the road asks for the client version once and the avatar
    // once, and makes no game or transaction request of any method.
    size_t versions = 0, avatar = 0, game = 0;
    for (const tools::RecordedRequest& r : backend.Requests()) {
        if (r.method == "GET" && r.path.rfind("/client-versions/", 0) == 0) ++versions;
        if (r.method == "GET" && r.path == "/users/avatar") {
            ++avatar;
            // A missing parameter becomes an empty string and fails the comparison, where at()
            // alone would throw.
            EXPECT_EQ(r.queryParams.count("display_unlocked") ? r.queryParams.at("display_unlocked") : "", "true");
            EXPECT_EQ(r.Header("Authorization"), "Bearer loopback-player");
        }
        if (r.path.rfind("/games/", 0) == 0 || r.path.find("transactions") != std::string::npos) ++game;
    }
    EXPECT_EQ(versions, 1u);
    EXPECT_EQ(avatar, 1u);
    EXPECT_EQ(game, 0u);
}

// Runs the same road shortened, and expects the message of type 8 to say "False". None of the
// guide texts may appear, yet the count must still go from "x2" to "x1" as it does with AR.
TEST_F(LocationRoad, WithoutARTheRootStandsBeforeTheCameraAndTheUnitStillCounts) {
    // Without AR there is no placement: its lines and the waits for its guide go.
    HostRun run = Host(Road({"ar supported", "ButtonStart", "ARGuidePanel Tap", "ARGuidePanel Drag",
                             "ARGuidePanel It is"}));
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const size_t ar = IndexOf(run, 8, "False"), ready = IndexOf(run, 7, "2");
    ASSERT_NE(ar, std::string::npos) << run.out;
    EXPECT_LT(ar, ready);
    const std::vector<std::string> texts = Texts(run);
    EXPECT_TRUE(Only(texts, {kScan, kPlace, kStart, kLights}).empty()) << run.out;
    EXPECT_EQ(Only(texts, {"x2", "x1"}), (std::vector<std::string>{"x2", "x1"})) << run.out;
}

// The input lines in the simulator itself: each well-formed line does its part, a malformed one
// fails the script, and so does a scene nobody registered.
TEST(HostInputLines, EachLineDoesItsPartAndAMalformedOneFails) {
    // The simulator runs inside the test process here, so the engine's state can be read directly
    // after a line.
    std::ostringstream out, err;
    app::HostSimulator::Options options;
    options.registerScenes = app::testscenes::Register;
    app::HostSimulator sim(options, out, err);
    engine::Engine::Current().Log().SetEcho(false);
    struct Case {
        const char* line;
        bool ok;
    };
    // One simulator takes all the lines in turn, so the order matters. The well-formed lines come
    // first and the malformed ones after them, and the checks below the loop show that the refused
    // lines left the earlier state alone.
    const Case cases[] = {
        {"touch 540 960", true},
        {"drag 100 100 300 300 3", true},
        {"swipe left", true},
        {"key Space", true},
        {"stick 0.5 -1", true},
        {"ar supported", true},
        {"ar-plane 0 -1 2", true},
        {"ar-light none", true},
        {"ar-light 0.3", true},
        {"device location 52.52 13.40", true},
        {"device heading 90", true},
        {"open-scene tests/LocationControls", true},
        {"touch 540", false},
        {"drag 1 2 3 4 0", false},
        {"swipe sideways", false},
        {"key NoSuchKey", false},
        {"stick left", false},
        {"ar maybe", false},
        {"ar-plane 0 0", false},
        {"ar-light dim", false},
        {"device heading north", false},
        {"device location 52.52", false},
        {"open-scene tests/NoSuchScene", false},
    };
    for (const Case& c : cases) EXPECT_EQ(sim.RunLine(c.line), c.ok) << c.line << "\n" << err.str();
    EXPECT_TRUE(engine::DeviceSupport::IsARSupported());
    // The light is 0.3 because "ar-light 0.3" replaced "ar-light none", and the refused "ar-light
    // dim" did not change it.
    EXPECT_EQ(engine::ARSession::LightEstimate(), std::optional<float>(0.3f));
    EXPECT_TRUE(engine::SceneObject::Find("LocationControls"));
    sim.RunLine("touch 10 20");
    sim.RunLine("frames 1");
    // An assertion, not an expectation, because GetTouch(0) on the next line needs a touch to be
    // there. The input is read after one frame has run on the new line.
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).position, (engine::Vector2{10, 20}));
    sim.RunLine("key Return");
    sim.RunLine("frames 1");
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Return));
    // Run() plays a whole script and returns the exit code: the unregistered scene makes it 1,
    // although the line after it is well formed.
    std::istringstream script("open-scene tests/NoSuchScene\nframes 1\n");
    EXPECT_EQ(sim.Run(script), 1);
}
