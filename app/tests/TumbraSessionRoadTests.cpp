// The chapter game's first visits: content/scripts/tumbra-new-player.txt, a new player's Training
// tutorial and gift box, and content/scripts/tumbra-preview.txt, a guest's preview chapter.
//
// The new player's road is disabled until the Training tutorial can be played by taps: nothing
// catches a tap at the centre of its bar's icons in the app, and their names hold a slash, which
// object paths cannot name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace tumbra_first_visit_tests {
namespace fs = std::filesystem;

using apptest::HostRun;

const char* kChapterGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
const char* kTraining = "73ea5d02-acb4-451e-b86b-a8cf83e3a3e3";
const char* kGoldenCircle = "09a13c2e-7f84-45aa-8682-6ce2e093d075";

class TumbraFirstVisit : public ::testing::Test {
protected:
    tools::TestBackend backend;
    fs::path dir = apptest::FreshTestFolder("tumbra-first-visit");

    void TearDown() override { fs::remove_all(dir); }

    HostRun Road(const std::string& dataFolder, const std::string& script) {
        tools::AddBackendRoutes(backend, dataFolder);
        const std::string contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
        const fs::path path = fs::path(std::getenv("GAMELAYER_SOURCE_DIR")) / "content/scripts" / script;
        return apptest::RunHost(dir, "--base-url " + backend.BaseUrl() + " --content-url " + contentHost +
                                         " --script " + path.string());
    }
    size_t Posts(const std::string& path) const { return backend.Requests("POST", path).size(); }
};

TEST_F(TumbraFirstVisit, DISABLED_ANewPlayerPlaysTheTrainingTutorialThenOpensTheGiftBox) {
    HostRun run = Road(tools::BackendScenarioFolder("tumbra-new-player"), "tumbra-new-player.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const auto started = apptest::Events(run, "startedGame");
    ASSERT_FALSE(started.empty()) << run.out;
    EXPECT_EQ(apptest::Events(run, "viewedEnvironment").at(0).value("collectibleId", ""), kTraining);
    // The tutorial sends neither a threshold update nor a collectible transaction.
    EXPECT_EQ(Posts(std::string("/games/") + kChapterGame + "/threshold-level-updates"), 0u);
    EXPECT_EQ(Posts("/collectible-transactions"), 0u);

    const auto gifts = backend.Requests("POST", "/spendable-transactions");
    ASSERT_EQ(gifts.size(), 1u) << run.out;
    EXPECT_EQ(gifts[0].Header("Authorization"), "Bearer loopback-player");
    const auto body = nlohmann::ordered_json::parse(gifts[0].body, nullptr, false);
    EXPECT_EQ(body.value("collection_type", ""), "free_tokens");
    EXPECT_EQ(body.value("game_id", ""), kChapterGame);
    ASSERT_TRUE(body.contains("spendables_received"));
    EXPECT_EQ(body["spendables_received"].size(), 8u);
    for (const auto& [id, count] : body["spendables_received"].items()) EXPECT_EQ(count, 10) << id;
    const auto received = apptest::Events(run, "receivedFreeTokens");
    ASSERT_EQ(received.size(), 1u) << run.out;
    EXPECT_EQ(received[0].value("gameId", ""), kChapterGame);
}

TEST_F(TumbraFirstVisit, AGuestPlaysThePreviewChapterToItsGameOverAndSendsNothing) {
    HostRun run = Road(tools::DefaultBackendDataFolder(), "tumbra-preview.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const auto viewed = apptest::Events(run, "viewedEnvironment");
    ASSERT_FALSE(viewed.empty()) << run.out;
    EXPECT_EQ(viewed[0].value("collectibleId", ""), kGoldenCircle);
    // The one game-over screen's back-home button, then the game selector.
    const auto taps = apptest::Events(run, "tappedButtonInTumbra");
    ASSERT_FALSE(taps.empty()) << run.out;
    EXPECT_EQ(taps.back().value("screen", ""), "gameOver");
    EXPECT_EQ(taps.back().value("button", ""), "next");
    EXPECT_EQ(run.out.find("play again"), std::string::npos);
    EXPECT_NE(run.out.find("back to home"), std::string::npos);
    for (const tools::RecordedRequest& r : backend.Requests()) EXPECT_NE(r.method, "POST") << r.path;
}

}  // namespace tumbra_first_visit_tests
