// gamelayer-host from start-up to a game: the selector's tiles, a tap on one, the game's state.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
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

using apptest::HostMessage;

// The index of the first message of the type whose payload has these values, at or after `from`;
// npos for none.
size_t Find(const apptest::HostRun& run, int type, const std::string& code, const std::string& value = "*",
            size_t from = 0) {
    for (size_t i = from; i < run.messages.size(); ++i) {
        const HostMessage& m = run.messages[i];
        if (m.type != type || m.payload.value("Message", std::string("\x01")) != code) continue;
        if (value == "*" || m.payload.value("Value", std::string("\x01")) == value) return i;
    }
    return std::string::npos;
}

const char* kTumbraId = "5f3566f7-d7d2-4714-9402-a5afccb4790e";

class SelectorRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    std::string contentHost;
    fs::path dir;

    void SetUp() override {
        dir = apptest::FreshTestFolder("selector-road");
        // The standing answers, with Tumbra's tile first so that it is on the screen unscrolled.
        fs::copy(tools::DefaultBackendDataFolder(), dir / "backend", fs::copy_options::recursive);
        auto appData = nlohmann::json::parse(apptest::ReadText(dir / "backend" / "app-data.json"));
        for (auto& game : appData["client_games"])
            if (game["game"]["id"] == kTumbraId) game["display_index"] = -1;
        std::ofstream(dir / "backend" / "app-data.json") << appData.dump(2);
        tools::AddBackendRoutes(backend, (dir / "backend").string());
        contentHost = tools::ServeGameContent(backend);
    }
    void TearDown() override { fs::remove_all(dir); }

    apptest::HostRun Host(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, dir / "script.txt");
    }
};

// Up to the ready message, then the selector's own first messages.
const char* kBoot =
    "until-message 7 0\n"
    "send-app-data\n"
    "until-message 7 2 60\n"
    "until-message 4 2 30\n";

}  // namespace

TEST_F(SelectorRoad, TappingATileEntersTheGamesState) {
    apptest::HostRun run = Host(std::string(kBoot) +
                   "until-shown GameSelectorSceneController/GameSelectorUI/ScrollView/Viewport/Content/"
                   "GameSelectorGameTileUI_GAMESELECTOR_TUMBRA_TITLE/PlayGameButton 30\n"
                   "tap GameSelectorSceneController/GameSelectorUI/ScrollView/Viewport/Content/"
                   "GameSelectorGameTileUI_GAMESELECTOR_TUMBRA_TITLE/PlayGameButton\n"
                   "until-message 14 2 60\n"
                   "call NativeEventManager LoadingGameFinished PopupNext\n"
                   "until-message 4 0 60\n"
                   "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const size_t entered = Find(run, 4, "2", "True");
    const size_t navBar = Find(run, 9, "0", "True");
    const size_t chosen = Find(run, 4, "2", "False", entered + 1);
    ASSERT_NE(entered, std::string::npos) << run.out;
    ASSERT_NE(navBar, std::string::npos) << run.out;
    ASSERT_NE(chosen, std::string::npos) << run.out;
    const size_t spawn = Find(run, 5, kTumbraId, "*", chosen);
    const size_t loaded = Find(run, 4, "0", kTumbraId, chosen);
    ASSERT_NE(spawn, std::string::npos) << run.out;
    ASSERT_NE(loaded, std::string::npos) << run.out;
    EXPECT_LT(spawn, loaded);
}

// The device back button with nothing open asks the embedder to quit; the process ends on its own.
TEST_F(SelectorRoad, BackOnTheSelectorIsAQuitRequest) {
    apptest::HostRun run = Host(std::string(kBoot) +
                   "device back\n"
                   "until-message 99 * 5\n");
    EXPECT_TRUE(run.quitRequested) << run.out << run.err;
}

// The tiles' downloaded pictures are drawn: a screenshot of the selector shows the colours of the
// pictures the loopback content host serves for the tiles on the screen.
TEST_F(SelectorRoad, TheTilesPicturesAreDrawn) {
    const fs::path shot = dir / "selector.png";
    // A first visit opens the selector's tutorial over the tiles: skipped once its first dialog
    // is up. The screenshot waits for both tiles' pictures: Dashvale's download, and Tumbra's copy
    // from the picture cache (its offline tile asked for the picture first, so the download went
    // there and the tile on the screen reads what that download left in the cache).
    apptest::HostRun run = Host(std::string(kBoot) +
                                "until-text GameSelectorSceneController/PointedRenderer/Dialog/TextTitle game settings\n"
                                "until-tappable GameSelectorSceneController/PointedRenderer/ButtonSkip\n"
                                "tap GameSelectorSceneController/PointedRenderer/ButtonSkip\n"
                                "until-hidden GameSelectorSceneController/PointedRenderer/ButtonSkip\n"
                                "until-log DownloadedTextures/GameTiles/Tumbra\n"
                                "until-log /content/GameTiles/Dashvale\n"
                                "frames 2\n"
                                "screenshot " + shot.string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const std::string bytes = apptest::ReadText(shot);
    engine::Engine e(engine::test::QuietOptions());
    std::shared_ptr<engine::Texture2D> screen = engine::DecodePng(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(screen);
    // The light squares of the two tiles on the screen, Tumbra's (first) and Dashvale's, as the
    // content host serves them.
    const std::pair<const char*, engine::Color32> pictures[] = {{"Tumbra", {0xff, 0x41, 0x82, 255}},
                                                                {"Dashvale", {0x1c, 0x99, 0xe5, 255}}};
    const std::vector<engine::Color32> pixels = screen->GetPixels32();
    for (const auto& [name, colour] : pictures) {
        size_t near = 0;
        for (const engine::Color32& p : pixels)
            near += std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) < 24;
        // A tile's picture covers a good part of the screen; a stray pixel is no picture.
        EXPECT_GT(near, pixels.size() / 50) << name;
    }
}
