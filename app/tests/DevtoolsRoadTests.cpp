// The debug console's road: content/scripts/devtools.txt lists the shared pages on the game
// selector, opens the panel, sets the coins and grants the runner's free spendables through the
// account page, closes the panel, opens Tumbra and lists the pages with the chapter game's own,
// then signs in and asks for achievements from the endpoint test scene. Frames are paced in real
// time, so the loopback backend answers within the road's frame waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

// Named, so that these names stay apart from the other road tests of a unity batch.
namespace devtoolsroad {
namespace fs = std::filesystem;

using apptest::HostRun;
using Pages = std::vector<std::string>;

const char* kRunnerGame = "7deec36f-b826-40e7-a258-45e3171987d8";
const char* kScriptToken = "loopback-player";
const char* kLoginToken = "loopback-token";

class DevtoolsRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    fs::path dir = apptest::FreshTestFolder("devtools-road");

    void TearDown() override { fs::remove_all(dir); }

    HostRun Road(const std::string& extraArguments = "") {
        tools::AddBackendRoutes(backend, tools::DefaultBackendDataFolder());
        const std::string contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, apptest::RoadScriptPath("devtools.txt"),
                                "--realtime " + extraArguments);
    }
};

// The pages of each `console options` line, in listed order.
std::vector<Pages> ListedPages(const HostRun& run) {
    std::vector<Pages> listings;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !line.contains("console") || !line["console"].is_array())
            continue;
        Pages pages;
        for (const auto& option : line["console"]) {
            std::string page = option.value("page", "");
            if (pages.empty() || pages.back() != page) pages.push_back(page);
        }
        listings.push_back(pages);
    }
    return listings;
}

// The console's visibility messages (type 9, "8") in order, by their value.
std::vector<std::string> ConsoleVisibility(const HostRun& run) {
    std::vector<std::string> values;
    for (const apptest::HostMessage& m : run.messages)
        if (m.type == 9 && m.Code() == "8") values.push_back(m.payload.value("Value", ""));
    return values;
}

}  // namespace devtoolsroad

using devtoolsroad::DevtoolsRoad;

TEST_F(DevtoolsRoad, TheConsolesPagesChangeTheAccountAndTheEndpointSceneSignsIn) {
    apptest::HostRun run = Road();
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const std::vector<devtoolsroad::Pages> listings = devtoolsroad::ListedPages(run);
    ASSERT_EQ(listings.size(), 2u) << run.out;
    const devtoolsroad::Pages shared = {"AccountQATools", "LogQATools", "CacheQATools", "LanguageQATools"};
    EXPECT_EQ(listings[0], shared);
    devtoolsroad::Pages chapterGame = shared;
    for (const char* page : {"WheelOfFortuneQATools", "SpendableTokensQATools", "ExperienceQATools"})
        chapterGame.push_back(page);
    EXPECT_EQ(listings[1], chapterGame);

    // Opened and closed on the game selector.
    EXPECT_EQ(devtoolsroad::ConsoleVisibility(run), (std::vector<std::string>{"True", "False"}));

    const auto coins = backend.Requests("PATCH", "/coin-count");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(coins[0].body, nullptr, false), nlohmann::json({{"coins", 10}}));
    EXPECT_EQ(coins[0].Header("Authorization"), std::string("Bearer ") + devtoolsroad::kScriptToken);
    EXPECT_NE(run.err.find("Coins set to: 10"), std::string::npos) << run.err;

    const auto grants = backend.Requests("POST", "/spendable-transactions");
    ASSERT_EQ(grants.size(), 1u);
    const auto grant = nlohmann::json::parse(grants[0].body, nullptr, false);
    EXPECT_EQ(grant.value("collection_type", ""), "debug");
    EXPECT_EQ(grant.value("game_id", ""), devtoolsroad::kRunnerGame);
    EXPECT_NE(run.err.find("Got free spendables"), std::string::npos) << run.err;

    // The endpoint scene signs in, then asks with the login answer's token.
    const auto logins = backend.Requests("POST", "/login");
    ASSERT_EQ(logins.size(), 1u);
    const auto achievements = backend.Requests("PATCH", "/games/5f3566f7-d7d2-4714-9402-a5afccb4790e/decorations");
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].Header("Authorization"), std::string("Bearer ") + devtoolsroad::kLoginToken);

    for (const char* token : {devtoolsroad::kScriptToken, devtoolsroad::kLoginToken}) {
        EXPECT_EQ(run.out.find(token), std::string::npos) << token;
        EXPECT_EQ(run.err.find(token), std::string::npos) << token;
    }
}

TEST_F(DevtoolsRoad, InProductionThereIsNoConsole) {
    apptest::HostRun run = Road("--environment Production");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("there is no debug console"), std::string::npos) << run.err;
    EXPECT_TRUE(devtoolsroad::ConsoleVisibility(run).empty());
    EXPECT_TRUE(backend.Requests("PATCH", "/coin-count").empty());
}

// The console's "Clear Preferences" on a phone with a record earned offline and not yet sent: the
// other keys go, the offline store keeps the record.
TEST_F(DevtoolsRoad, ClearingThePreferencesKeepsTheRecordsNotYetSent) {
    const nlohmann::json record = {{"game_id", devtoolsroad::kRunnerGame}, {"meters", 1200}, {"points", 40}};
    nlohmann::json store = {{"_collectibleTransactions", {{"player", nlohmann::json::array({record})}}}};
    nlohmann::json prefs = {{"int", {{"ShowLevelUpTutorial_1", 1}}},
                            {"float", nlohmann::json::object()},
                            {"string", {{"OfflineManager", store.dump()}, {"recentPlayableLocations", "{}"}}}};
    std::ofstream(dir / "data" / "prefs.json") << prefs.dump();
    std::ofstream(dir / "script.txt")
        << "until-message 7 0\n"
           "call NativeEventManager SetLogin {\"userName\":\"player\",\"authToken\":\"loopback-player\"}\n"
           "send-app-data\n"
           "until-message 7 2 60\n"
           "console open\n"
           "console press Cache Management/Clear Preferences\n"
           "console close\n"
           "quit\n";
    tools::AddBackendRoutes(backend, tools::DefaultBackendDataFolder());
    const std::string contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
    apptest::HostRun run = apptest::RunRoad(dir, backend.BaseUrl(), contentHost, dir / "script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_NE(run.err.find("Preferences cleared successfully."), std::string::npos) << run.err;

    const auto saved = nlohmann::json::parse(apptest::ReadText(dir / "data" / "prefs.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << apptest::ReadText(dir / "data" / "prefs.json");
    EXPECT_FALSE(saved["int"].contains("ShowLevelUpTutorial_1"));
    EXPECT_FALSE(saved["string"].contains("recentPlayableLocations"));
    ASSERT_TRUE(saved["string"].contains("OfflineManager")) << saved.dump(2);
    const auto kept = nlohmann::json::parse(saved["string"]["OfflineManager"].get<std::string>(), nullptr, false);
    ASSERT_TRUE(kept.is_object());
    const nlohmann::json queue = kept["_collectibleTransactions"].value("player", nlohmann::json::array());
    ASSERT_EQ(queue.size(), 1u) << kept.dump(2);
    EXPECT_EQ(queue[0].value("meters", 0), 1200);
    EXPECT_EQ(queue[0].value("points", 0), 40);
}
