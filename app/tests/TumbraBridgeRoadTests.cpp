// The Bridge chapter's road: content/scripts/tumbra-bridge.txt plays Bridge for a returning player
// to its end, which sends the chapter's one collectible transaction.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {

// Works from outside the host: one scripted run to its exit, then checks on the events it printed
// and on the requests the loopback backend recorded.
TEST(TumbraBridgeRoad, ABridgePlayedToItsEndSendsOneTransactionForTheBridge) {
    const char* bridge = "b660c8f3-af9c-4633-abe8-834682972fc9";
    tools::TestBackend backend;
    const std::filesystem::path dir = apptest::FreshTestFolder("tumbra-bridge-road");
    // Routes and content must be in place before the host starts, as it fetches from both during
    // the run. The returned ledger is not kept, because the recorded requests are enough here.
    tools::AddBackendRoutes(backend, tools::DefaultBackendDataFolder());
    const std::string contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
    const std::filesystem::path script =
        std::filesystem::path(std::getenv("GAMELAYER_SOURCE_DIR")) / "content/scripts/tumbra-bridge.txt";
    apptest::HostRun run = apptest::RunHost(dir, "--base-url " + backend.BaseUrl() + " --content-url " + contentHost +
                                                     " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const auto plays = apptest::Events(run, "tappedButtonInTumbra");
    // Stops the test before plays[0] would index an empty list.
    ASSERT_FALSE(plays.empty()) << run.out;
    // Only the first tap is checked, so later button events of the chapter do not matter.
    EXPECT_EQ(plays[0].value("screen", ""), "homepage");
    EXPECT_EQ(plays[0].value("button", ""), "play");
    EXPECT_EQ(plays[0].value("collectibleId", ""), bridge);

    const auto sent = backend.Requests("POST", "/collectible-transactions");
    // Exactly one: a repeated send fails here too, even if it carries the same record.
    ASSERT_EQ(sent.size(), 1u) << run.out;
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].Header("Authorization"), "Bearer loopback-player");
    // With exceptions off, a broken body parses to a discarded value, which the is_object check
    // below turns into a failure before value() could throw.
    const nlohmann::json body = nlohmann::json::parse(sent[0].body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << sent[0].body;
    EXPECT_EQ(body.value("game_id", ""), "5f3566f7-d7d2-4714-9402-a5afccb4790e");
    // The body is const, so operator[] on a missing key would be undefined; this check has to come
    // first.
    ASSERT_TRUE(body.contains("collectibles_received")) << sent[0].body;
    // Only the key is checked, so a loss (0) would pass as well as a win (1); the ChapterOutcome
    // case of the same script checks the count.
    EXPECT_TRUE(body["collectibles_received"].contains(bridge)) << sent[0].body;
    std::filesystem::remove_all(dir);
}

}  // namespace
