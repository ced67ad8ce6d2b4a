// The legacy map game's road (content/scripts/legacy-map.txt) on the tests' legacy game against the
// loopback backend, and the guest's way to the maps.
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

namespace legacyroad {
namespace {
namespace fs = std::filesystem;

using apptest::HostRun;

const std::string kTestGameId = "7e0f3c52-legacy-test-game";

class LegacyRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    std::string contentHost;
    fs::path dir;

    void SetUp() override {
        dir = apptest::FreshTestFolder("legacy-road");
        tools::AddBackendRoutes(backend, tools::DefaultBackendDataFolder());
        contentHost = tools::ServeGameContent(backend);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Script() { return apptest::ReadScript("content/scripts/legacy-map.txt"); }
    HostRun Road(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, dir / "script.txt");
    }
    std::string Tail(const HostRun& run) const {
        return run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0) + run.out;
    }
};

// Every `texts` line's texts by path, in the order printed.
std::vector<std::vector<std::pair<std::string, std::string>>> PrintedTextLines(const HostRun& run) {
    std::vector<std::vector<std::pair<std::string, std::string>>> out;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !line.contains("texts")) continue;
        auto& printed = out.emplace_back();
        for (const auto& t : line["texts"]) printed.emplace_back(t.value("path", ""), t.value("text", ""));
    }
    return out;
}

// The first message of `type` with `code` at or after `from` that carries no "Value" (the legacy
// messages), npos for none.
size_t LegacyIndex(const HostRun& run, int type, const std::string& code, size_t from = 0) {
    for (size_t i = from; i < run.messages.size(); ++i)
        if (run.messages[i].type == type && run.messages[i].Code() == code && !run.messages[i].payload.contains("Value"))
            return i;
    return std::string::npos;
}

// The first analytics event `name` at or after `from`, npos for none.
size_t EventIndex(const HostRun& run, const std::string& name, size_t from = 0) {
    for (size_t i = from; i < run.messages.size(); ++i)
        if (run.messages[i].type == 6 && run.messages[i].payload.value("eventName", "") == name) return i;
    return std::string::npos;
}

TEST_F(LegacyRoad, TheTestGameRunsFromTheSpawnThroughTheMapAndAGameToTheExitPrompt) {
    HostRun run = Road(Script());
    ASSERT_EQ(run.exitCode, 0) << Tail(run);
    // The map shows the player's pin and the pindrops.
    apptest::ExpectPlayDrawn(run, dir, Script());

    // The bridge's start after the scene opened (the app's own first "0" comes at boot), the
    // spawn with the test game's id, the game's loaded message.
    const size_t ready = apptest::IndexOf(run, 7, "2");
    const size_t bridge = apptest::IndexOf(run, 7, "0", ready);
    const size_t spawned = apptest::IndexOf(run, 5, kTestGameId, bridge);
    const size_t loaded = apptest::IndexOf(run, 7, "1", spawned);
    ASSERT_NE(bridge, std::string::npos) << run.out;
    ASSERT_NE(spawned, std::string::npos) << run.out;
    ASSERT_NE(loaded, std::string::npos) << run.out;

    // The map tutorials end once, after the driving warning, before the game.
    const auto tutorials = apptest::Events(run, "completedMapTutorials");
    ASSERT_EQ(tutorials.size(), 1u) << run.out;
    EXPECT_EQ(tutorials[0].value("gameId", ""), kTestGameId);
    const size_t tutorialsAt = EventIndex(run, "completedMapTutorials", loaded);
    ASSERT_NE(tutorialsAt, std::string::npos) << run.out;

    // One game: "0" then "1", after the tutorials.
    const size_t started = LegacyIndex(run, 4, "0", tutorialsAt);
    const size_t stopped = LegacyIndex(run, 4, "1", started);
    ASSERT_NE(started, std::string::npos) << run.out;
    ASSERT_NE(stopped, std::string::npos) << run.out;
    EXPECT_EQ(LegacyIndex(run, 4, "0", started + 1), std::string::npos) << run.out;

    // The map view's display, then the exit prompt of a signed-in player in the camera view.
    const auto printed = PrintedTextLines(run);
    ASSERT_GE(printed.size(), 2u) << run.out;
    bool recenter = false, rightBarButtons = false;
    for (const auto& [path, text] : printed.front()) {
        recenter = recenter || (path.find("CenterMapButton") != std::string::npos && text == "recenter");
        rightBarButtons = rightBarButtons || path.find("RightBarPanel/RightBar/ButtonsMask/Buttons/") != std::string::npos;
    }
    EXPECT_TRUE(recenter) << run.out;
    EXPECT_TRUE(rightBarButtons) << "the right bar shows its buttons: " << run.out;
    std::vector<std::string> prompt;
    for (const auto& [path, text] : printed.back()) prompt.push_back(text);
    EXPECT_EQ(prompt, (std::vector<std::string>{"are you sure you want to exit to the homepage?", "Yes", "No"}))
        << run.out;

    // The stop's one collectible transaction, with the player's token and the test game's id.
    const auto collectibles = backend.Requests("POST", "/collectible-transactions");
    ASSERT_EQ(collectibles.size(), 1u);
    EXPECT_EQ(collectibles[0].Header("Authorization"), "Bearer loopback-player");
    auto body = nlohmann::json::parse(collectibles[0].body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << collectibles[0].body;
    EXPECT_EQ(body.value("game_id", ""), kTestGameId) << collectibles[0].body;
    // The tutorials' keys of the game type and the player, written with the empty text.
    const std::string prefs = apptest::ReadText(dir / "data" / "prefs.json");
    auto saved = nlohmann::json::parse(prefs, nullptr, false);
    ASSERT_TRUE(saved.is_object() && saved.contains("string")) << prefs;
    for (const char* key : {"PuzzlesGame_player_MarketTutorial", "PuzzlesGame_player_PindropTutorial",
                            "PuzzlesGame_player_JournalTutorial"}) {
        ASSERT_TRUE(saved["string"].contains(key)) << key << " " << prefs;
        EXPECT_EQ(saved["string"][key], "") << key;
    }

    // This road never opens the market: nothing asks for it.
    for (const tools::RecordedRequest& r : backend.Requests())
        EXPECT_NE(r.path.rfind("/marketplace/", 0), 0u) << r.method << " " << r.path;
}

// A guest's request for the maps ends the legacy scene: the spawned game goes, no game starts and
// nothing reaches the backend for it.
TEST_F(LegacyRoad, AGuestsMapRequestCleansTheLegacySceneUp) {
    HostRun run = Road(R"(until-message 7 0
send-app-data
until-message 7 2 60
open-scene Nira Legacy
until-message 7 0 30
call SwiftEventManager Spawn {"command":"PuzzlesGame"}
until-tappable WarningPanels/SafeAwareLocation/ButtonOk 30
tap WarningPanels/SafeAwareLocation/ButtonOk
until-message 7 1 60
call SwiftEventManager ShowMapsView
# A guest's request ends the scene: nothing reports that, so a second is given for it.
seconds 1
texts LegacyCanvas
quit
)");
    ASSERT_EQ(run.exitCode, 0) << Tail(run);
    const size_t spawned = apptest::IndexOf(run, 5, kTestGameId);
    ASSERT_NE(spawned, std::string::npos) << run.out;
    for (size_t i = spawned; i < run.messages.size(); ++i) EXPECT_NE(run.messages[i].type, 4) << run.out;
    const auto printed = PrintedTextLines(run);
    ASSERT_EQ(printed.size(), 1u) << run.out;
    for (const auto& [path, text] : printed[0])
        EXPECT_EQ(path.find("LegacyTestGame"), std::string::npos) << path;
    EXPECT_TRUE(backend.Requests("POST", "/collectible-transactions").empty());
}

// The names of the map data's roads.
std::vector<std::string> MapRoadNames() {
    const std::string text = apptest::ReadText(fs::path(std::getenv("GAMELAYER_SOURCE_DIR")) / "tools/map-data/map.json");
    auto data = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> names;
    if (data.is_object() && data.contains("roads"))
        for (const auto& road : data["roads"]) names.push_back(road.value("name", ""));
    return names;
}

// The titles of the standing market's singles, in their order.
std::vector<std::string> MarketSingleTitles() {
    const std::string text =
        apptest::ReadText(fs::path(std::getenv("GAMELAYER_SOURCE_DIR")) / "tools/backend-data/marketplace.json");
    auto data = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> titles;
    if (data.is_object() && data.contains("singles"))
        for (const auto& single : data["singles"]) titles.push_back(single.value("title", ""));
    return titles;
}

// The market road (content/scripts/legacy-market.txt): the street map's road labels, a touch on the
// test game's pindrop starting a game, then the right bar's market and its singles cart.
TEST_F(LegacyRoad, TheMarketRoadShowsTheMapsRoadsStartsAGameFromItsPindropAndOpensTheMarket) {
    HostRun run = Road(apptest::ReadScript("content/scripts/legacy-market.txt"));
    ASSERT_EQ(run.exitCode, 0) << Tail(run);

    // Road labels, every one a road of the map data, and more than a few of them.
    const auto printed = PrintedTextLines(run);
    ASSERT_FALSE(printed.empty()) << run.out;
    const std::vector<std::string> roads = MapRoadNames();
    int labels = 0;
    for (const auto& [path, text] : printed.front()) {
        if (path.find("/RoadLabels/Label - ") == std::string::npos) continue;
        ++labels;
        EXPECT_NE(std::find(roads.begin(), roads.end(), text), roads.end()) << text;
    }
    EXPECT_GE(labels, 5) << run.out;

    // The touch on the pindrop starts the game ("0"), the stop button stops it ("1").
    const size_t tutorials = EventIndex(run, "completedMapTutorials");
    ASSERT_NE(tutorials, std::string::npos) << run.out;
    const size_t started = LegacyIndex(run, 4, "0", tutorials);
    ASSERT_NE(started, std::string::npos) << run.out;
    EXPECT_NE(LegacyIndex(run, 4, "1", started), std::string::npos) << run.out;

    // One market request for the test game, with the player's token.
    const auto markets = backend.Requests("GET", "/marketplace/" + kTestGameId);
    ASSERT_EQ(markets.size(), 1u);
    EXPECT_EQ(markets[0].Header("Authorization"), "Bearer loopback-player");
    size_t marketRequests = 0;
    for (const tools::RecordedRequest& r : backend.Requests()) marketRequests += r.path.rfind("/marketplace/", 0) == 0;
    EXPECT_EQ(marketRequests, 1u);
    EXPECT_NE(run.err.find("Couldn't parse Date:"), std::string::npos) << Tail(run);

    // The market: two specials (one a long way off, its whole days dropped; one whose date is
    // unreadable), three packs; the singles cart with its three rows; the market's back from the
    // cart and then the device back report their back-outs, and the exit button comes back.
    ASSERT_GE(printed.size(), 4u) << run.out;
    const auto& market = printed[printed.size() - 3];
    std::vector<std::string> specials, packs, countdowns;
    for (const auto& [path, text] : market) {
        if (path.find("/Specials/Content/") != std::string::npos && path.ends_with("/Title")) specials.push_back(text);
        if (path.find("/Specials/Content/") != std::string::npos && path.ends_with("/Countdown"))
            countdowns.push_back(text);
        if (path.find("/Packs/Content/") != std::string::npos && path.ends_with("/Name")) packs.push_back(text);
    }
    EXPECT_EQ(specials.size(), 2u) << run.out;
    EXPECT_EQ(packs.size(), 3u) << run.out;
    ASSERT_EQ(countdowns.size(), 2u) << run.out;
    for (const std::string& c : countdowns) EXPECT_EQ(c.size(), 8u) << c << ": hours below a day";
    const size_t entered = EventIndex(run, "enteredMarketPlace", started);
    ASSERT_NE(entered, std::string::npos) << run.out;
    std::vector<std::string> singles;
    for (const auto& [path, text] : printed[printed.size() - 2])
        if (path.find("/SingleMarketPanel/Content/SingleItem/") != std::string::npos && path.ends_with("/Name"))
            singles.push_back(text);
    EXPECT_EQ(singles, MarketSingleTitles()) << run.out;
    EXPECT_EQ(singles.size(), 3u) << run.out;
    const size_t fromCart = EventIndex(run, "cancelledMarketPlaceTransaction", entered);
    ASSERT_NE(fromCart, std::string::npos) << run.out;
    EXPECT_EQ(run.messages[fromCart].payload["properties"].value("screen", ""), "singleMarket");
    const size_t cancelled = EventIndex(run, "cancelledMarketPlaceTransaction", fromCart + 1);
    ASSERT_NE(cancelled, std::string::npos) << run.out;
    EXPECT_EQ(run.messages[cancelled].payload["properties"].value("screen", ""), "mainMarket");
    EXPECT_EQ(printed.back(), (std::vector<std::pair<std::string, std::string>>{
                                  {"LegacyCanvas/GameRoot/LegacyTestGame/ExitButton/Text", "exit"}}));
}

// The market route failing: the fixed English error, the spinner down, no cards.
TEST_F(LegacyRoad, AFailingMarketShowsItsErrorWithoutCards) {
    backend.SetFault("GET", "^/marketplace/.*", tools::Fault::Status(500));
    std::string script = apptest::ReadScript("content/scripts/legacy-market.txt");
    // No cards to wait for: the error's message box comes instead.
    const std::string cards =
        "until-tappable LegacyCanvas/GameRoot/LegacyTestGame/MarketPanel/Packs/Content/SingleEntry/Button 30\n";
    const size_t wait = script.find(cards);
    ASSERT_NE(wait, std::string::npos);
    // The panel goes down after the error shows.
    script.replace(wait, cards.size(),
                   "until-text PromptManagerUI Couldn't connect to the market server. Please try again later!\n"
                   "until-hidden LegacyCanvas/GameRoot/LegacyTestGame/MarketPanel 10\n");
    const std::string marketTexts = "texts LegacyCanvas/GameRoot/LegacyTestGame/MarketPanel\n";
    const size_t at = script.find(marketTexts);
    ASSERT_NE(at, std::string::npos);
    // Without cards there is no singles cart to walk to: the message boxes are printed instead.
    const size_t back = script.find("device back\n", at);
    ASSERT_NE(back, std::string::npos);
    script.replace(at + marketTexts.size(), back - at - marketTexts.size(), "texts PromptManagerUI\n");
    HostRun run = Road(script);
    ASSERT_EQ(run.exitCode, 0) << Tail(run);
    EXPECT_EQ(backend.Requests("GET", "/marketplace/" + kTestGameId).size(), 1u);

    // The market's texts, then the message boxes: nothing of the market shows (no card, and the
    // spinner is down with the rest of the panel), the error is in the message box.
    const auto printed = PrintedTextLines(run);
    ASSERT_GE(printed.size(), 3u) << run.out;
    const auto& market = printed[printed.size() - 3];
    EXPECT_TRUE(market.empty()) << run.out;
    EXPECT_EQ(printed[printed.size() - 2],
              (std::vector<std::pair<std::string, std::string>>{
                  {"PromptManagerUI/MessageBoxUI/Background/Message",
                   "Couldn't connect to the market server. Please try again later!"}}));
}

}  // namespace
}  // namespace legacyroad
