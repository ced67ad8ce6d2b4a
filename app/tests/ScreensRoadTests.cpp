// The screens roads of the legacy map game, the avatar creator, the runner and the endpoint test
// scene against the loopback backend: each plays through its screens, checks every one with a
// legible line beside its screenshot, and writes the screenshots into build/screens/ under the
// folder it runs from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

// Named, so that these names stay apart from the other road tests of a unity batch.
namespace screensroad {
namespace fs = std::filesystem;

using apptest::HostRun;

struct ScreensRoad {
    const char* script;
    const char* scenario;  // the loopback backend's answers; empty: the standing ones
    std::vector<const char*> screenshots;
};

class ScreensRoads : public ::testing::TestWithParam<ScreensRoad> {
protected:
    tools::TestBackend backend;
    fs::path dir = apptest::FreshTestFolder("screens-road");

    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(ScreensRoads, EveryScreenIsLegibleAndItsScreenshotWritten) {
    const ScreensRoad& road = GetParam();
    const bool scenario = road.scenario[0] != 0;
    tools::AddBackendRoutes(backend, scenario ? tools::BackendScenarioFolder(road.scenario)
                                              : tools::DefaultBackendDataFolder());
    const std::string contentHost = tools::ServeGameContent(
        backend, scenario ? tools::BackendScenarioFolder(road.scenario) : tools::DefaultContentDataFolder());
    HostRun run = apptest::RunRoad(dir, backend.BaseUrl(), contentHost, apptest::RoadScriptPath(road.script));
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    EXPECT_EQ(run.err.find("legible:"), std::string::npos);
    for (const char* name : road.screenshots) {
        const fs::path shot = dir / "build" / "screens" / name;
        EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 0) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, ScreensRoads,
    ::testing::Values(
        ScreensRoad{"screens-legacy.txt",
                    "",
                    {"legacy-safety-warning.png", "legacy-driving-warning.png", "legacy-map.png", "legacy-game.png",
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
        ScreensRoad{"screens-endpoint.txt", "", {"endpoint.png"}}),
    [](const ::testing::TestParamInfo<ScreensRoad>& info) {
        std::string name = info.param.script;
        name = name.substr(name.find('-') + 1);
        return name.substr(0, name.find('.'));
    });

}  // namespace screensroad
