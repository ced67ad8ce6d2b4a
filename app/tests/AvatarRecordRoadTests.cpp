// The avatar creator's record screen: opened by the host's navigation, and with AR
// (content/scripts/avatar-creator-ar.txt) on the AR stand-in: the placement on the floor the
// session finds, the drag tutorial and start, then one clip handed over to the host.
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

// The watched texts' changes, in output order.
std::vector<std::string> GuideTexts(const HostRun& run) {
    std::vector<std::string> out;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_discarded() && line.is_object() && line.contains("path"))
            out.push_back(line.value("text", ""));
    }
    return out;
}

}  // namespace

TEST(AvatarARRoad, TheAvatarIsPlacedOnTheFloorStartedAndRecorded) {
    tools::TestBackend backend;
    tools::AddBackendRoutes(backend, tools::BackendScenarioFolder("new-avatar-player"));
    const std::string content = tools::ServeGameContent(backend);
    const fs::path dir = apptest::FreshTestFolder("avatar-ar-road");
    const fs::path script = apptest::RoadScriptPath("avatar-creator-ar.txt");
    HostRun run = apptest::RunHost(dir, "--base-url " + backend.BaseUrl() + " --content-url " + content +
                                            " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    // The placement's guides in their order: scanning, the floor found, place, start.
    std::vector<std::string> guides = GuideTexts(run);
    const std::vector<std::string> wanted = {"Floor found", "Tap the floor to place the game",
                                             "Drag or pinch to adjust it, then start"};
    size_t at = 0;
    for (const std::string& text : guides)
        if (at < wanted.size() && text == wanted[at]) ++at;
    EXPECT_EQ(at, wanted.size()) << run.out;

    // After the save: the environment is viewed at the placement on the floor, the game started
    // after it, both in AR; the record tutorial has the AR pages only.
    const size_t saved = IndexOf(run, 9, "7");
    ASSERT_NE(saved, std::string::npos) << run.out;
    size_t viewed = std::string::npos, started = std::string::npos;
    for (size_t i = saved; i < run.messages.size(); ++i) {
        const apptest::HostMessage& m = run.messages[i];
        if (m.type != 6) continue;
        const std::string name = m.payload.value("eventName", "");
        if (name == "viewedEnvironment" && viewed == std::string::npos) viewed = i;
        if (name == "startedGame" && started == std::string::npos) started = i;
    }
    ASSERT_NE(viewed, std::string::npos) << run.out;
    ASSERT_NE(started, std::string::npos) << run.out;
    EXPECT_LT(viewed, started);
    const nlohmann::json environment = run.messages[viewed].payload["properties"];
    EXPECT_EQ(environment.value("planeDetected", false), true) << environment.dump();
    EXPECT_EQ(environment.value("arMode", false), true) << environment.dump();
    EXPECT_EQ(run.messages[started].payload["properties"].value("arMode", false), true);
    std::vector<std::string> pages;
    for (const nlohmann::json& page : apptest::Events(run, "spentTimeInAvatarTutorial"))
        if (page.value("screen", "") == "record") pages.push_back(page.value("PageIndex", ""));
    EXPECT_EQ(pages, (std::vector<std::string>{"0/1", "1/1", "1/1"})) << run.out;

    // The clip: an AR video, handed over under the host's names.
    const std::vector<nlohmann::json> videos = apptest::Events(run, "createdVideo");
    ASSERT_EQ(videos.size(), 1u) << run.out;
    EXPECT_EQ(videos[0].value("isAR", false), true);
    const size_t record = IndexOf(run, 1, "5");
    ASSERT_NE(record, std::string::npos) << run.out;
    EXPECT_EQ(run.messages[record].payload.value("isTandemo", true), false);
    EXPECT_EQ(run.messages[record].payload["tandemoRect"], nlohmann::json::array({0, 0, 0, 0}));
    EXPECT_TRUE(fs::exists(dir / "data" / "Recording_Final.mp4"));
    EXPECT_TRUE(fs::exists(dir / "data" / "Recording_Game.mp4"));
    EXPECT_FALSE(fs::exists(dir / "data" / "Recording_Avatar.mp4"));
    fs::remove_all(dir);
}

// The host's navigation to the record screen opens it directly for a returning player: the
// creator is never entered, the skip reads "exit", and the back button is hidden.
TEST(AvatarRecordRoad, TheHostsNavigationOpensTheRecordScreen) {
    tools::TestBackend backend;
    tools::AddBackendRoutes(backend);
    const std::string content = tools::ServeGameContent(backend);
    const fs::path dir = apptest::FreshTestFolder("avatar-record-road");
    std::ofstream(dir / "script.txt")
        << "until-message 7 0\n"
           "call NativeEventManager SetLogin {\"userName\":\"player\",\"authToken\":\"loopback-player\"}\n"
           "send-app-data\n"
           "until-message 7 2 60\n"
           "call NativeEventManager NavigateTo {\"command\":\"AvatarGame\",\"avatarScreen\":\"AvatarRecorder\"}\n"
           "until-message 14 2 60\n"
           "call NativeEventManager LoadingGameFinished PopupNext\n"
           "until-tappable AvatarCreatorCanvas/AvatarRecordUI/RecordPanel/ButtonSkip 60\n"
           "texts AvatarCreatorCanvas/AvatarRecordUI/RecordPanel\n"
           "quit\n";
    HostRun run = apptest::RunHost(dir, "--base-url " + backend.BaseUrl() + " --content-url " + content +
                                            " --script " + (dir / "script.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_NE(IndexOf(run, 5, "f3d53254-6711-4352-8c83-bdb9ba5f77a2"), std::string::npos) << run.out;
    const std::vector<std::string> texts = apptest::PrintedTexts(run);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "exit"), texts.end()) << run.out;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "back"), texts.end()) << run.out;
    fs::remove_all(dir);
}
