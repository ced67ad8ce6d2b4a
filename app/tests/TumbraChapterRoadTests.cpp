// The chapter plays' roads: content/scripts/tumbra-goldencircle.txt plays GoldenCircle for the
// returning player to its loss and tumbra-goldencircle-win.txt to its win, content/scripts/
// tumbra-kingdom.txt plays Kingdom to its loss and tumbra-kingdom-win.txt to its win for a player who
// has won GoldenCircle once (tools/backend-scenarios/tumbra-kingdom), each ending in one collectible transaction. The first visits: content/scripts/tumbra-preview.txt, a guest's preview
// chapter, and content/scripts/tumbra-new-player.txt, a new player's Training tutorial and gift box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/ChapterGameIds.h"
#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

// Named, so that these names stay apart from the other road tests of a unity batch.
namespace chapterroad {
namespace fs = std::filesystem;

using apptest::HostRun;

using namespace apptest::chapterids;

// Log lines of faults a chapter play must not show: the heroine without her wardrobe, a tap
// prompt on an ability the bar does not hold, the player's picture not fetched.
void ExpectNoChapterFaultsLogged(const HostRun& run) {
    for (const char* fault : {"Nira or Wardrobe could not be found.", "Could not find spendable with id",
                              "Error getting Avatar Profile Image"})
        EXPECT_EQ(run.err.find(fault), std::string::npos) << fault;
}

// The abilities a transaction's `spendables_spent` names, each spent at least once.
std::vector<std::string> SpentAbilities(const nlohmann::json& body) {
    std::vector<std::string> ids;
    if (!body.contains("spendables_spent") || !body["spendables_spent"].is_object()) return ids;
    for (const auto& [id, count] : body["spendables_spent"].items())
        if (count.is_number_integer() && count.get<int>() > 0) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

class ChapterRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    fs::path dir = apptest::FreshTestFolder("chapter-road");

    void TearDown() override { fs::remove_all(dir); }

    HostRun Road(const std::string& dataFolder, const std::string& script) {
        tools::AddBackendRoutes(backend, dataFolder);
        const std::string contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, apptest::RoadScriptPath(script));
    }

    // The one collectible transaction of the run, with the chapter game's headers.
    nlohmann::json OneTransaction() {
        const auto posts = backend.Requests("POST", "/collectible-transactions");
        EXPECT_EQ(posts.size(), 1u);
        if (posts.size() != 1) return nlohmann::json::object();
        EXPECT_EQ(posts[0].Header("Content-Type"), "application/json");
        EXPECT_EQ(posts[0].Header("Authorization"), "Bearer loopback-player");
        return nlohmann::json::parse(posts[0].body, nullptr, false);
    }
};

// The run's printed lines in order, each as one word: "text:<t>" for a printed or watched text
// (path kept after a '@'), "tap:<screen>/<button>" for a chapter game button event.
std::vector<std::string> Printed(const HostRun& run) {
    std::vector<std::string> road;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) continue;
        if (line.contains("texts"))
            for (const auto& t : line["texts"]) road.push_back("text:" + t.value("text", "") + "@" + t.value("path", ""));
        if (line.contains("path") && line.contains("text"))
            road.push_back("text:" + line.value("text", "") + "@" + line.value("path", ""));
        const nlohmann::json& message = line.contains("message") ? line["message"] : nlohmann::json();
        if (message.is_object() && message.value("SwiftMessageType", -1) == 6) {
            const nlohmann::json& payload = message["Payload"];
            if (payload.value("eventName", "") != "tappedButtonInTumbra") continue;
            const nlohmann::json& p = payload["properties"];
            std::string collectible = p.contains("collectibleId") && p["collectibleId"].is_string()
                                          ? std::string(p["collectibleId"]) : std::string();
            road.push_back("tap:" + p.value("screen", "") + "/" + p.value("button", "") + "/" + collectible);
        }
    }
    return road;
}

// The position of the first entry at or after `from` that starts with `prefix` and holds `part`.
size_t FindOnRoad(const std::vector<std::string>& road, const std::string& prefix, const std::string& part = "",
            size_t from = 0) {
    for (size_t i = from; i < road.size(); ++i)
        if (road[i].rfind(prefix, 0) == 0 && road[i].find(part) != std::string::npos) return i;
    return road.size();
}

}  // namespace chapterroad

using apptest::HostRun;
using chapterroad::ChapterRoad;

TEST_F(ChapterRoad, GoldenCircleIsPlayedToItsLossWithEachOfItsAbilitiesAndSendsOneTransaction) {
    HostRun run = Road(tools::DefaultBackendDataFolder(), "tumbra-goldencircle.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    apptest::ExpectPlayDrawn(run, dir, apptest::ReadScript("content/scripts/tumbra-goldencircle.txt"));
    const std::vector<std::string> road = chapterroad::Printed(run);

    // The homepage with the five chapters, the tile's event, the countdown on the message box,
    // the potion offer and its time-out, the post-game screen titled game over (the loss earned
    // experience) and its button, the homepage again.
    size_t at = 0;
    for (const char* title : {"training", "bridge", "forest", "golden circle", "kingdom"}) {
        at = chapterroad::FindOnRoad(road, std::string("text:") + title + "@", "/HomepageUI/", at);
        ASSERT_LT(at, road.size()) << title << "\n" << run.out;
    }
    struct Step {
        const char* prefix;
        std::string part;
    };
    const std::vector<Step> steps = {
        {"tap:homepage/play/", chapterroad::kGoldenCircle},
        {"text:3@", "MessageBoxUI"},
        {"text:2@", "MessageBoxUI"},
        {"text:1@", "MessageBoxUI"},
        {"text:go!@", "MessageBoxUI"},
        {"text:drink a health potion?@", "HealthPotionUI"},
        {"tap:potionPopUp/timeOutPotion", ""},
        {"text:game over!@", "CollectibleCollectionFlowUITumbra"},
        {"tap:earnedXP/backHome/", chapterroad::kGoldenCircle},
        {"text:golden circle@", "/HomepageUI/"},
    };
    for (const Step& step : steps) {
        at = chapterroad::FindOnRoad(road, step.prefix, step.part, at);
        ASSERT_LT(at, road.size()) << step.prefix << step.part << "\n" << run.out;
    }

    const nlohmann::json body = OneTransaction();
    EXPECT_EQ(body.value("game_id", ""), chapterroad::kChapterGame);
    EXPECT_EQ(body["collectibles_received"], nlohmann::json({{chapterroad::kGoldenCircle, 0}}));
    // The three fireballs, the iceball and the shield the bar pointed at; no potion was drunk.
    EXPECT_EQ(body["spendables_spent"],
              nlohmann::json({{chapterroad::kFireball, 3}, {chapterroad::kIceball, 1}, {chapterroad::kShield, 1}}));
    chapterroad::ExpectNoChapterFaultsLogged(run);
    const nlohmann::json& accomplishments = body["accomplishments"];
    ASSERT_TRUE(accomplishments.is_object()) << body.dump();
    ASSERT_FALSE(accomplishments.empty());
    bool killed = false;
    for (const auto& [monster, counts] : accomplishments.items()) {
        EXPECT_EQ(monster.rfind("tb-", 0), 0u) << monster;
        ASSERT_TRUE(counts.contains("spawned")) << body.dump();
        EXPECT_GT(std::stoi(counts["spawned"].get<std::string>()), 0);
        if (counts.contains("killed")) killed |= std::stoi(counts["killed"].get<std::string>()) > 0;
    }
    EXPECT_TRUE(killed) << body.dump();
}

TEST_F(ChapterRoad, GoldenCircleIsWonThroughItsBarAndSendsOneTransactionForTheWin) {
    HostRun run = Road(tools::BackendScenarioFolder("tumbra-kingdom"), "tumbra-goldencircle-win.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const std::vector<std::string> road = chapterroad::Printed(run);
    size_t at = chapterroad::FindOnRoad(road, "tap:homepage/play/", chapterroad::kGoldenCircle);
    ASSERT_LT(at, road.size()) << run.out;
    at = chapterroad::FindOnRoad(road, "text:15/15 Defeat the demons@", "/Objective/", at);
    EXPECT_LT(at, road.size()) << run.out;
    EXPECT_LT(chapterroad::FindOnRoad(road, "text:congratulations!@", "CollectibleCollectionFlowUITumbra", at),
              road.size())
        << run.out;

    const nlohmann::json body = OneTransaction();
    EXPECT_EQ(body.value("game_id", ""), chapterroad::kChapterGame);
    EXPECT_EQ(body["collectibles_received"], nlohmann::json({{chapterroad::kGoldenCircle, 1}}));
    // The fireballs that won and the shield raised over and over.
    EXPECT_EQ(chapterroad::SpentAbilities(body),
              (std::vector<std::string>{chapterroad::kShield, chapterroad::kFireball}));
    chapterroad::ExpectNoChapterFaultsLogged(run);
}

// A player who has never played Kingdom meets its level-up tutorial; one who only waits is not
// kept waiting: its demon comes to the heroine and strikes her down.
TEST_F(ChapterRoad, KingdomAtLevelZeroIsLostByAPlayerWhoWaitsAndSendsOneTransactionForItsChapter) {
    HostRun run = Road(tools::BackendScenarioFolder("tumbra-kingdom"), "tumbra-kingdom.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    apptest::ExpectPlayDrawn(run, dir, apptest::ReadScript("content/scripts/tumbra-kingdom.txt"));
    const std::vector<std::string> road = chapterroad::Printed(run);
    EXPECT_LT(chapterroad::FindOnRoad(road, "tap:homepage/play/", chapterroad::kKingdom), road.size()) << run.out;
    EXPECT_LT(chapterroad::FindOnRoad(road, "text:0 / 10@", "/HealthBar/"), road.size()) << run.out;
    EXPECT_LT(chapterroad::FindOnRoad(road, "tap:gameOver/"), road.size()) << run.out;

    const nlohmann::json body = OneTransaction();
    EXPECT_EQ(body.value("game_id", ""), chapterroad::kChapterGame);
    EXPECT_EQ(body["collectibles_received"], nlohmann::json({{chapterroad::kKingdom, 0}}));
    EXPECT_TRUE(chapterroad::SpentAbilities(body).empty()) << body.dump();
    chapterroad::ExpectNoChapterFaultsLogged(run);
}

// A drunk potion gives the Bridge its health back and the play goes on: the demons strike the
// soldiers again (the health falls anew) until a potion is offered for coins, declined, and the play
// lost.
TEST_F(ChapterRoad, BridgeGoesOnAfterAPotionUntilItsHealthIsGoneAgain) {
    HostRun run = Road(tools::DefaultBackendDataFolder(), "tumbra-bridge-potion.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const std::vector<std::string> road = chapterroad::Printed(run);
    size_t at = chapterroad::FindOnRoad(road, "tap:homepage/play/", chapterroad::kBridge);
    for (const char* step : {"tap:potionPopUp/usePotion", "text:10 / 10@", "text:9 / 10@", "text:0 / 10@"}) {
        at = chapterroad::FindOnRoad(road, step, "", at);
        ASSERT_LT(at, road.size()) << step << "\n" << run.out;
    }

    const nlohmann::json body = OneTransaction();
    EXPECT_EQ(body.value("game_id", ""), chapterroad::kChapterGame);
    EXPECT_EQ(body["collectibles_received"], nlohmann::json({{chapterroad::kBridge, 0}}));
    EXPECT_EQ(body["spendables_spent"], nlohmann::json({{chapterroad::kPotion, 1}})) << body.dump();
    chapterroad::ExpectNoChapterFaultsLogged(run);
}

// The roads of the Forest and the Bridge, each won and lost by a returning player through the
// chapter's HUD: the play's one collectible transaction names the chapter, counts the win (1) or
// the loss (0) and holds the abilities the road tapped.
namespace laneroad {

using namespace apptest::chapterids;

struct Outcome {
    const char* script;
    std::string chapter;
    int received;
    nlohmann::json spent;
};

void PrintTo(const Outcome& c, std::ostream* os) { *os << c.script; }

class ChapterOutcome : public ChapterRoad, public ::testing::WithParamInterface<Outcome> {};

TEST_P(ChapterOutcome, TheRoadEndsInOneTransactionOfItsOutcome) {
    const Outcome& c = GetParam();
    HostRun run = Road(tools::DefaultBackendDataFolder(), c.script);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    apptest::ExpectPlayDrawn(run, dir, apptest::ReadScript(std::string("content/scripts/") + c.script));
    const std::vector<std::string> road = chapterroad::Printed(run);
    EXPECT_LT(chapterroad::FindOnRoad(road, "tap:homepage/play/", c.chapter), road.size()) << run.out;

    const nlohmann::json body = OneTransaction();
    EXPECT_EQ(body.value("game_id", ""), chapterroad::kChapterGame);
    EXPECT_EQ(body["collectibles_received"], nlohmann::json({{c.chapter, c.received}})) << body.dump();
    // The abilities the road tapped, each with its uses; a shield tapped while the last one still
    // stands is refused, so the shield counts at least one.
    const nlohmann::json& spent = body["spendables_spent"];
    ASSERT_TRUE(spent.is_object()) << body.dump();
    EXPECT_EQ(spent.size(), c.spent.size()) << body.dump();
    for (const auto& [id, count] : c.spent.items()) {
        ASSERT_TRUE(spent.contains(id)) << id << " " << body.dump();
        if (id == kShield)
            EXPECT_GE(spent[id].get<int>(), count.get<int>()) << body.dump();
        else
            EXPECT_EQ(spent[id], count) << id << " " << body.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ForestAndBridge, ChapterOutcome,
    ::testing::Values(
        // The herbs are found through the Lens and tapped: the Lens's icon must catch its tap.
        Outcome{"tumbra-forest.txt", kForest, 1, {{kLens, 1}}},
        Outcome{"tumbra-forest-loss.txt", kForest, 0, {{kLens, 1}}},
        // Every ability of the bar is tapped once at least: its icons must catch their taps.
        Outcome{"tumbra-bridge.txt", kBridge, 1,
                {{chapterroad::kFireball, 5}, {kIceball, 2}, {kShield, 1}, {kLens, 1}}},
        // Left to themselves, the soldiers are reached by the demons until the health is gone.
        Outcome{"tumbra-bridge-loss.txt", kBridge, 0, nlohmann::json::object()}),
    [](const ::testing::TestParamInfo<Outcome>& info) {
        std::string name = info.param.script;
        name = name.substr(std::string("tumbra-").size());
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

}  // namespace laneroad

TEST_F(ChapterRoad, AGuestWhoWaitsInThePreviewChapterIsStruckDownAndSendsNothing) {
    HostRun run = Road(tools::DefaultBackendDataFolder(), "tumbra-preview.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const auto viewed = apptest::Events(run, "viewedEnvironment");
    ASSERT_FALSE(viewed.empty()) << run.out;
    EXPECT_EQ(viewed[0].value("collectibleId", ""), chapterroad::kGoldenCircle);
    // The one game-over screen, without play again; its button is reported and leads away.
    const auto taps = apptest::Events(run, "tappedButtonInTumbra");
    ASSERT_FALSE(taps.empty()) << run.out;
    EXPECT_EQ(taps.back().value("screen", ""), "gameOver");
    EXPECT_EQ(taps.back().value("button", ""), "next");
    EXPECT_EQ(run.out.find("play again"), std::string::npos);
    EXPECT_NE(run.out.find("back to home"), std::string::npos);
    for (const tools::RecordedRequest& r : backend.Requests()) EXPECT_NE(r.method, "POST") << r.path;
    // The guest's login and exit panel is there to bind.
    EXPECT_EQ(run.err.find("the scene has no preview panel"), std::string::npos);
    // The guest only waited: the level-up tutorial's demon struck the heroine down.
    EXPECT_NE(run.out.find("\"text\":\"0 / 10\""), std::string::npos);
    chapterroad::ExpectNoChapterFaultsLogged(run);
}

// Free training for a player who has unlocked every weapon: each is brought to the middle of the
// bar and used, the lightning bolt at the bar's end three times in a row, and the home button's
// prompt leads out. Training reports no play of its own (no collectible transaction); the bolt's
// first practice level goes to the backend as one threshold-level update.
TEST_F(ChapterRoad, FreeTrainingUsesEveryWeaponOfItsBarAndReportsTheBoltsPracticeLevel) {
    HostRun run = Road(tools::BackendScenarioFolder("tumbra-level-three"), "tumbra-training.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    apptest::ExpectPlayDrawn(run, dir, apptest::ReadScript("content/scripts/tumbra-training.txt"));
    std::vector<std::string> focused;
    for (const auto& event : apptest::Events(run, "selectedSpendable"))
        if (event.value("collectibleId", "") == chapterroad::kTraining) focused.push_back(event.value("spendableId", ""));
    // The bar's order: the stock owned, the lightning bolt last.
    const std::vector<std::string> weapons = {chapterroad::kFireball, chapterroad::kIceball, chapterroad::kBowArrow,
                                              chapterroad::kChakra, chapterroad::kLightningBolt};
    size_t at = 0;
    for (const std::string& weapon : weapons) {
        at = static_cast<size_t>(std::find(focused.begin() + static_cast<long>(at), focused.end(), weapon) - focused.begin());
        ASSERT_LT(at, focused.size()) << weapon << "\n" << run.out;
    }
    EXPECT_NE(run.out.find("are you sure you want to exit to the homepage?"), std::string::npos);
    EXPECT_TRUE(backend.Requests("POST", "/collectible-transactions").empty());

    const auto updates =
        backend.Requests("POST", std::string("/games/") + chapterroad::kChapterGame + "/threshold-level-updates");
    ASSERT_EQ(updates.size(), 1u) << run.out;
    EXPECT_EQ(updates[0].Header("Authorization"), "Bearer loopback-player");
    const auto body = nlohmann::json::parse(updates[0].body, nullptr, false);
    EXPECT_EQ(body.value("game_id", ""), chapterroad::kChapterGame) << updates[0].body;
    // "Lightning bolt practice 1": three hits within four seconds.
    EXPECT_EQ(body.value("threshold_id", ""), "52b6f228-5066-5707-b06f-d5656530df7d") << updates[0].body;
    chapterroad::ExpectNoChapterFaultsLogged(run);
}

// The first-time Training tutorial played by taps on its bar's fireball and shield.
TEST_F(ChapterRoad, ANewPlayerPlaysTheTrainingTutorialThenOpensTheGiftBox) {
    HostRun run = Road(tools::BackendScenarioFolder("tumbra-new-player"), "tumbra-new-player.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const auto viewed = apptest::Events(run, "viewedEnvironment");
    ASSERT_FALSE(viewed.empty()) << run.out;
    EXPECT_EQ(viewed[0].value("collectibleId", ""), chapterroad::kTraining);
    // The tutorial sends neither a threshold update nor a collectible transaction.
    EXPECT_TRUE(backend.Requests("POST", std::string("/games/") + chapterroad::kChapterGame +
                                             "/threshold-level-updates").empty());
    EXPECT_TRUE(backend.Requests("POST", "/collectible-transactions").empty());

    const auto gifts = backend.Requests("POST", "/spendable-transactions");
    ASSERT_EQ(gifts.size(), 1u) << run.out;
    EXPECT_EQ(gifts[0].Header("Authorization"), "Bearer loopback-player");
    const auto body = nlohmann::ordered_json::parse(gifts[0].body, nullptr, false);
    EXPECT_EQ(body.value("collection_type", ""), "free_tokens");
    EXPECT_EQ(body.value("game_id", ""), chapterroad::kChapterGame);
    ASSERT_TRUE(body.contains("spendables_received"));
    EXPECT_EQ(body["spendables_received"].size(), 8u);
    for (const auto& [id, count] : body["spendables_received"].items()) EXPECT_EQ(count, 10) << id;
    const auto received = apptest::Events(run, "receivedFreeTokens");
    ASSERT_EQ(received.size(), 1u) << run.out;
    EXPECT_EQ(received[0].value("gameId", ""), chapterroad::kChapterGame);
    chapterroad::ExpectNoChapterFaultsLogged(run);
}

// The same player wins Kingdom through its bar: the level-up tutorial's demon and fourteen more fall
// to the player's iceball and fireballs while the heroine's own fireballs score nothing.
TEST_F(ChapterRoad, KingdomIsWonThroughItsBarWithTheIceballAndSendsOneTransactionForTheWin) {
    HostRun run = Road(tools::BackendScenarioFolder("tumbra-kingdom"), "tumbra-kingdom-win.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const std::vector<std::string> road = chapterroad::Printed(run);
    size_t at = chapterroad::FindOnRoad(road, "tap:homepage/play/", chapterroad::kKingdom);
    ASSERT_LT(at, road.size()) << run.out;
    at = chapterroad::FindOnRoad(road, "text:15/15 Free the kingdom@", "/Objective/", at);
    ASSERT_LT(at, road.size()) << run.out;
    at = chapterroad::FindOnRoad(road, "text:congratulations!@", "CollectibleCollectionFlowUITumbra", at);
    ASSERT_LT(at, road.size()) << run.out;
    EXPECT_LT(chapterroad::FindOnRoad(road, "text:kingdom@", "/HomepageUI/", at), road.size()) << run.out;

    const nlohmann::json body = OneTransaction();
    EXPECT_EQ(body.value("game_id", ""), chapterroad::kChapterGame);
    EXPECT_EQ(body["collectibles_received"], nlohmann::json({{chapterroad::kKingdom, 1}}));
    EXPECT_EQ(body["spendables_spent"].value(chapterroad::kIceball, 0), 1) << body.dump();
    EXPECT_EQ(chapterroad::SpentAbilities(body),
              (std::vector<std::string>{chapterroad::kIceball, chapterroad::kShield, chapterroad::kFireball}));
    chapterroad::ExpectNoChapterFaultsLogged(run);
}
