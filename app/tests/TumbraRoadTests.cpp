// The chapter game's roads: content/scripts/tumbra-open.txt opens Tumbra for a returning player,
// the same road over a content host that lacks the chapter game's data bundle, and
// content/scripts/tumbra-journal.txt taps the journal's locked chapter and its coins button.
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

namespace {
namespace fs = std::filesystem;

using apptest::HostRun;
using apptest::IndexOf;
using apptest::PrintedTexts;

const char* kChapterGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";

class TumbraRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    fs::path dir = apptest::FreshTestFolder("tumbra-road");

    void TearDown() override { fs::remove_all(dir); }

    static fs::path RoadScript(const std::string& name = "tumbra-open.txt") {
        return apptest::RoadScriptPath(name);
    }
    // `script` against the answers of `dataFolder` and the content of `contentFolder`.
    HostRun Road(const std::string& dataFolder, const std::string& contentFolder, const fs::path& script) {
        tools::AddBackendRoutes(backend, dataFolder);
        const std::string contentHost = tools::ServeGameContent(backend, contentFolder);
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, script);
    }
};

size_t TextPosition(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
}

}  // namespace

TEST_F(TumbraRoad, AReturningPlayerSeesTheFiveChaptersInTheirOrder) {
    HostRun run = Road(tools::DefaultBackendDataFolder(), tools::DefaultContentDataFolder(), RoadScript());
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const size_t downloading = IndexOf(run, 14, "1"), ready = IndexOf(run, 14, "2");
    ASSERT_NE(downloading, std::string::npos) << run.out;
    ASSERT_NE(ready, std::string::npos) << run.out;
    EXPECT_LT(downloading, ready);
    const size_t entered = IndexOf(run, 4, "0", ready);
    ASSERT_NE(entered, std::string::npos) << run.out;
    EXPECT_EQ(run.messages[entered].payload.value("Value", ""), kChapterGame);

    const std::vector<std::string> texts = PrintedTexts(run);
    // The journal's tiles show the chapters' names in lower case.
    const std::vector<std::string> chapters = {"training", "bridge", "forest", "golden circle", "kingdom"};
    for (size_t i = 0; i < chapters.size(); ++i) {
        SCOPED_TRACE(chapters[i]);
        ASSERT_LT(TextPosition(texts, chapters[i]), texts.size()) << run.out;
        if (i > 0) {
            EXPECT_LT(TextPosition(texts, chapters[i - 1]), TextPosition(texts, chapters[i]));
        }
    }

    const auto states = backend.Requests("GET", std::string("/games/") + kChapterGame + "/player-state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].Header("Authorization"), "Bearer loopback-player");
    EXPECT_FALSE(backend.Requests("GET", "/content/catalog.json").empty());
    EXPECT_FALSE(backend.Requests("GET", "/content/bundles/tumbra-data/chapter-73ea5d02-acb4-451e-b86b-a8cf83e3a3e3.json")
                     .empty());
    EXPECT_FALSE(backend.Requests("GET", "/content/bundles/tumbra-images/73ea5d02-acb4-451e-b86b-a8cf83e3a3e3.png")
                     .empty());
    for (const tools::RecordedRequest& r : backend.Requests()) EXPECT_NE(r.method, "POST") << r.path;
}

TEST_F(TumbraRoad, WithoutTheDataBundleTheContentFailureShowsAndTheGameNeverEnters) {
    const std::string scenario = tools::BackendScenarioFolder("tumbra-content-missing");
    // The road up to the loading screen, which reports the failure instead of the game's readiness.
    std::istringstream road(apptest::ReadText(RoadScript()));
    std::ofstream script(dir / "missing.txt");
    for (std::string line; std::getline(road, line);) {
        if (line.rfind("until-message 14 2", 0) == 0) {
            script << "until-message 14 3 60\nframes 60\nquit\n";
            break;
        }
        script << line << "\n";
    }
    script.close();
    HostRun run = Road(scenario, scenario, dir / "missing.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    bool reported = false;
    for (const apptest::HostMessage& m : run.messages) {
        if (m.type == 14 && m.Code() == "3")
            reported |= m.payload.value("DisplayError", "") == "Tumbra download failed...";
        EXPECT_FALSE(m.type == 4 && m.Code() == "0" && m.payload.value("Value", "") == kChapterGame) << run.out;
    }
    EXPECT_TRUE(reported) << run.out;
}

// Scenes changed straight from the chapter game to the selector and on to the runner: the
// chapter game's data manager goes with its scene, so the runner's debug console and states read
// the runner's own manager, never the one destroyed.
TEST_F(TumbraRoad, AfterDirectSceneChangesTheNextGameReadsItsOwnDataManager) {
    std::string road = apptest::ReadText(RoadScript());
    road = road.substr(0, road.find("texts TumbraSceneController")) +
           "open-scene GameSelector\n"
           "frames 100\n"
           "open-scene Dashvale\n"
           "frames 100\n"
           "console options\n"
           "quit\n";
    std::ofstream(dir / "scenes.txt") << road;
    HostRun run = Road(tools::DefaultBackendDataFolder(), tools::DefaultContentDataFolder(), dir / "scenes.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 6000 ? run.err.size() - 6000 : 0) << run.out;
    EXPECT_NE(IndexOf(run, 4, "0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"console\""), std::string::npos) << run.out;
}

TEST_F(TumbraRoad, TheJournalReportsALockedChapterAndTheCoinsButtonBeforeActing) {
    HostRun run = Road(tools::DefaultBackendDataFolder(), tools::DefaultContentDataFolder(),
                       RoadScript("tumbra-journal.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    // The first locked tile is Kingdom's: Golden Circle, before it, is open at its level 2 and
    // has not been won yet.
    const char* lockedChapter = "e249fc6c-d1c4-4c76-bc7c-b9a56d1021bd";
    std::vector<size_t> taps;
    for (size_t i = 0; i < run.messages.size(); ++i)
        if (run.messages[i].type == 6 && run.messages[i].payload.value("eventName", "") == "tappedButtonInTumbra")
            taps.push_back(i);
    ASSERT_EQ(taps.size(), 2u) << run.out;
    const nlohmann::json& play = run.messages[taps[0]].payload["properties"];
    const nlohmann::json& coins = run.messages[taps[1]].payload["properties"];
    EXPECT_EQ(play.value("screen", ""), "homepage");
    EXPECT_EQ(play.value("button", ""), "play");
    EXPECT_EQ(play.value("collectibleId", ""), lockedChapter);
    EXPECT_EQ(coins.value("screen", ""), "homepage");
    EXPECT_EQ(coins.value("button", ""), "coins");
    for (const nlohmann::json* event : {&play, &coins}) {
        EXPECT_EQ(event->value("gameId", ""), kChapterGame);
        EXPECT_FALSE(event->value("gameSessionId", "").empty());
    }
    EXPECT_EQ(play.value("gameSessionId", ""), coins.value("gameSessionId", ""));
    // The locked chapter opens nothing: the coins button's event is the next message, and the
    // host's coin shop follows it.
    EXPECT_EQ(taps[1], taps[0] + 1) << run.out;
    ASSERT_LT(taps[1] + 1, run.messages.size());
    EXPECT_EQ(run.messages[taps[1] + 1].type, 9);
    EXPECT_EQ(run.messages[taps[1] + 1].Code(), "2");

    const auto states = backend.Requests("GET", std::string("/games/") + kChapterGame + "/player-state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].Header("Authorization"), "Bearer loopback-player");
    for (const tools::RecordedRequest& r : backend.Requests()) {
        EXPECT_NE(r.method, "POST") << r.path;
        EXPECT_EQ(r.path.rfind("/marketplace/", 0), std::string::npos) << r.path;
    }
}
