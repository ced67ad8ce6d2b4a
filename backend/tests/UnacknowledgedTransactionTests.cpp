// Online results the backend has not taken yet: the record's id on every send, the record kept on
// disk from its send until the backend's answer, and sent once more at the next start.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "backend/transactions/RequestThresholdLevelUpdate.h"
#include "backend/transactions/RequestTransactionCollectible.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/Prefs.h"
#include "host/platform/PlatformServiceEditor.h"
#include "tools/TestBackend.h"

namespace {

using backend::OfflineManager;
using Json = nlohmann::ordered_json;

constexpr const char* kAnswer = R"({"id": "ct-1", "game_id": "g1"})";

// Members are destroyed in reverse order, so the store goes first and the server last, after the
// engine whose requests it answers.
struct KeptFixture {
    tools::TestBackend server;
    engine::Engine engine{engine::test::QuietOptions()};
    core::FakeAppController controller;
    core::FakeAppDataManager* appData = nullptr;
    std::shared_ptr<OfflineManager> store;

    KeptFixture() {
        auto* platform = engine::SceneObject::Create("Platform")->AddComponent<host::PlatformServiceEditor>();
        // The platform service reports the loopback server's address as the base URL, which is how
        // requests built without a URL in these tests reach it.
        platform->ReceiveClientAppData(R"({"baseUrl": ")" + server.BaseUrl() + R"(", "clientVersion": "9.9.9"})");
        controller.platformService = platform;
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        controller.appDataManager = appData;
        // BackendServices holds a pointer to a member of this fixture, so the destructor clears it
        // while the controller still exists.
        backend::BackendServices::SetAppController(&controller);
        appData->SetUserName("alice");
        appData->SetAuthToken("tok-1");
        store = std::make_shared<OfflineManager>();
        store->WhenEnabled();
    }
    ~KeptFixture() { backend::BackendServices::SetAppController(nullptr); }

    // A new store over the same preferences, as the next start makes it.
    void Restart() {
        // The store belongs to no scene object, so its enable and disable calls are made by hand.
        // The old store is disabled before the new one is made, so two are not enabled at once,
        // and what the new one reports has to come from what was saved.
        store->WhenDisabled();
        store = std::make_shared<OfflineManager>();
        store->WhenEnabled();
    }
    template <class Pred>
    bool StepUntil(Pred done) {
        // The condition is tested before each step, so one that already holds steps nothing. The
        // sleep gives the server real time to answer; 20000 steps of at least 1 ms bound the wait
        // at 20 seconds or more.
        for (int i = 0; i < 20000 && !done(); ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Sends the record online and steps to its outcome: true for a success.
    bool SendCollectible(const backend::CollectibleTransaction& record) {
        auto parameters = std::make_shared<backend::RequestTransactionCollectible::Parameters>();
        // The copy has to carry the record's clientId, because the tests compare the header sent
        // with the id of the caller's own record.
        parameters->authToken = "tok-1";
        parameters->collectibleTransaction = record;
        auto request = std::make_shared<backend::RequestTransactionCollectible>(parameters);
        int successes = 0, failures = 0;
        request->onSuccess += [&](std::shared_ptr<backend::PayloadTransactionCollectible>) { ++successes; };
        // One handler serves error, drop and time-out, so a lost connection ends the wait
        // whichever of them it raises.
        auto failed = [&](backend::IWebService*) { ++failures; };
        request->onError += failed;
        request->onDrop += failed;
        request->onTimeout += failed;
        request->Send();
        EXPECT_TRUE(StepUntil([&] { return successes + failures > 0; }));
        return successes == 1;
    }
    // Joins both kinds of record, collectibles first. An empty result therefore means that nothing
    // of either kind is kept, and a match with a one-element list also rules out a duplicate.
    std::vector<std::string> KeptIds() const {
        std::vector<std::string> ids;
        for (const auto& r : store->UnacknowledgedCollectibles()) ids.push_back(r.clientId);
        for (const auto& r : store->UnacknowledgedThresholds()) ids.push_back(r.clientId);
        return ids;
    }
};

// Leaves clientId alone: the id the tests look for is the one a new record starts with.
backend::CollectibleTransaction Record() {
    backend::CollectibleTransaction record;
    record.game_id = "g1";
    record.collectibles_received = backend::IdCounts{{"c1", 1}};
    return record;
}

}  // namespace

TEST(UnacknowledgedTransactions, ARecordStaysOnDiskUntilTheBackendTakesItAndGoesOnceAtTheNextStart) {
    struct Case {
        const char* name;
        tools::Fault fault;
        // What the client can know, not what the backend did: in the third case the backend took
        // the record, but no answer says so, and the record must stay.
        bool taken;
    };
    // The last case answers with status 200 but without the id that kAnswer carries, and still
    // counts as not taken. So a good status alone does not release a record.
    const Case cases[] = {
        {"answered", tools::Fault{}, true},
        {"status 500", tools::Fault::Status(500), false},
        {"lost after the backend took it", tools::Fault::TakeThenDrop(), false},
        {"an empty answer", tools::Fault::Malformed("{}"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptFixture f;
        f.server.Json("POST", "/collectible-transactions", 200, kAnswer, c.fault);
        const backend::CollectibleTransaction record = Record();
        EXPECT_EQ(f.SendCollectible(record), c.taken);

        const auto first = f.server.Requests("POST", "/collectible-transactions");
        // One request even after a failure: the failed send is not repeated on its own within the
        // same run.
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].Header("Idempotency-Key"), record.clientId);
        // The body keeps exactly the record's own keys.
        EXPECT_FALSE(Json::parse(first[0].body).contains("clientId"));
        if (c.taken) {
            EXPECT_TRUE(f.KeptIds().empty());
            f.Restart();
            // Nothing is kept, so this call has nothing to send. The count below stays at the one
            // request of the first send.
            f.store->SendUnacknowledged("tok-1");
            f.engine.Step();
            EXPECT_EQ(f.server.Requests("POST", "/collectible-transactions").size(), 1u);
            continue;
        }
        EXPECT_EQ(f.KeptIds(), std::vector<std::string>{record.clientId});

        // The next start: the stored record, with its id, goes once to a backend that now answers.
        f.server.ClearFaults();
        f.Restart();
        // Checked before anything is sent, so a record lost on its way through the preferences
        // shows here and not as a missing request later.
        ASSERT_EQ(f.KeptIds(), std::vector<std::string>{record.clientId});
        f.store->SendUnacknowledged("tok-1");
        f.store->SendUnacknowledged("tok-1");  // its send runs: not sent twice
        // A record leaves the list when its send is answered, so the empty list also tells that
        // the resend is over and the requests can be counted.
        ASSERT_TRUE(f.StepUntil([&] { return f.KeptIds().empty(); }));
        const auto all = f.server.Requests("POST", "/collectible-transactions");
        // The first send plus one resend. A third request would mean that the second
        // SendUnacknowledged call did not notice the send already running.
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1].Header("Idempotency-Key"), record.clientId);
        // The stored record must give back the same text, byte for byte, so that one id does not
        // stand for two different bodies.
        EXPECT_EQ(all[1].body, first[0].body);
        EXPECT_EQ(all[1].Header("Authorization"), "Bearer tok-1");
        // Another start shows that the removal reached the preferences and not only the store's
        // memory.
        f.Restart();
        EXPECT_TRUE(f.KeptIds().empty());
    }
}

TEST(UnacknowledgedTransactions, ThresholdUpdatesAreKeptAndOfflinePlayKeepsNothingHere) {
    KeptFixture f;
    // The pattern leaves one path segment open for the game id, so
    // /games/g1/threshold-level-updates matches.
    f.server.Json("POST", "^/games/[^/]+/threshold-level-updates", 200, "{}", tools::Fault::Status(503));
    auto parameters = std::make_shared<backend::RequestThresholdLevelUpdate::Parameters>();
    parameters->authToken = "tok-1";
    parameters->thresholdLevelUpdate.game_id = "g1";
    parameters->thresholdLevelUpdate.threshold_id = "t1";
    auto request = std::make_shared<backend::RequestThresholdLevelUpdate>(parameters);
    int failures = 0;
    // A 503 is an answer, so it arrives as an error; drop and time-out need no handler here.
    request->onError += [&](backend::IWebService*) { ++failures; };
    request->Send();
    ASSERT_TRUE(f.StepUntil([&] { return failures == 1; }));
    EXPECT_EQ(f.KeptIds(), std::vector<std::string>{parameters->thresholdLevelUpdate.clientId});

    // Offline, nothing goes out: neither the kept record nor, in the offline store's batch, a copy of it.
    f.store->SetUseOfflineMode(true);
    f.store->SendUnacknowledged("tok-1");
    f.engine.Step();
    // Counts requests to all paths, so a batch sent by the offline store would show as well. The
    // one request is the send that failed above.
    EXPECT_EQ(f.server.Requests().size(), 1u);
    // Leaving offline mode does not send the record by itself: the count is still one after the
    // next step.
    f.store->SetUseOfflineMode(false);

    // A report of the same connection sends nothing; a connection that returns sends the record,
    // which is forgotten once taken.
    f.server.ClearFaults();
    f.store->SetHasInternetConnection(true);
    f.engine.Step();
    EXPECT_EQ(f.server.Requests().size(), 1u);
    // The connection must be lost first, because the send hangs on the change from false to true
    // and not on the value reported.
    f.store->SetHasInternetConnection(false);
    f.store->SetHasInternetConnection(true);
    ASSERT_TRUE(f.StepUntil([&] { return f.KeptIds().empty(); }));
    const auto sends = f.server.Requests();
    ASSERT_EQ(sends.size(), 2u);
    // The resend carries the id of the first send, so the backend can tell a repeat from a new
    // update.
    EXPECT_EQ(sends[1].Header("Idempotency-Key"), parameters->thresholdLevelUpdate.clientId);
}
