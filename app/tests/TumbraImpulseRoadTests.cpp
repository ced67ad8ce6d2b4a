// The impulse offer of a chapter play: content/scripts/tumbra-impulse.txt plays GoldenCircle for the
// returning player, waits behind the "exit?" prompt, spends the five fireballs and buys the offer of
// three more with one tap; once more with the backend refusing the purchase's record.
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

    void Serve() {
        // The returning player without shields or iceballs: GoldenCircle's bar runs dry with the
        // last fireball.
        tools::AddBackendRoutes(backend, tools::BackendScenarioFolder("tumbra-fireballs-only"));
        contentHost = tools::ServeGameContent(backend, tools::DefaultContentDataFolder());
    }
    HostRun Road() {
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, apptest::RoadScriptPath("tumbra-impulse.txt"));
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
