// The runner's roads against the loopback backend: a new player's (content/scripts/dashvale.txt,
// the new-runner-player scenario: the free tokens, one guided run, its transaction, the summary and
// the homepage) and the standing returning player's (content/scripts/dashvale-returning.txt: the
// homepage's journal, a run started from it, its transaction and the summary).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/HostProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace dashvaleroad {
namespace fs = std::filesystem;

using apptest::Events;
using apptest::HostRun;

const std::string kRunnerId = "7deec36f-b826-40e7-a258-45e3171987d8";
const std::string kThemeId = "94feb90f-d06b-4d21-8072-214587506cb6";

class RunnerRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    std::string contentHost;
    fs::path dir;

    explicit RunnerRoad(std::string dataFolder) : _dataFolder(std::move(dataFolder)) {}
    void SetUp() override {
        dir = apptest::FreshTestFolder("dashvale-road");
        tools::AddBackendRoutes(backend, _dataFolder);
        contentHost = tools::ServeGameContent(backend);
    }
    void TearDown() override { fs::remove_all(dir); }

    HostRun Road(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, dir / "script.txt");
    }

private:
    std::string _dataFolder;
};

class DashvaleRoad : public RunnerRoad {
protected:
    DashvaleRoad() : RunnerRoad(tools::BackendScenarioFolder("new-runner-player")) {}
    static std::string Script() { return apptest::ReadScript("content/scripts/dashvale.txt"); }
};

// The standing loopback player, a returning user of the runner.
class ReturningRunnerRoad : public RunnerRoad {
protected:
    ReturningRunnerRoad() : RunnerRoad(tools::DefaultBackendDataFolder()) {}
    static std::string Script() { return apptest::ReadScript("content/scripts/dashvale-returning.txt"); }
};

// The texts printed by `texts` lines whose path contains `part`.
std::vector<std::string> PrintedTexts(const HostRun& run, const std::string& part) {
    std::vector<std::string> texts;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !line.contains("texts")) continue;
        for (const auto& t : line["texts"])
            if (t.value("path", "").find(part) != std::string::npos) texts.push_back(t.value("text", ""));
    }
    return texts;
}

// The texts of the first `texts` line that printed a path containing `part`.
std::vector<std::string> FirstPrintedTexts(const HostRun& run, const std::string& part) {
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !line.contains("texts")) continue;
        std::vector<std::string> texts;
        for (const auto& t : line["texts"])
            if (t.value("path", "").find(part) != std::string::npos) texts.push_back(t.value("text", ""));
        if (!texts.empty()) return texts;
    }
    return {};
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The one collectible transaction of a run on the harbour theme, with the player's token, as the
// summary shows it (its metres and points); an empty object when there is not exactly one.
nlohmann::json ExpectOneRunTransaction(tools::TestBackend& backend, const HostRun& run) {
    const auto collectibles = backend.Requests("POST", "/collectible-transactions");
    EXPECT_EQ(collectibles.size(), 1u) << run.out;
    if (collectibles.size() != 1) return nlohmann::json::object();
    EXPECT_EQ(collectibles[0].Header("Authorization"), "Bearer loopback-player");
    auto record = nlohmann::json::parse(collectibles[0].body, nullptr, false);
    EXPECT_TRUE(record.is_object()) << collectibles[0].body;
    if (!record.is_object()) return nlohmann::json::object();
    EXPECT_EQ(record.value("game_id", ""), kRunnerId);
    EXPECT_EQ(record["collectibles_received"], nlohmann::json({{kThemeId, 1}}));
    EXPECT_EQ(record["spendables_spent"], nlohmann::json::object());
    EXPECT_TRUE(!record.contains("challenge_id") || record["challenge_id"].is_null()) << collectibles[0].body;
    // A run reports itself as played to its end, however it was left.
    EXPECT_FALSE(record.value("game_interrupted", true)) << collectibles[0].body;
    const std::vector<std::string> summary = PrintedTexts(run, "GameSummaryUIDashvale");
    EXPECT_TRUE(Contains(summary, "Well Done!")) << run.out;
    EXPECT_TRUE(Contains(summary, std::to_string(record.value("meters", -1)) + " meters run")) << run.out;
    EXPECT_TRUE(Contains(summary, "+" + std::to_string(record.value("points", -1)))) << run.out;
    return record;
}

TEST_F(DashvaleRoad, ANewPlayerGetsTheFreeTokensRunsOnceAndLandsOnTheHomepage) {
    HostRun run = Road(Script());
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0) << run.out;

    const size_t status = apptest::IndexOf(run, 4, "0");
    bool runnerStarted = false;
    for (size_t i = status; i != std::string::npos; i = apptest::IndexOf(run, 4, "0", i + 1))
        runnerStarted = runnerStarted || run.messages[i].payload.value("Value", "") == kRunnerId;
    EXPECT_TRUE(runnerStarted) << run.out;
    bool started = false, backHome = false;
    for (const auto& tapped : Events(run, "tappedButtonInRunner")) {
        started = started || (tapped.value("button", "") == "start" && tapped.value("themeId", "") == kThemeId);
        backHome = backHome || (tapped.value("button", "") == "backHome" && tapped.value("screen", "") == "gameOverPrompt");
    }
    EXPECT_TRUE(started) << run.out;
    EXPECT_TRUE(backHome) << run.out;
    bool onTrack = false;
    for (const auto& spent : Events(run, "spentTimeInGame")) onTrack = onTrack || spent.value("screen", "") == "track";
    EXPECT_TRUE(onTrack);

    // The player's state, once, with the player's token.
    const auto state = backend.Requests("GET", "/games/" + kRunnerId + "/player-state");
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(state[0].Header("Authorization"), "Bearer loopback-player");

    // One free-tokens transaction with every power-up's gift-box amount.
    const auto spendables = backend.Requests("POST", "/spendable-transactions");
    ASSERT_EQ(spendables.size(), 1u);
    EXPECT_EQ(spendables[0].Header("Authorization"), "Bearer loopback-player");
    auto tokens = nlohmann::json::parse(spendables[0].body, nullptr, false);
    ASSERT_TRUE(tokens.is_object()) << spendables[0].body;
    EXPECT_EQ(tokens.value("collection_type", ""), "free_tokens");
    EXPECT_EQ(tokens.value("game_id", ""), kRunnerId);
    EXPECT_EQ(tokens["spendables_received"],
              nlohmann::json({{"48d36733-3cdd-4def-8553-de16b02b7886", 10}, {"3640c71e-0f39-4467-aa46-061933ad2751", 10}}));

    // One collectible transaction with the run's figures, as the summary shows them.
    ExpectOneRunTransaction(backend, run);

    // The homepage's journal lists both themes, in lower case.
    const std::vector<std::string> journal = PrintedTexts(run, "HomepageUI/Tiles");
    EXPECT_TRUE(Contains(journal, "harbour run")) << run.out;
    EXPECT_TRUE(Contains(journal, "canyon run")) << run.out;

    // The content host served the runner's bundles and the avatar's.
    bool runnerBundle = false, avatarBundle = false;
    for (const tools::RecordedRequest& r : backend.Requests()) {
        runnerBundle = runnerBundle || r.path.rfind("/content/bundles/dashvale-runner/", 0) == 0;
        avatarBundle = avatarBundle || r.path.rfind("/content/bundles/avatar-", 0) == 0;
    }
    EXPECT_TRUE(runnerBundle);
    EXPECT_TRUE(avatarBundle);

    // The guided run is done for this game and player.
    const std::string prefs = apptest::ReadText(dir / "data" / "prefs.json");
    auto saved = nlohmann::json::parse(prefs, nullptr, false);
    ASSERT_TRUE(saved.is_object() && saved.contains("int")) << prefs;
    EXPECT_EQ(saved["int"].value(kRunnerId + "_player_dvltutorial_tracksequence", 0), 1) << prefs;
}

// The standing player starts on the homepage: its journal shows the themes at once (before any
// run updated the player's data), a theme's tile starts a run, and the run ends in one
// collectible transaction with its metres and points, as the summary shows them.
TEST_F(ReturningRunnerRoad, AReturningPlayerStartsARunFromTheJournalAndItsTransactionCarriesTheRun) {
    HostRun run = Road(Script());
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0) << run.out;

    const std::vector<std::string> journal = FirstPrintedTexts(run, "HomepageUI/Tiles");
    EXPECT_TRUE(Contains(journal, "harbour run")) << run.out;
    EXPECT_TRUE(Contains(journal, "canyon run")) << run.out;

    bool played = false, started = false, backHome = false;
    for (const auto& tapped : Events(run, "tappedButtonInRunner")) {
        const std::string button = tapped.value("button", "");
        played = played || (button == "play" && tapped.value("screen", "") == "homepage" &&
                             tapped.value("themeId", "") == kThemeId);
        started = started || (button == "start" && tapped.value("themeId", "") == kThemeId);
        backHome = backHome || (button == "backHome" && tapped.value("screen", "") == "gameOverPrompt");
    }
    EXPECT_TRUE(played) << run.out;
    EXPECT_TRUE(started) << run.out;
    EXPECT_TRUE(backHome) << run.out;

    // A returning player gets no free tokens.
    EXPECT_TRUE(backend.Requests("POST", "/spendable-transactions").empty());
    const nlohmann::json record = ExpectOneRunTransaction(backend, run);
    EXPECT_GT(record.value("meters", 0), 0) << record.dump();
}

// Where the runner's blue stands in a screenshot the road wrote: the share of the screen's pixels
// it covers and the mean x of those pixels as a fraction of the width (-1 without the file).
struct PlayerOnScreen {
    double share = 0;
    double x = -1;
};

PlayerOnScreen FindPlayer(const fs::path& shot) {
    const std::string bytes = apptest::ReadText(shot);
    engine::Engine e(engine::test::QuietOptions());
    std::shared_ptr<engine::Texture2D> screen =
        engine::DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    PlayerOnScreen found;
    if (!screen) return found;
    const std::vector<engine::Color32> pixels = screen->GetPixels32();
    size_t count = 0;
    double sumX = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const engine::Color32& p = pixels[i];
        // A saturated deep blue: neither the sky (light) nor the buttons (greener).
        if (p.b > 150 && p.r < 100 && p.g < 110) {
            ++count;
            sumX += static_cast<double>(i % static_cast<size_t>(screen->Width()));
        }
    }
    found.share = static_cast<double>(count) / static_cast<double>(pixels.size());
    if (count > 0) found.x = sumX / static_cast<double>(count) / screen->Width();
    return found;
}

// Mid-run the world is drawn beneath the display: the player stands on the track in the middle
// lane at the first guided step, and after the guided left swipe it stands on the left of the
// screen (a left swipe raises the lane).
TEST_F(ReturningRunnerRoad, TheRunIsDrawnAndALeftSwipeMovesThePlayerToTheLeftOfTheScreen) {
    HostRun run = Road(Script());
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0) << run.out;
    const PlayerOnScreen middle = FindPlayer(dir / "build" / "screens" / "dashvale-run.png");
    const PlayerOnScreen left = FindPlayer(dir / "build" / "screens" / "dashvale-run-left-lane.png");
    // The player's model is a good part of the screen, not a stray pixel.
    EXPECT_GT(middle.share, 0.01);
    EXPECT_GT(left.share, 0.01);
    EXPECT_NEAR(middle.x, 0.5, 0.05);
    EXPECT_LT(left.x, 0.35);
}

// The app goes to the background mid-run and comes back: the run goes on where it was and still
// ends in its transaction and summary, with the metres run before and after the pause.
TEST_F(ReturningRunnerRoad, AnAppPauseMidRunKeepsTheRunAndItsTransaction) {
    std::string script = Script();
    const std::string lastStep = "touch 540 960\n";
    const size_t at = script.find(lastStep);
    ASSERT_NE(at, std::string::npos);
    script.insert(at + lastStep.size(),
                  "frames 60\ntexts DashvaleSceneController/DashvaleCanvas/DashvaleHUD/Meters\npause\nframes 30\n"
                  "resume\n");
    HostRun run = Road(script);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0) << run.out;

    const std::vector<std::string> before = FirstPrintedTexts(run, "DashvaleHUD/Meters");
    ASSERT_EQ(before.size(), 1u) << run.out;
    const int metersBefore = std::atoi(before[0].c_str());
    EXPECT_GT(metersBefore, 0) << before[0];

    // The run ran on after the pause and reports itself as any other run.
    const nlohmann::json record = ExpectOneRunTransaction(backend, run);
    EXPECT_GT(record.value("meters", 0), metersBefore) << record.dump();
}

// A `seconds` line while a guided step holds the game's clock at a time scale of 0 cannot pass
// that much game time: it fails with the reason instead of never ending.
TEST_F(DashvaleRoad, ASecondsLineDuringAGuidedStepFailsInsteadOfWaitingForever) {
    std::string script = Script();
    script = script.substr(0, script.find("swipe up")) + "seconds 5\nquit\n";
    HostRun run = Road(script);
    EXPECT_EQ(run.exitCode, 1) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    EXPECT_NE(run.err.find("seconds: the game's time stood still (time scale 0) for 30 s of frames; 0 of 5 s passed"),
              std::string::npos)
        << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
}

// A guest (empty token) plays the preview: the selector's first-visit tutorial is skipped first
// (its overlay holds the pointer until then), no game request is sent, and the display's log-in
// button asks the host for the log-in.
TEST_F(DashvaleRoad, AGuestPlaysThePreviewWithoutGameRequestsAndIsOfferedTheLogIn) {
    HostRun run = Road(R"(until-message 7 0
call NativeEventManager SetLogin {"userName":"","authToken":""}
send-app-data
until-message 7 2 60
seconds 2
tap GameSelectorSceneController/PointedRenderer/ButtonSkip
seconds 1
drag 540 400 540 1300 20
frames 30
tap GameSelectorSceneController/GameSelectorUI/ScrollView/Viewport/Content/GameSelectorGameTileUI_GAMESELECTOR_DASHVALE_TITLE/PlayGameButton
until-message 14 2 60
call NativeEventManager LoadingGameFinished PopupNext
until-message 6 startedGame 60
frames 30
tap DashvaleSceneController/DashvaleCanvas/DashvaleHUD/LogInButton
frames 10
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0) << run.out;

    const size_t started = apptest::IndexOf(run, 4, "0");
    size_t runnerAt = std::string::npos;
    for (size_t i = started; i != std::string::npos; i = apptest::IndexOf(run, 4, "0", i + 1))
        if (run.messages[i].payload.value("Value", "") == kRunnerId) runnerAt = i;
    ASSERT_NE(runnerAt, std::string::npos) << run.out;
    const size_t logIn = apptest::IndexOf(run, 9, "1", runnerAt);
    ASSERT_NE(logIn, std::string::npos) << run.out;
    EXPECT_EQ(run.messages[logIn].payload.value("Value", "-"), "");

    // Nothing of the game's goes to the backend: no player state, no transaction, no token.
    for (const tools::RecordedRequest& r : backend.Requests()) {
        SCOPED_TRACE(r.method + " " + r.path);
        EXPECT_EQ(r.path.rfind("/games/", 0), std::string::npos);
        EXPECT_EQ(r.path.find("-transactions"), std::string::npos);
        EXPECT_EQ(r.Header("Authorization"), "");
    }
}

}  // namespace dashvaleroad
