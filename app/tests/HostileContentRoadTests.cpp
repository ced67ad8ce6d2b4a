// Hostile numbers in the games' content and in the loopback backend's answers, played through the
// games' roads: each is refused with an error that names it, its item is left out, and nothing of
// it is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/ChapterGameIds.h"
#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace hostilecontent {
namespace fs = std::filesystem;

using apptest::HostRun;
using Json = nlohmann::ordered_json;

using namespace apptest::chapterids;
const std::string kMagnet = "48d36733-3cdd-4def-8553-de16b02b7886";
const std::string kSpeed = "3640c71e-0f39-4467-aa46-061933ad2751";

// The roads against a copy of the standing answers (and a scenario's files over it) that a test
// edits, and the standing content with single files answered otherwise.
class HostileContent : public ::testing::Test {
protected:
    tools::TestBackend backend;
    fs::path dir = apptest::FreshTestFolder("hostile-content");
    fs::path answers = dir / "backend-data";

    void SetUp() override { fs::copy(tools::DefaultBackendDataFolder(), answers, fs::copy_options::recursive); }
    void TearDown() override { fs::remove_all(dir); }

    // A scenario's files over the copy.
    void Scenario(const std::string& name) {
        fs::copy(tools::BackendScenarioFolder(name), answers,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    Json Answer(const std::string& file) const { return Json::parse(apptest::ReadText(answers / file)); }
    void SetAnswer(const std::string& file, const Json& json) const { std::ofstream(answers / file) << json.dump(1); }
    // The content file (under tools/content-data) answered with `edit` applied to it.
    void EditContent(const std::string& file, const std::function<void(Json&)>& edit) {
        Json json = Json::parse(apptest::ReadText(fs::path(tools::DefaultContentDataFolder()) / file));
        edit(json);
        tools::TestResponse response;
        response.body = json.dump(1);
        backend.Respond("GET", "/content/" + file, response);
    }
    HostRun Road(const std::string& script) {
        tools::AddBackendRoutes(backend, answers.string());
        const std::string contentHost = tools::ServeGameContent(backend);
        std::ofstream(dir / "script.txt") << script;
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, dir / "script.txt");
    }
    // The road script of the checkout up to (not including) the first line that starts with
    // `stop`, then `tail`.
    static std::string RoadUntil(const std::string& road, const std::string& stop, const std::string& tail) {
        std::istringstream lines(apptest::ReadScript("content/scripts/" + road));
        std::string script;
        for (std::string line; std::getline(lines, line) && line.rfind(stop, 0) != 0;) script += line + "\n";
        return script + tail;
    }
};

std::string Tail(const std::string& text) { return text.substr(text.size() > 6000 ? text.size() - 6000 : 0); }

}  // namespace hostilecontent

using namespace hostilecontent;

// The chapter game with the backend's requirements of two chapters out of range, a negative count
// and a chapter level above the ladder in the player's state, and a spendable whose gift box would
// take ten away: the game opens with what is sound and logs each refusal.
TEST_F(HostileContent, TheChapterGameLeavesOutWhatItsAnswersAndContentGetWrong) {
    Json appData = Answer("app-data.json");
    for (Json& entry : appData["client_games"]) {
        if (entry["game"]["id"] != kChapterGame) continue;
        for (Json& chapter : entry["game"]["collectibles"]) {
            if (chapter["id"] == kGoldenCircle) chapter["spendables_required"] = {{kFireball, -5}};
            if (chapter["id"] == kKingdom) chapter["spendables_required"] = {{kFireball, 2147483647}};
        }
    }
    SetAnswer("app-data.json", appData);
    Json state = Answer("player-state-" + kChapterGame + ".json");
    state["spendables"][kFireball] = -3;
    state["experience"]["chapters"][kBridge]["level"] = 9;
    SetAnswer("player-state-" + kChapterGame + ".json", state);
    const std::string giftBoxed = "4add3a2f-793d-4135-9216-d3c093af9e25";
    EditContent("bundles/tumbra-data/spendable-" + giftBoxed + ".json", [](Json& j) { j["GiftBoxAmount"] = -10; });

    HostRun run = Road(apptest::ReadScript("content/scripts/tumbra-open.txt"));
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err) << run.out;

    for (const std::string& error :
         {"GameDataManager: the collectible " + kGoldenCircle + " is left out: the backend's spendables_required of " +
              kFireball + " is -5, outside 0 to 999.",
          "GameDataManager: the collectible " + kKingdom + " is left out: the backend's spendables_required of " +
              kFireball + " is 2147483647, outside 0 to 999.",
          "GameDataManager: the spendable " + giftBoxed + " is left out: GiftBoxAmount is -10, outside 0 to 999.",
          "UserGameDataManager: the player state's spendable " + kFireball +
              " has a count of -3; the entry is left out.",
          "TumbraUserGameDataManager: the player state's chapter " + kBridge +
              " is at level 9, outside the ladder's 0 to 3; its experience is left out."})
        EXPECT_NE(run.err.find(error), std::string::npos) << error << "\n" << Tail(run.err);

    // The homepage shows the chapters left; the refused two are not among them.
    const std::vector<std::string> texts = apptest::PrintedTexts(run);
    auto shown = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(shown("training")) << run.out;
    EXPECT_TRUE(shown("bridge")) << run.out;
    EXPECT_FALSE(shown("golden circle")) << run.out;
    EXPECT_FALSE(shown("kingdom")) << run.out;
}

// The runner with a power-up whose gift box would grant 2147483647 and a levels group whose speed
// grows without end: the free tokens leave the power-up out, and the run does not start.
TEST_F(HostileContent, TheRunnerSendsNoEndlessGrantAndStartsNoEndlessRun) {
    Scenario("new-runner-player");
    EditContent("bundles/dashvale-runner/powerup-" + kMagnet + ".json", [](Json& j) { j["GiftBoxAmount"] = 2147483647; });
    EditContent("bundles/dashvale-runner/gameplay-data.json",
                [](Json& j) { j["LevelsGroups"][0]["SpeedIncrementPerLevel"] = 1e300; });
    // The road to where its start button would be tapped, then a while for a run: a run refused at
    // its set-up never shows the button.
    HostRun run = Road(RoadUntil("dashvale.txt",
                                 "until-tappable DashvaleSceneController/DashvaleCanvas/DashvaleHUD/StartButton",
                                 "frames 300\nquit\n"));
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err) << run.out;

    EXPECT_NE(run.err.find("GameDataManager: the spendable " + kMagnet +
                           " is left out: GiftBoxAmount is 2147483647, outside 0 to 999."),
              std::string::npos)
        << Tail(run.err);
    const auto tokens = backend.Requests("POST", "/spendable-transactions");
    ASSERT_EQ(tokens.size(), 1u);
    const Json record = Json::parse(tokens[0].body, nullptr, false);
    EXPECT_EQ(record["spendables_received"], Json({{kSpeed, 10}})) << tokens[0].body;

    EXPECT_NE(run.err.find("DashvaleGameController.Init: a levels group with a SpeedIncrementPerLevel outside 0 to "
                           "0.5; the run cannot start"),
              std::string::npos)
        << Tail(run.err);
    for (const nlohmann::json& tapped : apptest::Events(run, "tappedButtonInRunner"))
        EXPECT_NE(tapped.value("button", ""), "start") << run.out;
}
