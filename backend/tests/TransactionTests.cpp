/*
 * Checks that the requests for spendable, collectible and threshold transactions post the right
 * body when online and keep a record and answer by themselves when offline. Online tests set a
 * canned reply on a fake backend, send, then compare the captured request, the parsed answer and
 * the log lines. Offline tests call GoOffline first, send, step the engine's clock past a short
 * delay, then compare the answer with the stored records and with the live totals. Those totals
 * sit in the running game's manager or, when no game runs, in the global UserData, so tests reset
 * them before each case. A second fixture adds a game definition and a running chapter game, for
 * rewards and the experience ladder.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/legacy/UserData.h"
#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadGameData.h"
#include "backend/tests/EndpointTestSupport.h"
#include "backend/transactions/RequestThresholdLevelUpdate.h"
#include "backend/transactions/RequestTransactionCollectible.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/web/RequestImpl.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeUserGameDataManager.h"
#include "engine/compat/DateTime.h"
#include "engine/crypto/Guid.h"
#include "engine/services/DataPaths.h"
#include "engine/services/Prefs.h"

namespace backend::test {
namespace {

using Json = nlohmann::ordered_json;

// Shared setup for the online and offline tests. A test is online until it calls GoOffline; until
// then store is null, so Stored must not be used.
class TransactionTest : public EndpointFixture {
protected:
    TransactionTest() {
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        controller.appDataManager = appData;
        // Stored looks records up under this same name, so the two have to change together.
        appData->SetUserName("alice");
    }

    // Replaces the store with a new one over the fixture's prefs file. WhenEnabled runs before
    // offline mode is switched on.
    void GoOffline() {
        store = std::make_shared<OfflineManager>(&prefs);
        store->WhenEnabled();
        store->SetUseOfflineMode(true);
    }
    // Sets up the user game manager that stands for a running game and gives it its starting
    // totals. The returned pointer lets a test see totals changed in place. The chapterGame flag
    // decides whether a collectible is handled as a won or lost chapter or as a plain deduction.
    core::FakeUserGameDataManager* RunGame(IdCounts spendables, bool chapterGame = false) {
        auto* m = appData->SetupUserGameDataManager<core::FakeUserGameDataManager>();
        m->spendables = std::move(spendables);
        m->isChapterGameManager = chapterGame;
        return m;
    }
    // Parses the whole store anew on each call, so it shows the state at that moment. A list or
    // user that is missing gives a JSON null, whose size is 0.
    Json Stored(const char* list) const { return Json::parse(store->ToJson())[list]["alice"]; }

    // Sends offline and steps past the answer's delay; the answer (null when none came).
    template <class R, class P>
    std::shared_ptr<P> AnswerOffline(R& request) {
        // The handler below captures these locals by reference, so the request must not raise
        // another success after this function returns. Pass a new request for each call.
        std::shared_ptr<P> answer;
        int calls = 0;
        request.onSuccess += [&](std::shared_ptr<P> a) {
            answer = a;
            ++calls;
        };
        request.Send();
        // The two steps bracket the delay: nothing may arrive by 0.4 s, and the answer is due by
        // 0.6 s. Changing the delay in the requests means changing both steps.
        e.StepSeconds(0.4);
        EXPECT_FALSE(answer) << "answered before the delay";
        e.StepSeconds(0.2);
        // Only a double answer fails here. An absent one is returned as null, so callers assert on
        // the result before they read it.
        EXPECT_LE(calls, 1);
        return answer;
    }

    core::FakeAppDataManager* appData = nullptr;
    // The path is built from the base fixture's engine, which is constructed before this member.
    // It is declared ahead of store, so the store member is released before the prefs it points
    // to.
    engine::Prefs prefs{e.Paths().PersistentDataPath() + "/transaction-prefs.json"};
    std::shared_ptr<OfflineManager> store;
};

IdCounts Counts(std::initializer_list<std::pair<const std::string, int>> entries) {
    return IdCounts(entries);
}
// Turns counts into JSON through the engine's own writer so that they can be compared with a
// literal. Json is the ordered variant, whose objects compare as sequences, so key order matters:
// {"a":3,"n":1} does not equal {"n":1,"a":3}.
Json JsonOf(const IdCounts& counts) {
    return Json::parse(engine::json::Write(counts));
}

// Each of the three builders uses a token of its own, so the Authorization check also shows that a
// request sent the token from its own parameters.
std::shared_ptr<RequestTransactionSpendable> SpendableRequest(SpendableTransaction record) {
    auto p = std::make_shared<RequestTransactionSpendable::Parameters>();
    p->authToken = "tok-s";
    p->spendableTransaction = std::move(record);
    return std::make_shared<RequestTransactionSpendable>(p);
}

std::shared_ptr<RequestTransactionCollectible> CollectibleRequest(CollectibleTransaction record) {
    auto p = std::make_shared<RequestTransactionCollectible::Parameters>();
    p->authToken = "tok-c";
    p->collectibleTransaction = std::move(record);
    return std::make_shared<RequestTransactionCollectible>(p);
}

std::shared_ptr<RequestThresholdLevelUpdate> ThresholdRequest(ThresholdLevelUpdate record) {
    auto p = std::make_shared<RequestThresholdLevelUpdate::Parameters>();
    p->authToken = "tok-t";
    p->thresholdLevelUpdate = std::move(record);
    return std::make_shared<RequestThresholdLevelUpdate>(p);
}

// Builds a finished attempt at game g1. Fields not set here keep their defaults, and the key test
// relies on that for game_interrupted and threshold_id.
CollectibleTransaction Attempt(IdCounts received, IdCounts spent, AccomplishmentCounts accomplishments = {}) {
    CollectibleTransaction c;
    c.game_id = "g1";
    c.collectibles_received = std::move(received);
    c.spendables_spent = std::move(spent);
    // Empty accomplishments are left unset instead of stored as an empty map, so a record without
    // accomplishments is covered too.
    if (!accomplishments.Empty()) c.accomplishments = std::move(accomplishments);
    return c;
}

// The spawned count is fixed at 4, apart from the kill counts used here, so experience computed
// from the wrong counter would show. The killed count is text, which lets a test pass something
// that is no number. Spawned goes in first because the body comparison depends on key order.
AccomplishmentCounts Kills(const std::string& monster, const std::string& killed) {
    AccomplishmentCounts a;
    a[monster]["spawned"] = "4";
    a[monster]["killed"] = killed;
    return a;
}

// --- online -----------------------------------------------------------------------------------

TEST_F(TransactionTest, SpendablePostsTheKeysOfItsKindAndCarriesTheResponseCode) {
    // One canned reply serves every case below. Status 201 is chosen so that the response code has
    // a text other than the usual OK.
    backend.Json("POST", "/spendable-transactions", 201,
                 R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","spendables":{"a":3},"coins":20})");
    SpendableTransaction plain;
    plain.collection_type = SpendableTransactionCollectionType::free_tokens;
    plain.game_id = "g1";
    plain.spendables_received = Counts({{"a", 2}});
    // The kind is not set by hand for this record or the next: the expected bodies show that the
    // type itself supplies coin_transaction or impulse_purchase.
    SpendableCoinTransaction coins;
    coins.coins_spent = 50;
    coins.spendables_received = Counts({{"a", 1}});
    SpendableImpulsePurchaseTransaction impulse;
    impulse.impulse_purchase_id = "imp-1";
    struct Case {
        // The special kinds are held as plain SpendableTransaction values, so their extra key has
        // to survive that conversion: coins_spent with 50, impulse_purchase_id with imp-1. The
        // plain record must send neither key, while an unset game_id is still sent as null.
        SpendableTransaction record;
        Json body;
    };
    std::vector<Case> cases = {
        {plain,
         Json::parse(R"({"game_id":"g1","collection_type":"free_tokens","spendables_received":{"a":2}})")},
        {coins,
         Json::parse(R"({"game_id":null,"collection_type":"coin_transaction","spendables_received":{"a":1},
                                "coins_spent":50})")},
        {impulse,
         Json::parse(R"({"game_id":null,"collection_type":"impulse_purchase","spendables_received":null,
                                  "impulse_purchase_id":"imp-1"})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.dump());
        // Requests and log lines of the previous case are dropped, since the checks below count
        // log lines for this send alone. The canned reply has to stay in place.
        backend.Clear();
        lines.clear();
        auto request = SpendableRequest(c.record);
        std::shared_ptr<PayloadTransactionSpendable> answer;
        request->onSuccess += [&](std::shared_ptr<PayloadTransactionSpendable> a) { answer = a; };
        bool ok = false;
        auto r = SendAndRecord(*request, ok);
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/spendable-transactions");
        EXPECT_EQ(Json::parse(r.body), c.body);
        EXPECT_EQ(r.Header("Authorization"), "Bearer tok-s");
        // rfind with position 0 is a prefix test, so a charset after the media type is accepted.
        EXPECT_EQ(r.Header("Content-Type").rfind("application/json", 0), 0u);
        EXPECT_FALSE(r.HasHeader("client-version"));
        EXPECT_EQ(Lines("Request: " + r.body).size(), 1u);
        EXPECT_TRUE(Lines("Request Success").empty());
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->id.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
        EXPECT_EQ(JsonOf(*answer->spendables), Json::parse(R"({"a":3})"));
        EXPECT_EQ(answer->coins, 20);
        EXPECT_EQ(answer->responseCode, "Created");  // the transport's text of status 201
    }
}

TEST_F(TransactionTest, SpendableAnswerThatDoesNotParseIsAnError) {
    backend.Json("POST", "/spendable-transactions", 200, "not json");
    auto request = SpendableRequest(SpendableTransaction());
    bool errored = false;
    request->onError += [&](IWebService*) { errored = true; };
    // Starts as true so that the false expected below can only come from the send.
    bool ok = true;
    SendAndRecord(*request, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(errored);
    // The reply has status 200, so the error comes from parsing the body and not from the
    // transport.
    EXPECT_TRUE(AnyLineContains("Couldn't parse WebService response to payload of type"));
}

TEST_F(TransactionTest, CollectiblePostsAllTenKeysWithAnEmptyChallengeAsNull) {
    backend.Json("POST", "/collectible-transactions", 200,
                 R"({"id":"t1","game_id":"g1","spendables":{"a":3},"coins":12,
                     "experience":{"level":2,"chapters":{"c1":{"level":1,"gained":30}}}})");
    // The empty challenge must be posted as null and ch-9 as itself; the other keys are the same
    // in both rounds.
    for (std::string challenge : {"", "ch-9"}) {
        SCOPED_TRACE(challenge);
        backend.Clear();
        CollectibleTransaction record = Attempt(Counts({{"c1", 1}}), Counts({{"a", 2}}), Kills("m1", "3"));
        // 12.5 has an exact binary form, so the float compares equal to the number parsed from the
        // expected JSON.
        record.duration = 12.5f;
        record.challenge_id = challenge;
        record.meters = 3;
        record.points = 40;
        auto request = CollectibleRequest(record);
        std::shared_ptr<PayloadTransactionCollectible> answer;
        request->onSuccess += [&](std::shared_ptr<PayloadTransactionCollectible> a) { answer = a; };
        bool ok = false;
        auto r = SendAndRecord(*request, ok);
        Json expected =
            Json::parse(R"({"game_id":"g1","collectibles_received":{"c1":1},"spendables_spent":{"a":2},
            "game_interrupted":false,"threshold_id":null,"duration":12.5,"challenge_id":null,"meters":3,"points":40,
            "accomplishments":{"m1":{"spawned":"4","killed":"3"}}})");
        // Assigning to a key that already exists keeps its position, which the order-sensitive
        // comparison needs.
        if (!challenge.empty()) expected["challenge_id"] = challenge;
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/collectible-transactions");
        EXPECT_EQ(Json::parse(r.body), expected);
        EXPECT_EQ(r.Header("Authorization"), "Bearer tok-c");
        EXPECT_EQ(r.Header("Content-Type").rfind("application/json", 0), 0u);
        EXPECT_FALSE(r.HasHeader("client-version"));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->id, "t1");
        EXPECT_EQ(answer->coins, 12);
        EXPECT_EQ(JsonOf(*answer->spendables), Json::parse(R"({"a":3})"));
        ASSERT_TRUE(answer->experience);
        EXPECT_EQ(answer->experience->chapters.Find("c1")->gained, 30);
    }
}

TEST_F(TransactionTest, CollectibleRetryPostsTheSameBodyAndLogsItAgain) {
    // The hanging reply keeps the first attempt unanswered, so the only thing that can trigger a
    // second one is the Timeout call below.
    backend.Json("POST", "/collectible-transactions", 200, "{}", tools::Fault::Hang());
    auto request = CollectibleRequest(Attempt(Counts({{"c1", 1}}), Counts({{"a", 2}})));
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return backend.RequestCount() == 1; }));
    request->Timeout(request->GetWebService().get());  // as the transport reports a time-out
    ASSERT_TRUE(StepUntil([&] { return backend.RequestCount() == 2; }));
    auto sent = backend.Requests();
    // The retry must not rebuild the record into something different: both posts carry the same
    // bytes, and the body is logged once for each attempt.
    EXPECT_EQ(sent[1].body, sent[0].body);
    EXPECT_EQ(Lines("Request: " + sent[0].body).size(), 2u);
    EXPECT_EQ(request->retryCount, 1);
    // Ends the retry, which may still be waiting for its reply, before the test leaves.
    request->Dispose();
}

TEST_F(TransactionTest, ThresholdPostsToTheRecordsGameAndKeepsGoingAfterDispose) {
    // The delay makes sure that Dispose below runs while the reply is still on its way. The path
    // contains g7, which has to come from the record's game_id.
    backend.Json(
        "POST", "/games/g7/threshold-level-updates", 200,
        R"({"spendables":{"a":1,"b":4},"spendables_granted":{"b":4},"decorations":[{"achievement_id":"x"}]})",
        tools::Fault::Delay(0.2));
    ThresholdLevelUpdate record;
    record.game_id = "g7";
    record.threshold_id = "t1";
    record.spendables_spent = Counts({{"a", 2}});
    auto request = ThresholdRequest(record);
    std::shared_ptr<PayloadThresholdLevelUpdate> answer;
    request->onSuccess += [&](std::shared_ptr<PayloadThresholdLevelUpdate> a) { answer = a; };
    request->Send();
    request->Dispose();  // the transport is not the request's own
    ASSERT_TRUE(StepUntil([&] { return answer != nullptr; }));
    auto r = backend.Requests().at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(Json::parse(r.body),
              Json::parse(R"({"game_id":"g7","threshold_id":"t1","spendables_spent":{"a":2}})"));
    EXPECT_EQ(r.Header("Authorization"), "Bearer tok-t");
    EXPECT_EQ(r.Header("Content-Type").rfind("application/json", 0), 0u);
    EXPECT_FALSE(r.HasHeader("client-version"));
    EXPECT_EQ(JsonOf(*answer->spendables_granted), Json::parse(R"({"b":4})"));
    ASSERT_TRUE(answer->achievements);
    // The reply names this list decorations and its key achievement_id; the payload exposes them
    // as achievements and id.
    EXPECT_EQ(answer->achievements->at(0).id, "x");
}

// --- offline: spendables and thresholds -------------------------------------------------------

TEST_F(TransactionTest, OfflineSpendableIsStoredAtOnceAndGrantedIntoTheLiveMapAfterTheDelay) {
    GoOffline();
    // The offline answer reports this coin count; the grant itself carries no coins.
    UserData::GetData().CoinCount = 7;
    size_t sends = 0;
    for (bool gameRunning : {true, false}) {
        SCOPED_TRACE(gameRunning);
        // Removes the manager of the first round, so the second really runs without a game and has
        // to fall back on UserData.
        appData->CleanupUserGameDataManager();
        UserData::GetData().Spendables = Counts({{"a", 1}});
        core::FakeUserGameDataManager* game = gameRunning ? RunGame(Counts({{"a", 1}})) : nullptr;
        SpendableTransaction grant;
        grant.collection_type = SpendableTransactionCollectionType::homepage;
        grant.spendables_received = Counts({{"a", 2}, {"n", 1}});
        auto request = SpendableRequest(grant);
        std::shared_ptr<PayloadTransactionSpendable> answer;
        request->onSuccess += [&](std::shared_ptr<PayloadTransactionSpendable> a) { answer = a; };
        request->Send();
        // The store keeps the records of both rounds, so the expected size grows to 1 and then 2.
        EXPECT_EQ(Stored("_spendableTransactions").size(), ++sends);  // before the answer
        e.StepSeconds(0.4);
        EXPECT_FALSE(answer);
        e.StepSeconds(0.2);
        ASSERT_TRUE(answer);
        EXPECT_EQ(Stored("_spendableTransactions").back()["collection_type"], "homepage");
        EXPECT_EQ(answer->collectionType, "homepage");
        EXPECT_EQ(JsonOf(*answer->spendablesReceived), Json::parse(R"({"a":2,"n":1})"));
        EXPECT_EQ(answer->coins, 7);
        EXPECT_FALSE(answer->responseCode);
        EXPECT_TRUE(answer->id.IsEmpty());
        if (gameRunning) {
            // The held a:1 plus the granted a:2 gives 3, and n, not held before, is added with 1.
            EXPECT_EQ(JsonOf(*answer->spendables), Json::parse(R"({"a":3,"n":1})"));
            EXPECT_EQ(JsonOf(game->spendables), JsonOf(*answer->spendables));  // changed in place
        } else {
            // The legacy store granted before sending; its map is the answer, unchanged.
            EXPECT_EQ(JsonOf(*answer->spendables), Json::parse(R"({"a":1})"));
        }
        // Holds in both rounds: with a game running the grant goes to the game's map alone, and
        // without one nothing is added here.
        EXPECT_EQ(JsonOf(UserData::GetData().Spendables), Json::parse(R"({"a":1})"));
    }
    EXPECT_EQ(backend.RequestCount(), 0u);
}

// An offline record the device could not keep is no success: the caller hears an error (and
// offers its retry) instead of the offline answer.
TEST_F(TransactionTest, AnOfflineRecordThatCannotBeSavedEndsInAnError) {
    // Offline mode is set up while the path is still usable. Only then is the prefs file replaced
    // by a directory of the same name, which makes the later save fail.
    GoOffline();
    const std::string file = e.Paths().PersistentDataPath() + "/transaction-prefs.json";
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    SpendableTransaction grant;
    grant.spendables_received = Counts({{"a", 2}});
    auto request = SpendableRequest(grant);
    std::vector<std::string> events;
    request->onSuccess += [&](std::shared_ptr<PayloadTransactionSpendable>) { events.push_back("success"); };
    request->onError += [&](IWebService*) { events.push_back("error"); };
    request->Send();
    e.StepSeconds(1);
    // Comparing the whole list proves that exactly one error came and no success before or after
    // it.
    EXPECT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_EQ(Stored("_spendableTransactions").size(), 1u);  // kept in memory for the next save
    // Takes the directory away again so that the prefs path is no longer blocked.
    std::filesystem::remove_all(file);
}

TEST_F(TransactionTest, OfflineThresholdDeductsTheSpentAndGrantsTheLastMatchingRewards) {
    PayloadGameData game;
    game.levelThresholds.resize(2);
    // The id t1 appears in both levels with different rewards. The last match wins, so the
    // expected grant is b:1 from the second level and not c:9 from the first.
    game.levelThresholds[0].thresholds.push_back({"t1", "", 0, 0, Rewards{Counts({{"c", 9}}), {}}});
    game.levelThresholds[1].thresholds.push_back({"t2", "", 0, 0, Rewards{Counts({{"z", 1}}), {}}});
    game.levelThresholds[1].thresholds.push_back({"t1", "", 0, 0, Rewards{Counts({{"b", 1}}), {}}});
    game.levelThresholds[1].thresholds.push_back({"t3", "", 0, 0, std::nullopt});
    struct Case {
        std::string threshold;
        bool hasDefinition;
        const char* granted;
        const char* totals;
    };
    // Each case starts from a:5 and spends a:2 and x:1, which leaves a:3. The x was never held,
    // and it must not turn up in the totals as zero or as a negative count.
    const Case cases[] = {
        {"t1", true, R"({"b":1})", R"({"a":3,"b":1})"},
        {"t3", true, "{}", R"({"a":3})"},    // a threshold without rewards
        {"nope", true, "{}", R"({"a":3})"},  // matches no definition: spent still deducted
        {"t1", false, "{}", R"({"a":3})"},   // no selected game definition
    };
    GoOffline();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold + (c.hasDefinition ? "" : " without definition"));
        appData->payloadGameData = c.hasDefinition ? &game : nullptr;
        // Gives each case fresh totals, as the deduction changes the map in place.
        core::FakeUserGameDataManager* running = RunGame(Counts({{"a", 5}}));
        ThresholdLevelUpdate record;
        record.game_id = "g1";
        record.threshold_id = c.threshold;
        record.spendables_spent = Counts({{"a", 2}, {"x", 1}});
        auto request = ThresholdRequest(record);
        auto answer = AnswerOffline<RequestThresholdLevelUpdate, PayloadThresholdLevelUpdate>(*request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(JsonOf(*answer->spendables_granted), Json::parse(c.granted));
        EXPECT_EQ(JsonOf(*answer->spendables), Json::parse(c.totals));
        EXPECT_EQ(JsonOf(running->spendables), Json::parse(c.totals));
        ASSERT_TRUE(answer->achievements);
        EXPECT_TRUE(answer->achievements->empty());
    }
    // One record for each case: an update is stored even when its threshold has no rewards, no
    // match or no definition.
    EXPECT_EQ(Stored("_thresholdLevelUpdates").size(), 4u);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(TransactionTest, DisposedDuringTheWaitStillStoresAndAppliesButRaisesNothing) {
    GoOffline();
    core::FakeUserGameDataManager* running = RunGame(Counts({{"a", 1}}));
    SpendableTransaction grant;
    grant.spendables_received = Counts({{"a", 2}});
    auto request = SpendableRequest(grant);
    int successes = 0, disposes = 0;
    request->onSuccess += [&](std::shared_ptr<PayloadTransactionSpendable>) { ++successes; };
    request->onDispose += [&] { ++disposes; };
    request->Send();
    // Still inside the delay, so the request is disposed after the record was stored but before
    // the grant is applied.
    e.StepSeconds(0.2);
    request->Dispose();
    // Once the test's own reference is gone, only the pending wait can keep the request alive. The
    // final check shows that it lets go when it ends.
    std::weak_ptr<RequestTransactionSpendable> weak = request;
    request.reset();
    e.StepSeconds(1);
    EXPECT_EQ(successes, 0);
    // Exactly one: the end of the wait must not raise the event a second time.
    EXPECT_EQ(disposes, 1);
    EXPECT_EQ(Stored("_spendableTransactions").size(), 1u);
    // The held a:1 plus the granted a:2 gives 3, although nobody is told.
    EXPECT_EQ(JsonOf(running->spendables), Json::parse(R"({"a":3})"));
    EXPECT_TRUE(weak.expired());
}

// --- offline: collectibles ---------------------------------------------------------------------

TEST_F(TransactionTest, OfflineCollectibleOfAnotherGameSubtractsTheSpentFromTheLiveTotals) {
    GoOffline();
    UserData::GetData().CoinCount = 9;
    std::vector<std::string> ids;
    for (bool gameRunning : {true, false}) {
        SCOPED_TRACE(gameRunning);
        appData->CleanupUserGameDataManager();
        UserData::GetData().Spendables = Counts({{"a", 5}});
        core::FakeUserGameDataManager* game = gameRunning ? RunGame(Counts({{"a", 5}})) : nullptr;
        // Of the two ids spent, only a is held: 5 less 2 leaves 3, while b must not appear in the
        // totals even though the answer still lists it as spent.
        auto request = CollectibleRequest(Attempt(Counts({{"c1", 1}}), Counts({{"a", 2}, {"b", 1}})));
        request->Send();
        // Stored before the answer.
        EXPECT_EQ(Stored("_collectibleTransactions").size(), gameRunning ? 1u : 2u);
        std::shared_ptr<PayloadTransactionCollectible> answer;
        // Subscribing after Send works because the answer waits for the delay, so the stored
        // record can be checked first.
        request->onSuccess += [&](std::shared_ptr<PayloadTransactionCollectible> a) { answer = a; };
        e.StepSeconds(0.6);
        ASSERT_TRUE(answer);
        EXPECT_EQ(JsonOf(*answer->spendables), Json::parse(R"({"a":3})"));
        EXPECT_EQ(JsonOf(game ? game->spendables : UserData::GetData().Spendables),
                  Json::parse(R"({"a":3})"));
        EXPECT_EQ(JsonOf(*answer->collectiblesReceived), Json::parse(R"({"c1":1})"));
        EXPECT_EQ(JsonOf(*answer->spendablesSpent), Json::parse(R"({"a":2,"b":1})"));
        EXPECT_FALSE(answer->spendablesReceived);
        EXPECT_FALSE(answer->experience);
        // Stays 0 despite the coin count of 9 set above. The chapter game differs here and reports
        // the count.
        EXPECT_EQ(answer->coins, 0);
        EXPECT_EQ(answer->gameId, "g1");
        engine::compat::DateTime occurred;
        EXPECT_TRUE(engine::compat::TryParseIso8601(answer->occurredAt, occurred));
        // 19 characters for date and time, a point, seven digits and the Z make 28.
        EXPECT_EQ(answer->occurredAt.size(), 28u) << answer->occurredAt;  // seven fractional digits
        EXPECT_EQ(answer->occurredAt.back(), 'Z');
        auto guid = engine::crypto::Guid::Parse(answer->id);
        ASSERT_TRUE(guid);
        EXPECT_EQ(guid->ToString(), answer->id);  // the lower-case 36-character form
        ids.push_back(answer->id);
    }
    // Each answer gets an id of its own, so two sends never share one here.
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

// The chapter game: a game definition with a ladder (levels starting at 0, 100, 250, 450), one
// chapter rewarding {r: 2}, monster m1 worth 10 experience a kill.
class ChapterTransactionTest : public TransactionTest {
protected:
    // The definition is a member that appData points to, so tests can alter game after
    // construction and requests see the change. The running game starts with a:5 and is flagged as
    // the chapter game.
    ChapterTransactionTest() {
        game.id = "g1";
        // The starts lead to level sizes of 100, 150 and 200. Level 3 is the last and has no next
        // start, so its size is 0.
        int required[] = {0, 100, 250, 450};
        for (int i = 0; i < 4; ++i) game.chapterLevels.push_back({required[i], i, "g1"});
        PayloadGameCollectible chapter;
        chapter.id = "c1";
        // The reward has one id the player does not hold (r) and one already held (a), so both
        // adding and summing are covered.
        chapter.rewards = Rewards{Counts({{"r", 2}, {"a", 1}}), {}};
        game.collectibles.push_back(chapter);
        game.monsters.push_back({"m1", "Mite", 10});
        appData->payloadGameData = &game;
        GoOffline();
        running = RunGame(Counts({{"a", 5}}), true);
    }
    // Saves a state for g1 that holds only chapter c1, replacing what an earlier case left there.
    // The size is passed in and not derived from the ladder, so a case can store a level that the
    // ladder lacks.
    void StoreChapter(int level, int current, int size) {
        PayloadUserGameData state;
        PayloadExperienceInfo chapter;
        chapter.level = level;
        chapter.currentXP = current;
        chapter.nextLevelXP = size;
        state.experience.emplace().chapters.Set("c1", chapter);
        store->SaveUserGameData(&state, "g1");
    }
    // Call StoreChapter first: the pointer, the experience and the chapter are dereferenced
    // unchecked, and without a save the store has nothing for g1.
    const PayloadExperienceInfo& StoredChapter() const {
        return *store->GetUserGameData("g1")->experience->chapters.Find("c1");
    }
    // Plays chapter c1 once offline. A won of 1 is a win and 0 a loss; kills is the count of m1 as
    // text. The attempt spends a:2 each time, so a wrong deduction would show in the totals.
    std::shared_ptr<PayloadTransactionCollectible> Play(int won, const std::string& kills) {
        auto request =
            CollectibleRequest(Attempt(Counts({{"c1", won}}), Counts({{"a", 2}}), Kills("m1", kills)));
        return AnswerOffline<RequestTransactionCollectible, PayloadTransactionCollectible>(*request);
    }

    PayloadGameData game;
    core::FakeUserGameDataManager* running = nullptr;
};

TEST_F(ChapterTransactionTest, AWonChapterAddsItsRewardsAndALostOneNothingWithoutSubtractingTheSpent) {
    UserData::GetData().CoinCount = 33;
    struct Case {
        int won;
        const char* received;
        const char* totals;
    };
    // The order matters, as both cases play on the same running game. The win turns a:5 into a:6
    // and adds r:2; deducting the spent a:2 would give 4. The loss then receives nothing and
    // leaves those totals as they are.
    const Case cases[] = {{1, R"({"r":2,"a":1})", R"({"a":6,"r":2})"}, {0, "{}", R"({"a":6,"r":2})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        // Zero kills keep experience out of this test.
        auto answer = Play(c.won, "0");
        ASSERT_TRUE(answer);
        EXPECT_EQ(JsonOf(*answer->spendablesReceived), Json::parse(c.received));
        EXPECT_EQ(JsonOf(*answer->spendables), Json::parse(c.totals));
        EXPECT_EQ(JsonOf(running->spendables), Json::parse(c.totals));
        ASSERT_TRUE(answer->achievements);
        EXPECT_TRUE(answer->achievements->empty());
        EXPECT_EQ(answer->coins, 33);
    }
}

TEST_F(ChapterTransactionTest, TheExperienceLadderAdvancesTheStoredChapterOneLevelAtMost) {
    // The answer and the store differ on a level-up. The answer keeps the old level with the
    // unreduced experience, and nextSize gives the size of the level to come; the store already
    // holds the new level.
    struct Values {
        int level, current, size, nextSize;
    };
    struct Case {
        const char* name;
        Values stored;
        int gained;
        Values answer;  // level, current, size, next size
        Values after;   // stored level, current, size (nextSize unused)
    };
    // Level-up: 80 + 50 = 130 passes the size 100, so level 1 is stored with 30 left over and size
    // 250 - 100 = 150. Reaching the size exactly also counts: 100 + 50 = 150 moves to level 2 with
    // 0 left and size 200. A gain of 500 still moves one level only and stores 580 with size 0.
    // Level 7 is not on the ladder, so the answer's values are zero and the store is untouched.
    const Case cases[] = {
        {"level-up", {0, 80, 100, 0}, 50, {0, 130, 100, 150}, {1, 30, 150, 0}},
        {"inside the level", {0, 80, 100, 0}, 10, {0, 90, 100, 0}, {0, 90, 100, 0}},
        {"exactly at the next level", {1, 100, 150, 0}, 50, {1, 150, 150, 200}, {2, 0, 200, 0}},
        {"last level", {3, 10, 0, 0}, 50, {3, 60, 0, 0}, {3, 60, 0, 0}},
        {"past every level", {0, 80, 100, 0}, 500, {0, 580, 100, 0}, {1, 580, 0, 0}},
        {"level the ladder lacks", {7, 10, 5, 0}, 50, {0, 0, 0, 0}, {7, 10, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreChapter(c.stored.level, c.stored.current, c.stored.size);
        // A kill of m1 is worth 10, so a gain of 50 needs 5 kills. The gains in the table have to
        // be multiples of 10.
        auto answer = Play(1, std::to_string(c.gained / 10));
        ASSERT_TRUE(answer);
        ASSERT_TRUE(answer->experience);
        EXPECT_EQ(answer->experience->level, 0);
        EXPECT_EQ(answer->experience->chapters.Size(), 1u);
        const PayloadExperienceInfo* chapter = answer->experience->chapters.Find("c1");
        ASSERT_TRUE(chapter);
        // The gain is reported even for the level that the ladder lacks, where the other values
        // stay zero.
        EXPECT_EQ(chapter->gained, c.gained);
        EXPECT_EQ(chapter->level, c.answer.level);
        EXPECT_EQ(chapter->currentXP, c.answer.current);
        EXPECT_EQ(chapter->nextLevelXP, c.answer.size);
        EXPECT_EQ(chapter->newNextLevelXP, c.answer.nextSize);
        EXPECT_EQ(StoredChapter().level, c.after.level);
        EXPECT_EQ(StoredChapter().currentXP, c.after.current);
        EXPECT_EQ(StoredChapter().nextLevelXP, c.after.size);
    }
}

TEST_F(ChapterTransactionTest, WithoutAStoredChapterOrGameDefinitionTheValuesStayZero) {
    for (bool hasDefinition : {true, false}) {
        SCOPED_TRACE(hasDefinition);
        appData->payloadGameData = hasDefinition ? &game : nullptr;
        auto answer = Play(1, "3");
        ASSERT_TRUE(answer);
        const PayloadExperienceInfo* chapter = answer->experience->chapters.Find("c1");
        ASSERT_TRUE(chapter);
        // With the definition, 3 kills at 10 give 30. Without it there is neither a monster value
        // nor a reward to look up, so both the gain and the received spendables come out empty.
        EXPECT_EQ(chapter->gained, hasDefinition ? 30 : 0);
        EXPECT_EQ(chapter->level + chapter->currentXP + chapter->nextLevelXP + chapter->newNextLevelXP, 0);
        EXPECT_EQ(JsonOf(*answer->spendablesReceived),
                  Json::parse(hasDefinition ? R"({"r":2,"a":1})" : "{}"));
    }
    // Neither play may create a state for g1: experience only advances a chapter that was stored
    // before.
    EXPECT_FALSE(store->GetUserGameData("g1"));
}

TEST_F(ChapterTransactionTest, GainedExperienceCountsKillsOfDefinedMonsters) {
    // Differs from the fixture's 10, so the award must be read from the definition passed in: 3
    // kills give 60.
    game.monsters[0].experienceAwarded = 20;
    struct Case {
        const char* name;
        AccomplishmentCounts accomplishments;
        int gained;
        bool warns;
    };
    AccomplishmentCounts spawnedOnly;
    spawnedOnly["m1"]["spawned"] = "9";
    AccomplishmentCounts two = Kills("m1", "3");
    // Writes the same count again, so m1 still gives 60; the 5 kills of the undefined ghost add
    // nothing.
    two["m1"]["killed"] = "3";
    two["ghost"]["killed"] = "5";
    const Case cases[] = {
        {"spawned 4, killed 3", Kills("m1", "3"), 60, false},
        {"spawns earn nothing", spawnedOnly, 0, false},
        {"undefined monster", Kills("ghost", "3"), 0, false},
        {"defined and undefined", two, 60, false},
        {"count that is no number", Kills("m1", "3x"), 0, true},
        {"no accomplishments", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // Both the captured lines and the log's recent entries are cleared, so a warning from one
        // case cannot count for the next.
        e.Log().ClearRecent();
        auto request = CollectibleRequest(Attempt(Counts({{"c1", 1}}), {}, c.accomplishments));
        // Called directly and without a send, so neither the delay nor the store plays a part. A
        // null definition is allowed and gives 0.
        EXPECT_EQ(request->CalculateGainedXP(&game), c.gained);
        EXPECT_EQ(request->CalculateGainedXP(nullptr), 0);
        EXPECT_EQ(AnyLineContains("is not a whole number"), c.warns);
    }
}

}  // namespace
}  // namespace backend::test
