// The screens roads against the loopback backend: each writes a screenshot of every screen it
// reaches into build/screens/ under the folder it runs in and checks the screen is legible there
// (the road fails at the first screen that is not, naming what cannot be read).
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

namespace {
namespace fs = std::filesystem;

struct ScreensRoadCase {
    const char* script;
    std::vector<const char*> screens;
};

class ScreensRoad : public ::testing::TestWithParam<ScreensRoadCase> {
protected:
    tools::TestBackend backend;
    fs::path dir = apptest::FreshTestFolder("screens-road");

    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(ScreensRoad, EveryScreenIsLegibleAndPhotographed) {
    tools::AddBackendRoutes(backend);
    const std::string contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
    const apptest::HostRun run =
        apptest::RunRoad(dir, backend.BaseUrl(), contentHost, apptest::RoadScriptPath(GetParam().script));
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 6000 ? run.err.size() - 6000 : 0);
    EXPECT_EQ(run.err.find("legible:"), std::string::npos);
    engine::Engine e(engine::test::QuietOptions());
    for (const char* screen : GetParam().screens) {
        SCOPED_TRACE(screen);
        const std::string bytes = apptest::ReadText(dir / "build" / "screens" / (std::string(screen) + ".png"));
        std::shared_ptr<engine::Texture2D> shot =
            engine::DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->Width(), 1080);
        EXPECT_EQ(shot->Height(), 1920);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, ScreensRoad,
    ::testing::Values(ScreensRoadCase{"screens.txt",
                                      {"prompt-no-connection", "loading", "game-selector-tutorial", "game-selector",
                                       "offline-selector-tutorial", "offline-selector"}},
                      ScreensRoadCase{"screens-tumbra.txt",
                                      {"tumbra-homepage", "tumbra-inventory", "tumbra-market", "tumbra-my-stats"}}),
    [](const ::testing::TestParamInfo<ScreensRoadCase>& info) {
        std::string name = fs::path(info.param.script).stem().string();
        std::erase(name, '-');
        return name;
    });

}  // namespace
