// The legacy data manager's operations against the loopback backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/legacy/GameItemCollection.h"
#include "backend/legacy/ILegacyMessages.h"
#include "backend/legacy/UserData.h"
#include "backend/payloads/PayloadAccomplishment.h"
#include "backend/payloads/PayloadAppData.h"
#include "backend/payloads/PayloadChallenge.h"
#include "backend/payloads/PayloadLeaderboard.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "backend/tests/WebTestSupport.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/localization/ScriptLocalization.h"
#include "host/platform/OutgoingHostMessage.h"
#include "tools/BackendRoutes.h"

namespace backend::test {
namespace {

// Records what the manager asks of the legacy message manager.
struct FakeMessages : ILegacyMessages {
    // Shows, hides and texts share one list, so a test can compare their order as well as their
    // content, as in "show 2 forced" followed by "hide 2".
    std::vector<std::string> calls;
    void ShowMessage(int type, bool, float, bool forceShow, bool, float, int) override {
        calls.push_back("show " + std::to_string(type) + (forceShow ? " forced" : ""));
    }
    void HideMessage(int type) override { calls.push_back("hide " + std::to_string(type)); }
    // The suffix here reports autoHide, not the forced flag that ShowMessage records.
    void ShowCustomText(const std::string& text, bool, float, bool, bool autoHide, float, int) override {
        calls.push_back("text " + text + (autoHide ? " auto" : ""));
    }
};

// Keeps the host messages the analytics sender hands over.
struct RecordingPlatform : TestPlatformService {
    // Holds the JSON as handed over. Tests search it for fragments and don't parse it.
    std::vector<std::string> sent;
    void SendToPlatform(const host::OutgoingHostMessage&, const std::string& json) override { sent.push_back(json); }
};

// Must be the game id the requests carry: the hanging player-state test builds its path from it,
// and the marketplace event is expected to contain it.
constexpr const char* kGameId = "5f3566f7-d7d2-4714-9402-a5afccb4790e";

// Puts the manager on the loopback backend with a recording message sink and a chosen game. It
// starts signed out, so a test that needs a token calls SignIn itself.
class LegacyOpsTest : public WebTest {
protected:
    LegacyOpsTest() {
        tools::AddBackendRoutes(backend);
        manager = engine::SceneObject::Create("DatabaseManager")->AddComponent<DatabaseManagerLegacy>();
        ILegacyMessages::SetCurrent(&messages);
        UserData::SetGameId(kGameId);
    }
    // The sink is a member and goes away right after this body, so the static pointer to it is
    // cleared first.
    ~LegacyOpsTest() override { ILegacyMessages::SetCurrent(nullptr); }

    void SignIn() { manager->SetAuthToken("token-1"); }
    // Steps until the backend has received `count` requests and the engine has had time to
    // deliver their answers.
    bool Settle(size_t count) {
        // The count is the total since the test began, not the number of new requests. A test that
        // has already sent some must add them, as FailuresShowTheirLegacyMessage does with before
        // + 1.
        bool arrived = StepUntil([&] { return backend.RequestCount() >= count; });
        // These steps run even when the count is already met, for at least 200 milliseconds in
        // all. That gives a second, unwanted answer time to show up, so Settle(0) serves as a
        // plain wait.
        for (int i = 0; i < 200; ++i) {
            e.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return arrived;
    }
    void FailAll() {
        // The pattern covers every path that starts with a slash, so whatever an operation sends
        // by one of these three methods is answered with status 500.
        for (const char* method : {"GET", "POST", "PATCH"}) backend.SetFault(method, "^/.*", tools::Fault::Status(500));
    }

    FakeMessages messages;
    DatabaseManagerLegacy* manager = nullptr;
};

TEST_F(LegacyOpsTest, OnlyTheNewestCallOfAnOperationReports) {
    int done = 0;
    DatabaseManager::OnGetGameDataDone() += [&](const PayloadAppData&) { ++done; };
    manager->GetGameData("v1");
    // Made before the engine steps, so the first call is still open when the second replaces it.
    // Neither needs a token: this test never signs in.
    manager->GetGameData("v2");
    ASSERT_TRUE(StepUntil([&] { return done > 0; }));
    // The count is already 1 or more here. The wait is for a late answer to the first call, which
    // would raise the total to 2.
    Settle(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(manager->GameWheelVersion(), "v2");
    EXPECT_NE(manager->GetGameItemCollection(), nullptr);
}

TEST_F(LegacyOpsTest, WithoutATokenNoOperationSendsOrReports) {
    int events = 0;
    // Takes any arguments by design, so one handler fits events with different signatures.
    auto count = [&](auto&&...) { ++events; };
    DatabaseManager::OnGetPlayerStateDone() += count;
    ILegacyTransactionSender::OnSendSpendableTransactionDone() += count;
    ILegacyTransactionSender::OnSendCollectibleTransactionDone() += count;
    ILegacyTransactionSender::OnSendThresholdUpdateDone() += count;
    manager->OnGetLeaderboardOverviewDone += count;
    manager->OnGetChallengeSuccess += count;

    // Thirteen operations run without a token. Each has to stop before it sends, and without
    // raising an event or showing an error.
    manager->GetPlayerState();
    manager->SendSpendableTransaction({}, TransactionAnalytics{});
    manager->SendCollectibleTransaction({});
    manager->SendThresholdLevelUpdate({});
    manager->ResetVirtualGoods();
    manager->GetLeaderboardOverview();
    manager->GetLeaderboardDetails("weekly", 5);
    manager->SendAccomplishment({});
    manager->CheckForAchievements();
    manager->GetChallenge("c1");
    manager->GetImpulsePurchaseCollectibleData("tb-1", true);
    manager->GetImpulsePurchaseSpendablesData({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 2}}, false);
    manager->GetImpulsePurchaseRewardSpendables(true);
    // No request should come, so there is nothing to wait for but time. The zero counts below mean
    // something only after it.
    Settle(0);
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(LegacyOpsTest, ClearPendingRequestsSilencesEverySlotButTheSpendableTransaction) {
    SignIn();
    std::vector<std::string> heard;
    DatabaseManager::OnGetPlayerStateDone() += [&](const PayloadUserGameData&) { heard.push_back("state"); };
    manager->OnGetChallengeSuccess += [&](auto) { heard.push_back("challenge"); };
    ILegacyTransactionSender::OnSendCollectibleTransactionDone() += [&](auto, bool) { heard.push_back("collectible"); };
    ILegacyTransactionSender::OnSendSpendableTransactionDone() += [&](auto, bool) { heard.push_back("spendable"); };

    manager->GetPlayerState();
    manager->GetChallenge("c1");
    manager->SendCollectibleTransaction({});
    manager->SendSpendableTransaction({}, std::nullopt);
    // Called before any engine step, so all four operations are still waiting for their answers.
    manager->ClearPendingRequests();
    // The in-flight flag drops at once, without waiting for the request to end, so a new
    // player-state call would not be held back.
    EXPECT_FALSE(manager->IsGettingPlayerState());
    manager->ClearPendingRequests();  // all empty now: nothing happens

    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    // The collectible transaction is not aborted: the backend still gets it.
    Settle(2);
    // The three cleared operations stay silent even though answers had time to arrive. The
    // spendable transaction keeps its slot and reports as usual.
    EXPECT_EQ(heard, std::vector<std::string>{"spendable"});
    EXPECT_EQ(backend.Requests("POST", "/collectible-transactions").size(), 1u);
}

TEST_F(LegacyOpsTest, LoginWithoutAUserNameMakesAGuestHalfASecondLater) {
    int done = 0;
    DatabaseManager::OnSetAuthTokenDone() += [&] { ++done; };
    manager->SetAuthToken("stale");
    // Discards any report from setting the token, so that only the one from the login is counted.
    done = 0;
    manager->Login();
    // The two waits lie on either side of the half second: at 0.4 nothing has happened and the old
    // token still stands, at 0.6 the guest is in place.
    e.StepSeconds(0.4f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(manager->AuthToken(), "stale");
    e.StepSeconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(manager->IsUserAuthenticated());
    // A guest counts as checked but not authenticated, so code that waits for the check to finish
    // can go on without a user.
    EXPECT_TRUE(manager->HasUserCheckedAuthentication());
    // Becoming a guest is purely local and never asks the backend.
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(LegacyOpsTest, LoginWithAUserNameTakesTheBackendsToken) {
    auto login = std::make_shared<DatabaseManagerConfigLogin>();
    login->Username = "dev";
    login->Password = "secret";
    // The presence of a user name in this configuration is what makes Login ask the backend and
    // not fall back to a guest.
    manager->GetDatabaseManagerConfig()->_login = login;
    manager->Login();
    ASSERT_TRUE(StepUntil([&] { return manager->IsUserAuthenticated(); }));
    EXPECT_EQ(manager->AuthToken(), "loopback-token");
}

TEST_F(LegacyOpsTest, PlayerStateSendsOnceWhileInFlightAndAgainAfterAFailure) {
    SignIn();
    backend.SetFault("GET", "^/games/[^/]+/player-state", tools::Fault::Status(500));
    manager->GetPlayerState();
    EXPECT_TRUE(manager->IsGettingPlayerState());
    // The first request is still open, so this call sends nothing. The total below stays at 1,
    // where the transactions would have sent a second request.
    manager->GetPlayerState();
    ASSERT_TRUE(StepUntil([&] { return !manager->IsGettingPlayerState(); }));
    Settle(1);
    // It also shows that a status 500 is final: no retry follows, unlike a request that times out.
    EXPECT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(messages.calls, std::vector<std::string>{"show 2 forced"});

    backend.ClearFaults();
    int done = 0;
    DatabaseManager::OnGetPlayerStateDone() += [&](const PayloadUserGameData&) { ++done; };
    manager->GetPlayerState();
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    // One failed request and one that succeeded. The second could go out only because the failure
    // had cleared the in-flight flag.
    EXPECT_EQ(backend.RequestCount(), 2u);
    // Success takes down the message of the same type that the failure had put up.
    EXPECT_EQ(messages.calls.back(), "hide 2");
    EXPECT_FALSE(manager->IsGettingPlayerState());
}

// A player-state request the backend never answers ends in its one failure after its time-out
// and its three retries, whatever the game's time does meanwhile (paused or slowed under a
// loading screen): the restart message shows and a later call sends again.
TEST_F(LegacyOpsTest, AHangingPlayerStateEndsInOneFailureAfterItsRetriesWhilePausedOrSlowed) {
    SignIn();
    // Short enough that four attempts take about a second, not counting any pause between them.
    BackendServices::SetRequestTimeoutSetting(0.25f);  // real seconds per attempt
    backend.SetFault("GET", "^/games/[^/]+/player-state", tools::Fault::Hang());
    int done = 0;
    DatabaseManager::OnGetPlayerStateDone() += [&](const PayloadUserGameData&) { ++done; };
    // With a scale of 0 the game's clock stands still, so a time-out measured on it would never
    // fire and the flag would stay set for good.
    for (float timeScale : {0.0f, 0.1f}) {
        SCOPED_TRACE(timeScale);
        e.SetTimeScale(timeScale);
        messages.calls.clear();
        // The backend's record runs on through both rounds, so the second has to subtract what the
        // first one sent.
        size_t before = backend.Requests("GET", std::string("/games/") + kGameId + "/player-state").size();
        manager->GetPlayerState();
        ASSERT_TRUE(StepUntil([&] { return !manager->IsGettingPlayerState(); }));
        // Gives a second failure time to show itself. The message list must still hold one entry
        // afterwards.
        Settle(0);
        EXPECT_EQ(messages.calls, std::vector<std::string>{"show 2 forced"});
        // One first attempt and three retries make 4 requests per round. The retry lines are not
        // reset between rounds, so they read 3 after the first and 6 after the second.
        EXPECT_EQ(backend.Requests("GET", std::string("/games/") + kGameId + "/player-state").size() - before,
                  4u);
        EXPECT_EQ(Lines("Request Retry - URL: ").size(), timeScale == 0 ? 3u : 6u);
    }
    EXPECT_EQ(done, 0);
    e.SetTimeScale(1);
}

TEST_F(LegacyOpsTest, FailuresShowTheirLegacyMessage) {
    struct Case {
        const char* name;
        std::function<void(DatabaseManagerLegacy&)> call;
        std::string message;
    };
    // The three transactions share message type 4, and the reset is the only numbered message that
    // isn't forced. The impulse purchase cases show a text instead, and the last one spells its
    // flag as "True" within it.
    const std::vector<Case> cases = {
        {"app data", [](auto& m) { m.GetGameData("v"); }, "show 3 forced"},
        {"spendable", [](auto& m) { m.SendSpendableTransaction({}, std::nullopt); }, "show 4 forced"},
        {"collectible", [](auto& m) { m.SendCollectibleTransaction({}); }, "show 4 forced"},
        {"threshold", [](auto& m) { m.SendThresholdLevelUpdate({}); }, "show 4 forced"},
        {"reset", [](auto& m) { m.ResetVirtualGoods(); }, "show 2"},
        {"impulse offer", [](auto& m) { m.GetImpulsePurchaseCollectibleData("tb-1", false); },
         "text " + host::ScriptLocalization::CORE_ERROR_IMPULSE_PURCHASE_DATA() + " auto"},
        {"reward spendables", [](auto& m) { m.GetImpulsePurchaseRewardSpendables(true); },
         "text Error retrieving impulse purchase reward spendables - IsDeferred:True auto"},
    };
    SignIn();
    FailAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.calls.clear();
        // Requests add up over the cases, so the wait is for one more than before and not for a
        // fixed number.
        size_t before = backend.RequestCount();
        c.call(*manager);
        ASSERT_TRUE(StepUntil([&] { return !messages.calls.empty(); }));
        Settle(before + 1);
        // Comparing the whole list also catches a second message for the same failure.
        EXPECT_EQ(messages.calls, std::vector<std::string>{c.message});
    }
}

TEST_F(LegacyOpsTest, TwoCollectibleTransactionsBothReachTheBackendAndReportOnce) {
    SignIn();
    std::vector<bool> done;
    ILegacyTransactionSender::OnSendCollectibleTransactionDone() += [&](auto payload, bool ok) {
        // Records true only for a success that also carries a payload, so a success with a null
        // payload would fail the comparison below.
        done.push_back(ok && payload);
    };
    manager->SendCollectibleTransaction({});
    manager->SendCollectibleTransaction({});
    ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
    // Waits for both requests, since the report may come before the other one has arrived.
    Settle(2);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(backend.Requests("POST", "/collectible-transactions").size(), 2u);
}

TEST_F(LegacyOpsTest, ANewerSpendableTransactionLetsTheOlderRunAndOnlyTheNewerReports) {
    SignIn();
    int done = 0;
    ILegacyTransactionSender::OnSendSpendableTransactionDone() += [&](auto, bool) { ++done; };
    manager->SendSpendableTransaction({}, std::nullopt);
    manager->SendSpendableTransaction({}, std::nullopt);
    // Ends at the first report. The later wait for two requests then leaves room for a wrong
    // second one.
    ASSERT_TRUE(StepUntil([&] { return done > 0; }));
    Settle(2);
    EXPECT_EQ(done, 1);
    // The older transaction is neither cancelled nor merged into the newer one: it still reaches
    // the backend, and only its report is lost.
    EXPECT_EQ(backend.Requests("POST", "/spendable-transactions").size(), 2u);
}

TEST_F(LegacyOpsTest, SpendableTransactionsSendTheMarketplaceEventOnlyWithMarketData) {
    auto* host = engine::SceneObject::Create("Host")->AddComponent<RecordingPlatform>();
    host::AnalyticsSender::SetPlatformService(host);
    SignIn();
    // The first value comes back in the event as itemId and the last as singleSpendableCounts.
    TransactionAnalytics market{"item-1", "pack", "fda20a7e-4811-4ae5-8cc0-e8bf126c1989", "5"};
    struct Case {
        bool fail;
        std::optional<TransactionAnalytics> market;
        std::vector<std::string> expected;  // texts the one event carries; none for no event
    };
    // Market data decides whether an event is sent, and the outcome decides what it says: status
    // 500 appears as "InternalServerError" with an all-zero transaction id, while success carries
    // the id from the answer.
    const std::vector<Case> cases = {
        {false, market,
         {R"("wasSuccessful":true)", R"("apiResponseCode":"OK")",
          R"("transactionId":"3f2504e0-4f89-41d3-9a0c-0305e82c3301")", R"("itemId":"item-1")",
          R"("singleSpendableCounts":"5")", std::string(R"("gameId":")") + kGameId + "\""}},
        {true, market,
         {R"("wasSuccessful":false)", R"("apiResponseCode":"InternalServerError")",
          R"("transactionId":"00000000-0000-0000-0000-000000000000")"}},
        {false, std::nullopt, {}},
        {true, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fail ? "failure" : "success") + (c.market ? " with market data" : ""));
        if (c.fail)
            backend.SetFault("POST", "/spendable-transactions", tools::Fault::Status(500));
        else
            backend.ClearFaults();
        host->sent.clear();
        bool done = false;
        // Kept in a named object because the same handler is needed again to unsubscribe. It
        // refers to this round's local flag, so it must not stay on the static event after the
        // round ends.
        auto handler = ILegacyTransactionSender::SpendableDone::HandlerType([&](auto, bool) { done = true; });
        ILegacyTransactionSender::OnSendSpendableTransactionDone() += handler;
        manager->SendSpendableTransaction({}, c.market);
        ASSERT_TRUE(StepUntil([&] { return done; }));
        ILegacyTransactionSender::OnSendSpendableTransactionDone() -= handler;
        if (c.expected.empty()) {
            // No extra wait comes before this check or the next: the event is expected to be with
            // the host by the time the transaction has reported.
            EXPECT_TRUE(host->sent.empty());
            continue;
        }
        // Exactly one event per transaction. It also guards the indexing below.
        ASSERT_EQ(host->sent.size(), 1u);
        EXPECT_NE(host->sent[0].find("initializedMarketPlaceTransaction"), std::string::npos);
        for (const std::string& text : c.expected) EXPECT_NE(host->sent[0].find(text), std::string::npos) << text;
    }
}

TEST_F(LegacyOpsTest, EachMetaOperationReportsItsAnswerOnce) {
    SignIn();
    std::vector<std::string> heard;
    // Builds a handler that copies the name and refers to the shared list, so one recipe serves
    // events with different payload types.
    auto note = [&](const char* name) { return [&heard, name](auto&&... args) {
        // True when every argument converts to true. A null payload adds " empty" to the name, and
        // the final comparison then fails.
        bool some = ((static_cast<bool>(args)) && ...);
        heard.push_back(std::string(name) + (some ? "" : " empty"));
    }; };
    manager->OnGetLeaderboardOverviewDone += note("overview");
    manager->OnGetLeaderboardDetailDone += note("detail");
    manager->OnSendAccomplishmentDone += [&] { heard.push_back("accomplishment"); };
    manager->OnGetChallengeSuccess += note("challenge");
    DatabaseManager::OnCheckForAchievementsSuccess() += note("achievements");
    DatabaseManager::OnGetImpulsePurchaseCollectibleDataSuccess() += note("offer");
    DatabaseManager::OnGetImpulsePurchaseSpendablesDataSuccess() += note("price");
    DatabaseManager::OnGetImpulsePurchaseRewardSpendablesSuccess() += note("rewards");

    manager->GetLeaderboardOverview();
    manager->GetLeaderboardDetails("weekly", 5);
    manager->SendAccomplishment({});
    manager->CheckForAchievements();
    manager->GetChallenge("c1");
    manager->GetImpulsePurchaseCollectibleData("tb-1", true);
    manager->GetImpulsePurchaseSpendablesData({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 2}}, false);
    manager->GetImpulsePurchaseRewardSpendables(true);
    ASSERT_TRUE(StepUntil([&] { return heard.size() >= 8; }));
    // All eight reports are in by now. The wait is for a repeated one, which would make the list
    // longer than expected.
    Settle(8);
    // The answers may come in any order, so the names are sorted. Duplicates would survive the
    // sort and still be noticed.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"accomplishment", "achievements", "challenge", "detail", "offer",
                                               "overview", "price", "rewards"}));
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(LegacyOpsTest, AppDataPatchBuildsTheTablesAndReportsAtOnce) {
    PayloadAppData appData;
    int done = 0;
    DatabaseManager::OnGetGameDataDone() += [&](const PayloadAppData&) { ++done; };
    manager->AppDataPatch(appData);
    // No engine step has run since the call, so the report must be raised inside AppDataPatch.
    // Even an empty payload yields a collection.
    EXPECT_EQ(done, 1);
    EXPECT_NE(manager->GetGameItemCollection(), nullptr);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

}  // namespace
}  // namespace backend::test
