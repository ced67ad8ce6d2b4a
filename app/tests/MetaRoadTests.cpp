// The roads of the screens around the chapter game against the loopback backend:
// content/scripts/meta-journal.txt (and the same road when the backend fails the challenge board)
// and content/scripts/meta-market.txt (a returning player's purchase, and a poor player's).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

// Named, not anonymous: the test sources share a translation unit in unity builds.
namespace meta_road_tests {
namespace fs = std::filesystem;

using apptest::HostRun;
using apptest::IndexOf;

const char* kChapterGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
const char* kToken = "loopback-meta-token";  // the script's sign-in
const std::string kBoardPath = std::string("/leaderboards/") + kChapterGame + "/challenge";
const std::string kScene = "TumbraSceneController/Canvas/TumbraSceneUI";
const std::string kPage = kScene + "/MyStatsUI_RF/LeaderboardPageUI";
const std::string kBanner = kScene + "/HomepageUI/Tiles/JournalChallengesButtonUI";

// One printed text: from a `texts` line (`line` counts those) or a `watch-texts` change (-1).
struct Printed {
    int line = -1;
    std::string path, text;
};

std::vector<Printed> Texts(const HostRun& run) {
    std::vector<Printed> out;
    std::istringstream lines(run.out);
    int textsLine = 0;
    for (std::string text; std::getline(lines, text);) {
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        if (j.contains("texts")) {
            for (const auto& t : j["texts"]) out.push_back({textsLine, t.value("path", ""), t.value("text", "")});
            ++textsLine;
        } else if (j.contains("path") && j.contains("text")) {
            out.push_back({-1, j.value("path", ""), j.value("text", "")});
        }
    }
    return out;
}

// The texts of the first `texts` line that printed something under `root`, whose path ends in
// `suffix`, in order.
std::vector<std::string> TextsAt(const std::vector<Printed>& texts, const std::string& root, const std::string& suffix,
                                 int skipLines = 0) {
    std::set<int> linesUnderRoot;
    for (const Printed& p : texts)
        if (p.line >= 0 && p.path.rfind(root, 0) == 0) linesUnderRoot.insert(p.line);
    if (static_cast<int>(linesUnderRoot.size()) <= skipLines) return {};
    const int line = *std::next(linesUnderRoot.begin(), skipLines);
    std::vector<std::string> out;
    for (const Printed& p : texts)
        if (p.line == line && p.path.size() >= suffix.size() &&
            p.path.compare(p.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(p.text);
    return out;
}

bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The N of a "## hours N minutes" text (the hours in digits, or "##" past 99).
bool MinutesOf(const std::string& text, std::string& minutes) {
    const std::string hours = " hours ", tail = " minutes";
    const size_t at = text.find(hours);
    if (at == std::string::npos || text.size() < tail.size() ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    minutes = text.substr(at + hours.size(), text.size() - tail.size() - at - hours.size());
    const std::string h = text.substr(0, at);
    return (h == "##" || AllDigits(h)) && AllDigits(minutes);
}

class MetaRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    fs::path dir = apptest::FreshTestFolder("meta-road");

    void TearDown() override { fs::remove_all(dir); }

    static fs::path RoadScript() {
        return apptest::RoadScriptPath("meta-journal.txt");
    }
    void Serve() {
        tools::AddBackendRoutes(backend);
        contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
    }
    HostRun Road(const fs::path& script, const std::string& extra = "") {
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, script, extra);
    }
    size_t Pictures(const std::string& name) const {
        return backend.Requests("GET", "/files/profiles/" + name + ".png").size();
    }

    std::string contentHost;
};

TEST_F(MetaRoad, TheJournalTheBannersCountdownAndTheChallengeBoard) {
    Serve();
    // Paced in real time: the rows' pictures download over real seconds while the page shows.
    HostRun run = Road(RoadScript(), " --realtime");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    size_t entered = IndexOf(run, 4, "0");
    while (entered != std::string::npos && run.messages[entered].payload.value("Value", "") != kChapterGame)
        entered = IndexOf(run, 4, "0", entered + 1);
    EXPECT_NE(entered, std::string::npos) << run.out;

    const std::vector<Printed> texts = Texts(run);
    // One tile per chapter, in the chapter data's order.
    std::vector<std::string> tiles;
    for (const Printed& p : texts)
        if (p.line == 0 && p.path.find("/HomepageUI/Tiles/") != std::string::npos &&
            p.path.find("JournalChallengesButtonUI") == std::string::npos)
            tiles.push_back(p.text);
    for (const char* chapter : {"training", "bridge", "forest", "golden circle", "kingdom"})
        EXPECT_EQ(std::count(tiles.begin(), tiles.end(), chapter), 1) << chapter << "\n" << run.out;
    const std::vector<std::string> order = {"training", "bridge", "forest", "golden circle", "kingdom"};
    std::vector<std::string> shown;
    for (const std::string& t : tiles)
        if (std::find(order.begin(), order.end(), t) != order.end()) shown.push_back(t);
    EXPECT_EQ(shown, order) << run.out;

    // The banner counts down to the challenge's end: the minutes change while the road waits.
    std::set<std::string> minutes;
    int countdowns = 0;
    for (const Printed& p : texts) {
        std::string m;
        if (p.line < 0 && p.path.rfind(kBanner, 0) == 0 && MinutesOf(p.text, m)) {
            ++countdowns;
            minutes.insert(m);
        }
    }
    EXPECT_GE(countdowns, 2) << run.out;
    EXPECT_GE(minutes.size(), 2u) << run.out;

    // The local row, then the full ten in count order.
    EXPECT_EQ(TextsAt(texts, kPage, "/LocalUser/UserName"), std::vector<std::string>{"@loopback_player"}) << run.out;
    EXPECT_EQ(TextsAt(texts, kPage, "/LocalUser/Rank"), std::vector<std::string>{"11"});
    const std::string top10 = kPage + "/LeaderboardPageTop10/Top10";
    EXPECT_EQ(TextsAt(texts, top10, "/UserName"),
              (std::vector<std::string>{"@shade_hunter", "@loopback_friend", "@wisp_wrangler", "@ember_fox",
                                        "@night_owl", "@moss_walker", "@river_song", "@stone_sage", "@cloud_piper",
                                        "@dusk_rider"}))
        << run.out;
    EXPECT_EQ(TextsAt(texts, top10, "/CollectiblesCount"),
              (std::vector<std::string>{"41", "37", "33", "29", "26", "23", "20", "17", "14", "12"}));

    // The second row's profile opens in the host app.
    const size_t profile = IndexOf(run, 9, "3");
    ASSERT_NE(profile, std::string::npos) << run.out;
    EXPECT_EQ(run.messages[profile].payload.value("Value", ""), "a0000002-0000-4000-8000-000000000002");
    EXPECT_EQ(IndexOf(run, 9, "3", profile + 1), std::string::npos) << "one tap opens the profile once\n" << run.out;

    // The challenges tab shows the running challenge without a rank.
    const std::string cards = kScene + "/MyStatsUI_RF/ChallengesUI";
    const std::vector<std::string> names = TextsAt(texts, cards, "/Name");
    EXPECT_NE(std::find(names.begin(), names.end(), "Shade Hunt"), names.end()) << run.out;
    const std::vector<std::string> ranks = TextsAt(texts, cards, "/Rank");
    EXPECT_NE(std::find(ranks.begin(), ranks.end(), "<color=white>rank</color> -"), ranks.end()) << run.out;

    const auto boards = backend.Requests("GET", kBoardPath);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].query, "count=10");
    EXPECT_EQ(boards[0].Header("Authorization"), std::string("Bearer ") + kToken);

    // Every shown picture on the web is fetched once per row showing it (the first three places
    // show in the top rows too; the player's own is fetched once more, for the avatar data); the
    // missing one warns; the file address is never fetched.
    const std::map<std::string, size_t> shown_pictures = {
        {"shade_hunter", 2}, {"loopback_friend", 2}, {"wisp_wrangler", 2}, {"ember_fox", 1},   {"night_owl", 1},
        {"moss_walker", 1},  {"stone_sage", 1},      {"cloud_piper", 1},   {"dusk_rider", 1}, {"loopback_player", 2}};
    for (const auto& [name, rows] : shown_pictures) EXPECT_EQ(Pictures(name), rows) << name;
    EXPECT_NE(run.err.find("Failed to load: " + backend.BaseUrl() + "/files/profiles/night_owl.png"),
              std::string::npos)
        << run.err;
    for (const tools::RecordedRequest& r : backend.Requests()) EXPECT_EQ(r.path.find("river_song"), std::string::npos);

    EXPECT_EQ(run.out.find(kToken), std::string::npos);
    EXPECT_EQ(run.err.find(kToken), std::string::npos);
}

TEST_F(MetaRoad, AFailingBoardHidesTheSpinnerAndShowsNoRows) {
    Serve();
    backend.SetFault("GET", "^/leaderboards/[^/]+/challenge", tools::Fault::Status(500));
    // Paced in real time, so the failure arrives within the road's frames. The page never shows:
    // the road waits instead of waiting for it, and has no rows to tap; the banner's watch is
    // cut short.
    std::istringstream road(apptest::ReadText(RoadScript()));
    std::ofstream script(dir / "failing.txt");
    for (std::string line; std::getline(road, line);) {
        if (line.rfind("until-shown", 0) == 0 || line.rfind("tap " + kPage, 0) == 0) continue;
        if (line.rfind("seconds", 0) == 0) line = "seconds 1";
        script << line << "\n";
    }
    script.close();
    HostRun run = Road(dir / "failing.txt", " --realtime");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    EXPECT_EQ(backend.Requests("GET", kBoardPath).size(), 1u);
    EXPECT_NE(run.err.find("The leaderboard could not be loaded"), std::string::npos) << run.err;
    for (const Printed& p : Texts(run))
        EXPECT_FALSE(p.path.rfind(kPage, 0) == 0 && p.text.rfind("@", 0) == 0) << p.path << " " << p.text;
    EXPECT_EQ(IndexOf(run, 9, "3"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(kToken), std::string::npos);
    EXPECT_EQ(run.err.find(kToken), std::string::npos);
}


// --- the market -----------------------------------------------------------------------------------

class MarketRoad : public MetaRoad {
protected:
    static constexpr const char* kMarketToken = "loopback-market-token";

    static fs::path MarketScript() {
        return apptest::RoadScriptPath("meta-market.txt");
    }
    HostRun Play(const std::string& dataFolder) {
        tools::AddBackendRoutes(backend, dataFolder);
        contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
        return Road(MarketScript());
    }
    // The market was asked for once, for the chapter game, with the player's token.
    void ExpectOneMarketRequest() const {
        const auto markets = backend.Requests("GET", std::string("/marketplace/") + kChapterGame);
        ASSERT_EQ(markets.size(), 1u);
        EXPECT_EQ(markets[0].Header("Authorization"), std::string("Bearer ") + kMarketToken);
    }
    // The help's page turns and its help-centre message.
    static void ExpectHelpRoad(const HostRun& run) {
        const auto turns = apptest::Events(run, "tappedButtonInStaticTutorial");
        ASSERT_EQ(turns.size(), 3u) << run.out;
        for (const auto& turn : turns) EXPECT_EQ(turn.value("button", ""), "swipeNext");
        EXPECT_NE(IndexOf(run, 9, "6"), std::string::npos) << run.out;
    }
};

TEST_F(MarketRoad, AReturningPlayerBuysTheCartOfSingles) {
    HostRun run = Play(tools::DefaultBackendDataFolder());
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_FALSE(apptest::Events(run, "enteredMarketPlace").empty()) << run.out;
    ExpectOneMarketRequest();

    const std::vector<Printed> texts = Texts(run);
    // The inventory holds the chapter game's abilities with the player's amounts (the lightning
    // bolt is locked at the player's level and shows none).
    const std::string inventory = kScene + "/InventoryPanelUI/Groups";
    EXPECT_EQ(TextsAt(texts, inventory, "/InventoryGroup/Title"), std::vector<std::string>{"abilities"})
        << run.out;
    EXPECT_EQ(TextsAt(texts, inventory, "/Unlocked/TextAmount"),
              (std::vector<std::string>{"5", "2", "2", "2", "1", "3", "1"}))
        << run.out;

    // One request, and each offer once. (A second tap on the market button cannot land: the
    // market covers the nav bar from the first tap on.)
    const std::string lists = kScene + "/MarketplaceUI/MainMarket";
    EXPECT_EQ(TextsAt(texts, lists, "/TextTitle"), (std::vector<std::string>{"Shield Bundle", "Storm Bundle"}))
        << run.out;
    // Only the first deal has an end that reads as a date (empty texts are not printed).
    EXPECT_EQ(TextsAt(texts, lists, "/MarketplaceSpecialItem_offer-moon/TextDealEnds"),
              std::vector<std::string>{"deal ends in"})
        << run.out;
    const std::vector<std::string> unreadable =
        TextsAt(texts, lists, "/MarketplaceSpecialItem_offer-storm/TextDealEnds");
    EXPECT_TRUE(unreadable.empty() || unreadable == std::vector<std::string>{""}) << run.out;
    EXPECT_NE(run.err.find("\"when the storm ends\" is not a date"), std::string::npos) << run.err;
    // The first deal ends in 2099: its countdown reads as a time of day, whole days dropped.
    const std::vector<std::string> countdowns =
        TextsAt(texts, lists, "/MarketplaceSpecialItem_offer-moon/TextCountdown");
    ASSERT_EQ(countdowns.size(), 1u) << run.out;
    const std::string& left = countdowns[0];
    ASSERT_EQ(left.size(), 8u) << left;
    EXPECT_TRUE(AllDigits(left.substr(0, 2)) && std::stoi(left.substr(0, 2)) < 24 && left[2] == ':') << left;
    EXPECT_TRUE(AllDigits(left.substr(3, 2)) && left[5] == ':' && AllDigits(left.substr(6, 2))) << left;
    EXPECT_EQ(TextsAt(texts, lists, "/TextPackName"),
              (std::vector<std::string>{"Fireball Pack", "Shield Pack", "Lens Pack"}));
    EXPECT_EQ(TextsAt(texts, kScene + "/MarketplaceUI/MarketplaceSinglePanel", "/TextName"),
              (std::vector<std::string>{"One Fireball", "One Iceball", "One Lightning Bolt"}))
        << run.out;
    EXPECT_EQ(TextsAt(texts, kScene + "/MarketplaceUI/MarketplaceSinglePanel", "/TextTotal"),
              std::vector<std::string>{"130 coins"});

    const auto cancelled = apptest::Events(run, "cancelledMarketPlaceTransaction");
    ASSERT_EQ(cancelled.size(), 1u) << run.out;
    EXPECT_EQ(cancelled[0].value("screen", ""), "specialInfo");

    const auto posts = backend.Requests("POST", "/spendable-transactions");
    ASSERT_EQ(posts.size(), 1u) << run.out;
    const auto body = nlohmann::ordered_json::parse(posts[0].body, nullptr, false);
    EXPECT_EQ(body.value("collection_type", ""), "coin_transaction");
    EXPECT_EQ(body.value("game_id", ""), kChapterGame);
    EXPECT_EQ(body.value("coins_spent", 0), 130);
    ASSERT_TRUE(body.contains("spendables_received"));
    EXPECT_EQ(body["spendables_received"].dump(),
              R"({"fda20a7e-4811-4ae5-8cc0-e8bf126c1989":2,"0a25c64a-a3ae-4cf9-84ca-7076d5c27121":3})");
    EXPECT_EQ(IndexOf(run, 9, "2"), std::string::npos) << "the coins suffice: no coin shop";
    ExpectHelpRoad(run);

    EXPECT_EQ(run.out.find(kMarketToken), std::string::npos);
    EXPECT_EQ(run.err.find(kMarketToken), std::string::npos);
}

TEST_F(MarketRoad, APoorPlayerIsSentToTheCoinShop) {
    HostRun run = Play(tools::BackendScenarioFolder("poor-player"));
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ExpectOneMarketRequest();
    EXPECT_NE(IndexOf(run, 9, "2"), std::string::npos) << run.out;
    EXPECT_TRUE(backend.Requests("POST", "/spendable-transactions").empty());
    ExpectHelpRoad(run);
}

}  // namespace meta_road_tests
