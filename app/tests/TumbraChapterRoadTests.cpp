// The roads of the Bridge and the Forest: content/scripts/tumbra-bridge.txt and tumbra-forest.txt
// play the chapter for a returning player to its end, which sends its one collectible transaction.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {

// `script` for a returning player, then its one collectible transaction, for `chapter`.
void PlaysToItsEndWithOneTransaction(const std::string& scriptName, const std::string& chapter) {
    tools::TestBackend backend;
    const std::filesystem::path dir = apptest::FreshTestFolder("tumbra-chapter-road");
    tools::AddBackendRoutes(backend, tools::DefaultBackendDataFolder());
    const std::string contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
    const std::filesystem::path script =
        std::filesystem::path(std::getenv("GAMELAYER_SOURCE_DIR")) / "content/scripts" / scriptName;
    apptest::HostRun run = apptest::RunHost(dir, "--base-url " + backend.BaseUrl() + " --content-url " + contentHost +
                                                     " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const auto plays = apptest::Events(run, "tappedButtonInTumbra");
    ASSERT_FALSE(plays.empty()) << run.out;
    EXPECT_EQ(plays[0].value("screen", ""), "homepage");
    EXPECT_EQ(plays[0].value("button", ""), "play");
    EXPECT_EQ(plays[0].value("collectibleId", ""), chapter);

    const auto sent = backend.Requests("POST", "/collectible-transactions");
    ASSERT_EQ(sent.size(), 1u) << run.out;
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].Header("Authorization"), "Bearer loopback-player");
    const nlohmann::json body = nlohmann::json::parse(sent[0].body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << sent[0].body;
    EXPECT_EQ(body.value("game_id", ""), "5f3566f7-d7d2-4714-9402-a5afccb4790e");
    ASSERT_TRUE(body.contains("collectibles_received")) << sent[0].body;
    EXPECT_TRUE(body["collectibles_received"].contains(chapter)) << sent[0].body;
    std::filesystem::remove_all(dir);
}

TEST(TumbraChapterRoads, ABridgePlayedToItsEndSendsOneTransactionForTheBridge) {
    PlaysToItsEndWithOneTransaction("tumbra-bridge.txt", "b660c8f3-af9c-4633-abe8-834682972fc9");
}

TEST(TumbraChapterRoads, AForestSearchRunOutOfTimeSendsOneTransactionForTheForest) {
    PlaysToItsEndWithOneTransaction("tumbra-forest.txt", "304160a5-b623-4f29-9da1-e8aaa1a08b6b");
}

}  // namespace
