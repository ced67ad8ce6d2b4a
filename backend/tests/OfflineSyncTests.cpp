/*
 * Runs the upload of offline records against a loopback HTTP server while stepping a real engine.
 * A test saves records under some user, starts SyncGame through the fixture and, when a request
 * goes out, waits until the success or error callback has run. It then checks the requests the
 * server recorded and the JSON left in the engine's preferences. Success removes the records that
 * were sent along with the game's player state, while failure leaves both for a later attempt.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "backend/offline/RequestBatchTransactions.h"
#include "backend/web/BackendServices.h"
#include "backend/web/IWebService.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/DataPaths.h"
#include "engine/services/Prefs.h"
#include "host/platform/PlatformServiceEditor.h"
#include "tools/TestBackend.h"

using backend::OfflineManager;
using Json = nlohmann::ordered_json;

namespace {

// The body of a successful answer. Its three lists have the same names as those in the request and
// are empty here.
constexpr const char* kBatchAnswer =
    R"({"spendable-transactions": [], "collectible-transactions": [], "threshold-level-updates": []})";

// The offline store of user "alice" on a fresh engine whose backend base URL is the loopback
// test backend's.
struct SyncFixture {
    // Declared ahead of the engine so that it is destroyed after it and still exists while the
    // engine shuts down.
    tools::TestBackend server;
    engine::Engine engine{engine::test::QuietOptions()};
    core::FakeAppController controller;
    core::FakeAppDataManager* appData = nullptr;
    std::shared_ptr<OfflineManager> store;
    int successes = 0;
    // One entry for each error callback, so the size shows whether a failure was reported more
    // than once.
    std::vector<backend::IWebService*> failures;

    SyncFixture() {
        auto* platform = engine::SceneObject::Create("Platform")->AddComponent<host::PlatformServiceEditor>();
        // The backend takes its base URL from the platform service's client app data, so passing
        // the server's address here is what directs uploads to it.
        platform->ReceiveClientAppData(R"({"baseUrl": ")" + server.BaseUrl() +
                                       R"(", "clientVersion": "9.9.9"})");
        controller.platformService = platform;
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        controller.appDataManager = appData;
        backend::BackendServices::SetAppController(&controller);
        appData->SetUserName("alice");
        // Built without a Prefs argument, so it saves to the engine's own preferences. Stored()
        // reads them from there.
        store = std::make_shared<OfflineManager>();
        store->WhenEnabled();
    }
    ~SyncFixture() { backend::BackendServices::SetAppController(nullptr); }

    // The token comes back in the Authorization header as "Bearer tok-1". The address passed here
    // is under .invalid, a reserved domain that does not resolve, so an upload that used it could
    // not reach the test server.
    void Sync(const std::string& gameId) {
        store->SyncGame(
            gameId, "tok-1", "http://not-used.invalid", [this] { ++successes; },
            [this](backend::IWebService* w) { failures.push_back(w); });
    }
    // Stops at the first callback of either kind. With 20000 rounds of at least 1 ms each it waits
    // 20 seconds or more before returning false, so a lost answer fails the test instead of
    // hanging it.
    bool StepUntilAnswered() {
        for (int i = 0; i < 20000 && successes == 0 && failures.empty(); ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return successes + failures.size() > 0;
    }
    Json Stored() const {
        return Json::parse(engine::Engine::Current().GetPrefs().GetString("OfflineManager"));
    }
};

backend::CollectibleTransaction Collectible(const std::string& gameId, const std::string& collectible) {
    backend::CollectibleTransaction c;
    c.game_id = gameId;
    c.collectibles_received = backend::IdCounts{{collectible, 1}};
    return c;
}

// The names of the collectibles of a JSON list of collectible records, in order.
std::vector<std::string> CollectibleNames(const Json& list) {
    std::vector<std::string> out;
    // Takes the first key only, which is enough because Collectible() puts exactly one id in each
    // record. An empty object would have no key to read.
    for (const auto& c : list) out.push_back(c["collectibles_received"].begin().key());
    return out;
}

}  // namespace

// Mixes two games, two users and three kinds of record, so that a filter missing on any of them
// shows up either in the request body or in what is left.
TEST(OfflineSync, UploadsOnlyTheGamesRecordsOfTheUserAndClearsWhatWasSent) {
    SyncFixture f;
    f.server.Json("POST", "/batch-transactions", 200, kBatchAnswer);
    f.store->SaveCollectibleTransaction(Collectible("gA", "a1"));
    f.store->SaveCollectibleTransaction(Collectible("gB", "b1"));
    f.store->SaveCollectibleTransaction(Collectible("gA", "a2"));
    backend::SpendableCoinTransaction coin;
    coin.game_id = "gA";
    coin.coins_spent = 40;
    f.store->SaveSpendableTransaction(coin);
    backend::SpendableImpulsePurchaseTransaction impulse;
    impulse.game_id = "gB";
    impulse.impulse_purchase_id = "pack-7";
    f.store->SaveSpendableTransaction(impulse);
    backend::ThresholdLevelUpdate threshold;
    threshold.game_id = "gA";
    threshold.threshold_id = "t1";
    f.store->SaveThresholdLevelUpdate(threshold);
    backend::PayloadUserGameData state;
    f.store->SaveUserGameData(&state, "gA");
    f.store->SaveUserGameData(&state, "gB");
    // Saved for the same game but under the empty user name, so only the filter by user can keep
    // it out of the upload.
    f.appData->SetUserName("");
    f.store->SaveCollectibleTransaction(Collectible("gA", "guest"));
    f.appData->SetUserName("alice");

    f.Sync("gA");
    // The upload has already picked its records, so a3 must be neither sent nor removed. Clearing
    // all of gA on success would lose it.
    f.store->SaveCollectibleTransaction(Collectible("gA", "a3"));  // while the upload runs
    ASSERT_TRUE(f.StepUntilAnswered());
    EXPECT_EQ(f.successes, 1);
    EXPECT_TRUE(f.failures.empty());

    auto sent = f.server.Requests("POST", "/batch-transactions");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
    // The client data does contain a version, yet this request must not carry it as a header.
    EXPECT_EQ(sent[0].HeaderCount("client-version"), 0u);
    Json body = Json::parse(sent[0].body);
    EXPECT_EQ(CollectibleNames(body["collectible-transactions"]), (std::vector<std::string>{"a1", "a2"}));
    ASSERT_EQ(body["spendable-transactions"].size(), 1u);
    EXPECT_EQ(body["spendable-transactions"][0]["coins_spent"], 40);
    ASSERT_EQ(body["threshold-level-updates"].size(), 1u);
    EXPECT_EQ(body["threshold-level-updates"][0]["threshold_id"], "t1");

    Json kept = f.Stored();
    // Saved in the order a1, b1, a2, a3; taking out the sent a1 and a2 leaves b1 and a3 in their
    // old order.
    EXPECT_EQ(CollectibleNames(kept["_collectibleTransactions"]["alice"]),
              (std::vector<std::string>{"b1", "a3"}));
    EXPECT_EQ(CollectibleNames(kept["_collectibleTransactions"][""]), (std::vector<std::string>{"guest"}));
    ASSERT_EQ(kept["_spendableTransactions"]["alice"].size(), 1u);
    EXPECT_EQ(kept["_spendableTransactions"]["alice"][0]["impulse_purchase_id"], "pack-7");
    // The only threshold update was sent, so alice's whole entry goes rather than staying as an
    // empty list.
    EXPECT_FALSE(kept["_thresholdLevelUpdates"].contains("alice"));
    EXPECT_FALSE(kept["_userGameDatas"]["alice"].contains("gA"));
    EXPECT_TRUE(kept["_userGameDatas"]["alice"].contains("gB"));
}

TEST(OfflineSync, NothingPendingSendsNothingAndStillClearsThePlayerState) {
    struct Case {
        const char* name;
        const char* userName;
    };
    // Without a user name the records under "" are never sent, whatever token is given.
    const Case cases[] = {{"no records", "alice"}, {"no user name", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncFixture f;
        f.appData->SetUserName(c.userName);
        // Saved while the name is still empty, so it lands under "". The switch to alice
        // afterwards is only for the player state.
        if (std::string(c.userName).empty()) f.store->SaveCollectibleTransaction(Collectible("gA", "guest"));
        f.appData->SetUserName("alice");
        backend::PayloadUserGameData state;
        f.store->SaveUserGameData(&state, "gA");
        f.appData->SetUserName(c.userName);

        f.Sync("gA");
        // No engine step comes before this check: with nothing to send, success is reported from
        // within the SyncGame call.
        EXPECT_EQ(f.successes, 1);
        EXPECT_EQ(f.server.RequestCount(), 0u);
        if (std::string(c.userName).empty()) {
            EXPECT_EQ(f.Stored()["_collectibleTransactions"][""].size(), 1u);
        } else {
            // The state of gA was alice's only one, so clearing it removes her entry as well.
            EXPECT_FALSE(f.Stored()["_userGameDatas"].contains("alice"));
        }
    }
}

TEST(OfflineSync, AFailedUploadCallsOnErrorAndKeepsTheRecords) {
    // The server produces the first two endings itself. For the other three it leaves the request
    // hanging, and the test reports the outcome on the request directly.
    enum class End { ErrorAnswer, ConnectionCut, TimeoutAfterRetries, DropAfterRetries, CancelAfterRetries };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {
        {"error answer", End::ErrorAnswer},
        {"connection cut", End::ConnectionCut},
        {"time-out after the retries", End::TimeoutAfterRetries},
        {"drop after the retries", End::DropAfterRetries},
        {"cancellation", End::CancelAfterRetries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncFixture f;
        tools::Fault fault = c.end == End::ErrorAnswer     ? tools::Fault::Status(500)
                             : c.end == End::ConnectionCut ? tools::Fault::Drop()
                                                           : tools::Fault::Hang();
        f.server.Json("POST", "/batch-transactions", 200, kBatchAnswer, fault);
        f.store->SaveCollectibleTransaction(Collectible("gA", "a1"));
        backend::PayloadUserGameData state;
        f.store->SaveUserGameData(&state, "gA");
        f.Sync("gA");

        if (c.end == End::ErrorAnswer || c.end == End::ConnectionCut) {
            ASSERT_TRUE(f.StepUntilAnswered());
        } else {
            // The transport's own outcome, as it arrives once the request has used its retries.
            ASSERT_TRUE(f.server.WaitForRequests(1, 10));
            auto request = f.store->GetBatchRequest();
            ASSERT_TRUE(request && request->GetWebService());
            // With the count at its limit, the time-out or drop below is final instead of leading
            // to another attempt.
            request->retryCount = request->retries;
            backend::IWebService* webService = request->GetWebService().get();
            if (c.end == End::TimeoutAfterRetries) request->Timeout(webService);
            if (c.end == End::DropAfterRetries) request->Drop(webService);
            if (c.end == End::CancelAfterRetries) request->Cancelled(webService);
        }
        EXPECT_EQ(f.successes, 0);
        ASSERT_EQ(f.failures.size(), 1u);
        EXPECT_NE(f.failures[0], nullptr);
        // The record and the player state both stay, so a later sync can send them again.
        EXPECT_EQ(f.Stored()["_collectibleTransactions"]["alice"].size(), 1u);
        EXPECT_TRUE(f.Stored()["_userGameDatas"]["alice"].contains("gA"));
        // Gives a late second callback the chance to arrive before the count is checked again.
        for (int i = 0; i < 5; ++i) f.engine.Step();
        EXPECT_EQ(f.failures.size(), 1u) << "one outcome only";
    }
}
