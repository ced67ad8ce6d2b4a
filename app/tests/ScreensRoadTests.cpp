// The screens roads against the loopback backend: each plays through its game's screens, checks
// every one with a legible line beside its screenshot (the road fails at the first screen that is
// not, naming what cannot be read), and writes the screenshots into build/screens/ under the
// folder it runs from.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/tests/HostProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

// Named, so that these names stay apart from the other road tests of a unity batch.
namespace screensroad {
namespace fs = std::filesystem;

using apptest::HostRun;

// One row of the table below: a road to play and the pictures it must leave behind. Both strings
// are read without a null check, so a row has to set them.
struct ScreensRoad {
    const char* script;
    const char* scenario;  // the loopback backend's answers; empty: the standing ones
    // File names inside build/screens/ of the test's folder. Only the names listed are opened, so
    // a picture the road writes without an entry here goes unchecked.
    std::vector<const char*> screenshots;
};

// GoogleTest builds a new fixture object for each row, so every road gets its own backend and a
// fresh folder, and no saved state passes from one road to the next.
class ScreensRoads : public ::testing::TestWithParam<ScreensRoad> {
protected:
    tools::TestBackend backend;
    fs::path dir = apptest::FreshTestFolder("screens-road");

    // Runs after a failed assertion too, so the screenshots are gone once the test ends, whatever
    // its result.
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(ScreensRoads, EveryScreenIsLegibleAndItsScreenshotWritten) {
    const ScreensRoad& road = GetParam();
    // An empty name has its terminator as first character, which makes this false;
    // "new-avatar-player" makes it true.
    const bool scenario = road.scenario[0] != 0;
    tools::AddBackendRoutes(backend, scenario ? tools::BackendScenarioFolder(road.scenario)
                                              : tools::DefaultBackendDataFolder());
    // A scenario's folder replaces the default one for the content as well as for the backend's
    // answers, so it has to serve both calls.
    const std::string contentHost = tools::ServeGameContent(
        backend, scenario ? tools::BackendScenarioFolder(road.scenario) : tools::DefaultContentDataFolder());
    HostRun run = apptest::RunRoad(dir, backend.BaseUrl(), contentHost, apptest::RoadScriptPath(road.script));
    // A failed road stops here, before any picture is opened, and shows at most the last 6000
    // characters of its error output.
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 6000 ? run.err.size() - 6000 : 0);
    // A zero exit code is not enough: a "legible:" line in the error output fails the test too.
    EXPECT_EQ(run.err.find("legible:"), std::string::npos);
    // Made in the test's own process, apart from the host that has already ended. It is declared
    // before the loop so that it outlives each decoded texture.
    engine::Engine e(engine::test::QuietOptions());
    for (const char* name : road.screenshots) {
        SCOPED_TRACE(name);
        const std::string bytes = apptest::ReadText(dir / "build" / "screens" / name);
        // The span only views the string's bytes, so the string has to live until the decoding
        // returns.
        std::shared_ptr<engine::Texture2D> shot =
            engine::DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        // The size checks dereference the texture, so a picture that does not decode ends the test
        // here, while a wrong size still lets the remaining pictures be checked.
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->Width(), 1080);
        EXPECT_EQ(shot->Height(), 1920);
    }
}

// Each row becomes a test of its own. A new screen needs both a step in its script that writes the
// picture and the file's name in the row.
INSTANTIATE_TEST_SUITE_P(
    Games, ScreensRoads,
    ::testing::Values(
        ScreensRoad{"screens.txt",
                    "",
                    {"prompt-no-connection.png", "loading.png", "game-selector-tutorial.png", "game-selector.png",
                     "offline-selector-tutorial.png", "offline-selector.png"}},
        ScreensRoad{"screens-tumbra.txt",
                    "",
                    {"tumbra-homepage.png", "tumbra-inventory.png", "tumbra-market.png", "tumbra-my-stats.png"}},
        ScreensRoad{"screens-legacy.txt",
                    "",
                    {"legacy-safety-warning.png", "legacy-driving-warning.png", "legacy-map.png", "legacy-inventory.png",
                     "legacy-game.png",
                     "legacy-exit-prompt.png", "legacy-market.png", "legacy-market-singles.png"}},
        ScreensRoad{"screens-avatar.txt",
                    "new-avatar-player",
                    {"avatar-tutorial-first.png", "avatar-tutorial-last.png", "avatar-creator.png",
                     "avatar-creator-hair.png", "avatar-preview.png", "avatar-preview-share.png",
                     "avatar-record-tutorial-poses.png", "avatar-record-tutorial-background.png",
                     "avatar-record-tutorial-custom-background.png", "avatar-record-tutorial-record.png",
                     "avatar-record.png", "avatar-record-custom-background.png"}},
        ScreensRoad{"screens-dashvale.txt",
                    "",
                    {"dashvale-homepage.png", "dashvale-hud-start.png", "dashvale-run-hint.png", "dashvale-run.png",
                     "dashvale-summary.png"}},
        ScreensRoad{"screens-endpoint.txt", "", {"endpoint.png"}},
        ScreensRoad{"screens-devtools.txt",
                    "",
                    {"devtools-http-client.png", "devtools-ar-guide.png", "devtools-countdown.png",
                     "devtools-dashvale-collectibles.png", "devtools-day-night.png", "devtools-dropdown-language.png",
                     "devtools-loc-string.png", "devtools-startup-script.png", "devtools-video.png",
                     "devtools-game-selector.png", "devtools-inventory.png", "devtools-impulse-purchase.png",
                     "devtools-spendable-collected.png", "devtools-tutorial.png", "devtools-postgame-summary.png",
                     "devtools-postgame-xp.png", "devtools-postgame-level-up.png", "devtools-postgame-weapon.png",
                     "devtools-postgame-chapter.png"}}),
    [](const ::testing::TestParamInfo<ScreensRoad>& info) {
        // The test's name comes from the script alone: "screens-dashvale.txt" gives the stem
        // "screens-dashvale" and then "screensdashvale". Two rows with the same script would get
        // the same name, which GoogleTest does not accept.
        std::string name = fs::path(info.param.script).stem().string();
        // GoogleTest allows only letters, digits and underscores in a parameter's name, so the
        // hyphens have to go.
        std::erase(name, '-');
        return name;
    });

}  // namespace screensroad
