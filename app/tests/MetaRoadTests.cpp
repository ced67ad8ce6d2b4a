// The road of the screens around the chapter game: content/scripts/meta-journal.txt against the
// loopback backend, and the same road when the backend fails the challenge board.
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
        return fs::path(std::getenv("GAMELAYER_SOURCE_DIR")) / "content/scripts/meta-journal.txt";
    }
    void Serve() {
        tools::AddBackendRoutes(backend);
        contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
    }
    HostRun Road(const fs::path& script, const std::string& extra = "") {
        return apptest::RunHost(dir, "--base-url " + backend.BaseUrl() + " --content-url " + contentHost +
                                         " --script " + script.string() + extra);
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
    // show in the top rows too); the missing one warns; the file address is never fetched.
    const std::map<std::string, size_t> shown_pictures = {
        {"shade_hunter", 2}, {"loopback_friend", 2}, {"wisp_wrangler", 2}, {"ember_fox", 1},   {"night_owl", 1},
        {"moss_walker", 1},  {"stone_sage", 1},      {"cloud_piper", 1},   {"dusk_rider", 1}, {"loopback_player", 1}};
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

}  // namespace meta_road_tests
