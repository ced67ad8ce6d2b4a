// The impulse offer of a chapter play: content/scripts/tumbra-impulse.txt plays GoldenCircle for the
// returning player, waits behind the "exit?" prompt, spends the five fireballs and buys the offer of
// three more with one tap; once more with the backend refusing the purchase's record.
// content/scripts/tumbra-impulse-restock.txt has the bar refuse a shield that comes too soon and the
// empty fireball icon, then uses both icons: the shield to run the bar dry, the fireball once the
// offer has been bought.
#include <gtest/gtest.h>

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
namespace impulseroad {
namespace fs = std::filesystem;

using apptest::HostRun;

using namespace apptest::chapterids;
const char* kUserName = "impulse_player";  // the script's sign-in
const char* kToken = "loopback-impulse";
const std::string kPrompt = "PromptManagerUI/MessageBoxYesNoUI";
const std::string kFlow = "TumbraSceneController/Canvas/TumbraSceneUI/CollectibleCollectionFlowUITumbra";

std::vector<long> TextsFrames(const HostRun& run, const std::string& root);

class ImpulseRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    fs::path dir = apptest::FreshTestFolder("impulse-road");

    void TearDown() override { fs::remove_all(dir); }

    // By default the returning player without shields or iceballs: GoldenCircle's bar runs dry
    // with the last fireball.
    void Serve(const std::string& scenario = "tumbra-fireballs-only") {
        tools::AddBackendRoutes(backend, tools::BackendScenarioFolder(scenario));
        contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
    }
    HostRun Road(const std::string& script = "tumbra-impulse.txt") {
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, apptest::RoadScriptPath(script));
    }
    // The impulse purchase's records on the wire.
    std::vector<nlohmann::json> CoinTransactions() const {
        std::vector<nlohmann::json> bodies;
        for (const tools::RecordedRequest& r : backend.Requests("POST", "/spendable-transactions"))
            bodies.push_back(nlohmann::json::parse(r.body, nullptr, false));
        return bodies;
    }
    static void ExpectTheOffer(const nlohmann::json& body) {
        EXPECT_EQ(body.value("collection_type", ""), "coin_transaction") << body.dump();
        EXPECT_EQ(body.value("game_id", ""), kChapterGame);
        EXPECT_EQ(body.value("coins_spent", 0), 30);
        EXPECT_EQ(body["spendables_received"], nlohmann::json({{kFireball, 3}})) << body.dump();
    }
    // The play reached its end: the road's last lines print a post-game screen.
    static void ExpectThePostGameScreen(const HostRun& run) {
        EXPECT_FALSE(impulseroad::TextsFrames(run, kFlow + "/TumbraPostgame").empty()) << run.out;
    }
    // Neither the player's name nor the token reaches the log or the host's lines.
    static void ExpectNoCredentials(const HostRun& run) {
        EXPECT_EQ(run.err.find(kUserName), std::string::npos) << "the user name is logged";
        EXPECT_EQ(run.err.find(kToken), std::string::npos) << "the token is logged";
        EXPECT_EQ(run.out.find(kToken), std::string::npos);
    }

    std::string contentHost;
};

// The frames of the run's `texts` lines that printed something under `root`, in order.
std::vector<long> TextsFrames(const HostRun& run, const std::string& root) {
    std::vector<long> frames;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !line.contains("texts")) continue;
        for (const auto& t : line["texts"])
            if (t.value("path", "").rfind(root, 0) == 0) {
                frames.push_back(line.value("frame", 0L));
                break;
            }
    }
    return frames;
}

// The frames at which a watched text whose path holds `part` changed.
std::vector<long> ChangeFrames(const HostRun& run, const std::string& part) {
    std::vector<long> frames;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || line.contains("texts") || !line.contains("path")) continue;
        if (line.value("path", "").find(part) != std::string::npos) frames.push_back(line.value("frame", 0L));
    }
    return frames;
}

}  // namespace impulseroad

using apptest::HostRun;
using impulseroad::ImpulseRoad;

TEST_F(ImpulseRoad, OneTapOnTheOfferBuysItOnceAndTheChapterWaitsBehindTheExitPrompt) {
    Serve();
    HostRun run = Road();
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    // One tap, one purchase: the panel was set up by the scene and again by the play.
    const std::vector<nlohmann::json> purchases = CoinTransactions();
    EXPECT_EQ(purchases.size(), 1u) << run.out;
    if (!purchases.empty()) ExpectTheOffer(purchases[0]);

    // The prompt was printed when it showed and again 5 s later; the heroine's health did not
    // change in between, and did change after "No".
    const std::vector<long> prompt = impulseroad::TextsFrames(run, impulseroad::kPrompt);
    ASSERT_EQ(prompt.size(), 2u) << run.out;
    const std::vector<long> health = impulseroad::ChangeFrames(run, "Health");
    bool hitAfter = false;
    for (long frame : health) {
        EXPECT_FALSE(frame > prompt[0] && frame <= prompt[1]) << "health changed behind the prompt at " << frame;
        hitAfter |= frame > prompt[1];
    }
    EXPECT_TRUE(hitAfter) << run.out;
    ExpectThePostGameScreen(run);

    ExpectNoCredentials(run);
}

TEST_F(ImpulseRoad, ARefusedPurchaseEndsTheOfferAndThePlayReachesItsGameOver) {
    Serve();
    backend.SetFault("POST", "^/spendable-transactions", tools::Fault::Status(400));
    // The road waits for the game-over screen: a chapter left paused never shows it.
    HostRun run = Road();
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const std::vector<nlohmann::json> purchases = CoinTransactions();
    ASSERT_EQ(purchases.size(), 1u) << run.out;
    ExpectTheOffer(purchases[0]);
    EXPECT_NE(run.err.find("impulse purchase record refused"), std::string::npos) << run.err;
    ExpectThePostGameScreen(run);
    // The play ended unwon; its result reached the backend.
    const auto results = backend.Requests("POST", "/collectible-transactions");
    ASSERT_FALSE(results.empty()) << run.out;
    for (const tools::RecordedRequest& r : results) {
        const auto body = nlohmann::json::parse(r.body, nullptr, false);
        EXPECT_EQ(body["collectibles_received"], nlohmann::json({{impulseroad::kGoldenCircle, 0}})) << r.body;
    }
    ExpectNoCredentials(run);
}

// Two fireballs and a shield: the shield, tapped with the first fireball, and the fireball icon,
// tapped once it is empty, are refused; each takes taps again: the shield spends the last unit,
// the offer's three fireballs are bought, and the fireball icon fires one.
TEST_F(ImpulseRoad, RefusedIconsTakeTapsAgainAndTheRestockedOneFires) {
    Serve("tumbra-two-fireballs-one-shield");
    HostRun run = Road("tumbra-impulse-restock.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const std::vector<nlohmann::json> purchases = CoinTransactions();
    ASSERT_EQ(purchases.size(), 1u) << run.out;
    ExpectTheOffer(purchases[0]);

    // The icons' counts as they changed: the fireball's 1, 0 (the refused tap changes nothing), 3
    // with the purchase, 2 after the tap that followed it; the shield's 0 once it was raised.
    std::vector<std::string> fireballs, shields;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || line.contains("texts")) continue;
        const std::string path = line.value("path", "");
        if (path.ends_with("ChapterBarIcon_Fireball/CountBack/Count")) fireballs.push_back(line.value("text", ""));
        if (path.ends_with("ChapterBarIcon_Shield/CountBack/Count")) shields.push_back(line.value("text", ""));
    }
    EXPECT_EQ(fireballs, (std::vector<std::string>{"1", "0", "3", "2"})) << run.out;
    EXPECT_EQ(shields, std::vector<std::string>{"0"}) << run.out;

    // On the wire: the record of the play up to the offer, the purchase, and the record of the
    // rest of the play, which holds the fireball fired after it.
    std::vector<std::string> order;
    std::vector<nlohmann::json> records;
    for (const tools::RecordedRequest& r : backend.Requests()) {
        if (r.method != "POST") continue;
        if (r.path == "/collectible-transactions") records.push_back(nlohmann::json::parse(r.body, nullptr, false));
        if (r.path == "/collectible-transactions" || r.path == "/spendable-transactions") order.push_back(r.path);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"/collectible-transactions", "/spendable-transactions",
                                               "/collectible-transactions"}));
    ASSERT_EQ(records.size(), 2u) << run.out;
    EXPECT_EQ(records[0]["spendables_spent"],
              nlohmann::json({{impulseroad::kFireball, 2}, {impulseroad::kShield, 1}}))
        << records[0].dump();
    EXPECT_EQ(records[1]["spendables_spent"], nlohmann::json({{impulseroad::kFireball, 1}})) << records[1].dump();
    ExpectNoCredentials(run);
}
