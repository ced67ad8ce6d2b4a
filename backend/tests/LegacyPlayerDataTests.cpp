/*
 * Checks how player data changes when transactions are made and when their answers come in. The
 * fixture installs a sender that only records, so a transaction first alters the local figures and
 * leaves its record there. A test then plays the backend by raising the sender's static done
 * events by hand, and reads the new figures from UserData. Each UserData event adds a line to one
 * shared list, which shows both which events came and in what order. Transactions need the auth
 * token and the game id that the fixture sets first.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/legacy/ILegacyCollectible.h"
#include "backend/legacy/ILegacyItemTables.h"
#include "backend/legacy/ILegacyTransactionSender.h"
#include "backend/legacy/Transactions.h"
#include "backend/legacy/UserData.h"
#include "backend/offline/OfflineManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/json/JsonRecord.h"
#include "engine/services/DataPaths.h"
#include "engine/services/Prefs.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;
using Type = SpendableTransactionCollectionType;

IdCounts Counts(std::initializer_list<std::pair<const std::string, int>> entries) {
    return IdCounts(entries);
}
// Writes the value with the engine's JSON writer and parses it back, so comparisons cover field
// names and left-out fields too. The ordered JSON type also compares the order of keys, so
// expected texts must list them as they are written.
template <class T>
Json JsonOf(const T& value) {
    return Json::parse(engine::json::Write(value));
}

// Stores a copy of each record and answers nothing. Entries with the same index in the spendable
// and analytics lists belong to one call.
struct FakeSender : ILegacyTransactionSender {
    std::vector<SpendableTransaction> spendables;
    std::vector<std::optional<TransactionAnalytics>> analytics;
    std::vector<CollectibleTransaction> collectibles;
    std::vector<ThresholdLevelUpdate> thresholds;

    void SendSpendableTransaction(const SpendableTransaction& t,
                                  const std::optional<TransactionAnalytics>& a) override {
        spendables.push_back(t);
        analytics.push_back(a);
    }
    void SendCollectibleTransaction(const CollectibleTransaction& t) override { collectibles.push_back(t); }
    void SendThresholdLevelUpdate(const ThresholdLevelUpdate& t) override { thresholds.push_back(t); }
};

// Its requirement stays null until it is set directly or Initialize copies it from
// builtOnInitialize, which imitates a collectible that builds its requirement late.
struct FakeCollectible : ILegacyCollectible {
    std::string id = "c1";
    std::optional<IdCounts> required;
    std::optional<IdCounts> builtOnInitialize;
    int initializeCalls = 0;

    std::string CollectibleId() const override { return id; }
    // Null means no requirement has been built yet. An empty map is a different thing: a built
    // requirement that asks for nothing.
    const IdCounts* RequiredSpendables() const override { return required ? &*required : nullptr; }
    bool Initialize() override {
        ++initializeCalls;
        required = builtOnInitialize;
        // False when there was nothing to build, which leaves the requirement null.
        return required.has_value();
    }
};

// An id without an entry gives an empty result, or null for a group, so a test fills in only what
// it needs.
struct FakeItemTables : ILegacyItemTables {
    std::map<std::string, IdCounts> required, typesRequired;
    std::map<std::string, std::vector<std::string>> groups;

    std::optional<IdCounts> GetSpendablesRequired(const std::string& id) const override {
        auto it = required.find(id);
        return it == required.end() ? std::nullopt : std::optional<IdCounts>(it->second);
    }
    std::optional<IdCounts> GetMultiSpendableTypesRequired(const std::string& id) const override {
        auto it = typesRequired.find(id);
        return it == typesRequired.end() ? std::nullopt : std::optional<IdCounts>(it->second);
    }
    const std::vector<std::string>* GetMultiSpendableTypeDefinitionById(
        const std::string& id) const override {
        auto it = groups.find(id);
        return it == groups.end() ? nullptr : &it->second;
    }
};

class LegacyPlayerDataTest : public ::testing::Test {
protected:
    LegacyPlayerDataTest() {
        manager = engine::SceneObject::Create("DatabaseManager")->AddComponent<DatabaseManagerLegacy>();
        // Transactions do nothing without a token, so it is set for all tests. One test empties it
        // again to show this.
        manager->SetAuthToken("tok");
        ILegacyTransactionSender::SetCurrent(&sender);
        UserData::SetGameId("g1");
        UserData::OnUserDataUpdateDone() += [this] { events.push_back("updated"); };
        UserData::OnCoinCountChanged() += [this] { events.push_back("coins"); };
        UserData::OnGetPlayerStateDone() += [this] { events.push_back("state"); };
        // The line names both the outcome and the collection type, which shows that the type of
        // the pending transaction is remembered until its answer comes.
        UserData::OnSpendableTransactionDone() += [this](bool ok, Type type) {
            events.push_back(std::string("spendable ") + (ok ? "ok " : "failed ") +
                             std::string(SpendableTransactionCollectionTypeName(type)));
        };
        UserData::OnCollectibleTransactionDone() += [this](std::shared_ptr<PayloadTransactionCollectible> p) {
            events.push_back("collectible " + p->id);
        };
        UserData::OnCollectibleTransactionFailed() += [this] { events.push_back("collectible failed"); };
        // This one event serves both outcomes, and a null payload means failure. Collectibles have
        // a separate event for that.
        UserData::OnThresholdLevelUpdateDone() += [this](std::shared_ptr<PayloadThresholdLevelUpdate> p) {
            events.push_back(p ? "threshold answered" : "threshold failed");
        };
    }
    // The sender is a member, so the static pointer to it must not outlast this object.
    ~LegacyPlayerDataTest() override { ILegacyTransactionSender::SetCurrent(nullptr); }

    // Nothing here undoes this, so a test that compares both modes has to run its online part
    // first.
    void GoOffline() {
        store = std::make_shared<OfflineManager>(&prefs);
        store->WhenEnabled();
        store->SetUseOfflineMode(true);
    }
    // Hands back the events so far and empties the list, so each check sees only what has happened
    // since the one before.
    std::vector<std::string> Taken() { return std::exchange(events, {}); }
    bool Logged(const std::string& text) {
        // Compares the whole message and ignores its type, so the expected text must be exact.
        for (const auto& [type, message] : e.Log().Recent())
            if (message == text) return true;
        return false;
    }

    // Comes before the preferences because their initializer asks it for the data path, and
    // members are built in the order of their declaration.
    engine::Engine e{engine::test::QuietOptions()};
    DatabaseManagerLegacy* manager = nullptr;
    FakeSender sender;
    std::vector<std::string> events;
    engine::Prefs prefs{e.Paths().PersistentDataPath() + "/legacy-prefs.json"};
    // Stays null until GoOffline is called.
    std::shared_ptr<OfflineManager> store;
};

TEST_F(LegacyPlayerDataTest, ASpendableGrantIsLocalAtOnceAndTheAnswerReplacesTheFigures) {
    Data& data = UserData::GetData();
    data.Spendables = Counts({{"a", 1}});
    data.CoinCount = 100;
    // Grants 2 of "a" on top of 1 and spends 50 of 100 coins. "ghost" isn't among the held
    // spendables, so it is logged and not added.
    Transactions::CreateSpendableTransaction(Counts({{"a", 2}, {"ghost", 1}}), Type::coin_transaction, 50,
                                             "item-1", "single", "a", "2", "");
    EXPECT_EQ(JsonOf(data.Spendables), Json::parse(R"({"a":3})"));
    EXPECT_EQ(data.CoinCount, 50);
    EXPECT_TRUE(Logged("Failed to grant spendable. Id not found: ghost"));
    ASSERT_EQ(sender.spendables.size(), 1u);
    // The record carries the grant as it was asked for, including "ghost", although the local
    // figures left that out.
    EXPECT_EQ(JsonOf(sender.spendables[0]),
              Json::parse(R"({"game_id":"g1","collection_type":"coin_transaction",
        "spendables_received":{"a":2,"ghost":1},"coins_spent":50})"));
    ASSERT_TRUE(sender.analytics[0]);
    EXPECT_EQ(sender.analytics[0]->MarketItemId, "item-1");
    EXPECT_EQ(sender.analytics[0]->MarketSingleSpendableCounts, "2");
    EXPECT_EQ(Taken(), std::vector<std::string>{"updated"});

    auto answer = std::make_shared<PayloadTransactionSpendable>();
    answer->spendables = Counts({{"a", 9}});
    answer->coins = 30;
    // Plays the part of the backend: the fake sender never answers by itself.
    ILegacyTransactionSender::OnSendSpendableTransactionDone()(answer, true);
    // The answer's figures replace the local ones and are not added to them: 9, not 3 + 9, and 30
    // coins.
    EXPECT_EQ(JsonOf(data.Spendables), Json::parse(R"({"a":9})"));
    EXPECT_EQ(data.CoinCount, 30);
    // The data updates come before the transaction's own report, so a listener to that report
    // already finds the new figures.
    EXPECT_EQ(Taken(),
              (std::vector<std::string>{"updated", "updated", "updated", "spendable ok coin_transaction"}));
    ILegacyTransactionSender::OnSendSpendableTransactionDone()(answer, true);  // not waited for: ignored
    EXPECT_TRUE(Taken().empty());

    Transactions::CreateSpendableTransaction(Counts({{"a", 1}}), Type::impulse_purchase, 0, "", "", "", "",
                                             "imp-7");
    // With no coins spent the record leaves coins_spent out, while the purchase id now appears.
    // The first record was the other way round.
    EXPECT_EQ(JsonOf(sender.spendables[1]),
              Json::parse(R"({"game_id":"g1","collection_type":"impulse_purchase",
        "spendables_received":{"a":1},"impulse_purchase_id":"imp-7"})"));
    Taken();
    ILegacyTransactionSender::OnSendSpendableTransactionDone()(nullptr, false);
    // The 9 from the answer plus the 1 granted here. The failure takes nothing back.
    EXPECT_EQ(JsonOf(data.Spendables), Json::parse(R"({"a":10})"));  // the local grant stays
    EXPECT_EQ(Taken(), (std::vector<std::string>{"updated", "spendable failed impulse_purchase"}));
}

TEST_F(LegacyPlayerDataTest, AnEmptyGameIdLeavesSpendableRecordsWithoutOneAndCollectiblesWithTheEmptyId) {
    UserData::SetGameId("");
    Transactions::CreateSpendableTransaction({}, Type::free_tokens, 0, "", "", "", "", "");
    FakeCollectible asset;
    // A requirement that is present but empty, so there is something to read and nothing to pay.
    asset.required = Counts({});
    Transactions::CreateCollectibleTransaction(asset);
    Transactions::CreateThresholdLevelUpdate({}, "t1");
    // Unlike the coins and the purchase id, which are left out when unset, the game id is still
    // written, as null.
    EXPECT_EQ(JsonOf(sender.spendables.at(0)),
              Json::parse(R"({"game_id":null,"collection_type":"free_tokens","spendables_received":{}})"));
    EXPECT_EQ(sender.collectibles.at(0).game_id, "");
    // The collectible overload works out what is received from the asset itself: one of its own
    // id.
    EXPECT_EQ(JsonOf(*sender.collectibles[0].collectibles_received), Json::parse(R"({"c1":1})"));
    EXPECT_EQ(sender.thresholds.at(0).game_id, "");
}

TEST_F(LegacyPlayerDataTest, WithoutAnAuthTokenTheTransactionsDoNothing) {
    manager->SetAuthToken("");
    Data& data = UserData::GetData();
    data.Spendables = Counts({{"a", 5}});
    data.CoinCount = 10;
    Transactions::CreateSpendableTransaction(Counts({{"a", 1}}), Type::coin_transaction, 5, "", "", "", "",
                                             "");
    Transactions::CreateCollectibleTransaction(Counts({{"a", 1}}), "c1", 1, false, nullptr);
    Transactions::CreateThresholdLevelUpdate(Counts({{"a", 1}}), "t1");
    // The token is checked before anything else happens: neither the cost nor the grant is
    // applied, no record is made and no event is raised.
    EXPECT_EQ(JsonOf(data.Spendables), Json::parse(R"({"a":5})"));
    EXPECT_EQ(data.CoinCount, 10);
    EXPECT_TRUE(data.Collectibles.Empty());
    EXPECT_TRUE(sender.spendables.empty() && sender.collectibles.empty() && sender.thresholds.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(LegacyPlayerDataTest, LocalCoinAndSpendableUpdatesIgnoreNegativeCountsAndMissingMaps) {
    struct Case {
        const char* name;
        void (*apply)();
        int coins;
        std::vector<std::string> events;
    };
    // Zero is an accepted count and only negative ones are ignored. The two coin functions raise
    // different events, "updated" and "coins", so a listener can tell them apart.
    const Case cases[] = {
        {"negative coins", [] { UserData::UpdateCoins(-1); }, 8, {}},
        {"coins", [] { UserData::UpdateCoins(5); }, 5, {"updated"}},
        {"zero coins", [] { UserData::UpdateCoins(0); }, 0, {"updated"}},
        {"host coins", [] { UserData::UpdateCointCountLocally(3); }, 3, {"coins"}},
        {"negative host coins", [] { UserData::UpdateCointCountLocally(-4); }, 8, {}},
        {"no map", [] { UserData::UpdateSpendablesLocally(nullptr); }, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from 8, so a coin count still at 8 means the call left it alone.
        UserData::GetData().CoinCount = 8;
        c.apply();
        EXPECT_EQ(UserData::GetData().CoinCount, c.coins);
        EXPECT_EQ(Taken(), c.events);
    }
    IdCounts replacement = Counts({{"z", 1}});
    UserData::UpdateSpendablesLocally(&replacement);
    // The given map takes the place of the old one as a whole and is not merged into it.
    EXPECT_EQ(JsonOf(UserData::GetData().Spendables), Json::parse(R"({"z":1})"));
    EXPECT_EQ(Taken(), std::vector<std::string>{"updated"});
}

TEST_F(LegacyPlayerDataTest, APlayerStateKeepsLocalCountsOfCollectiblesBelowOneAndIsStoredOnlyOffline) {
    PayloadUserGameData state;
    state.spendables = Counts({{"s", 3}});
    // "c1" is reported as 0 though 2 are held locally, "c2" isn't mentioned at all, and "c3" is
    // new.
    state.collectibles = Counts({{"c1", 0}, {"c3", 1}});
    state.coins = 12;
    state.IsGiftboxRewarded = true;
    state.IsReturningUser = true;
    PayloadExperienceInfo& xp = state.experience.emplace();
    xp.level = 2;
    xp.currentXP = 40;
    xp.nextLevelXP = 90;
    PayloadExperienceInfo chapter;
    chapter.level = 1;
    chapter.currentXP = 5;
    chapter.nextLevelXP = 50;
    xp.chapters.Set("ch1", chapter);
    // The online round has to come first, since going offline lasts for the rest of the test.
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        if (offline) GoOffline();
        UserData::ClearData();
        Data& data = UserData::GetData();
        data.Collectibles = Counts({{"c1", 2}, {"c2", 4}});
        data.Spendables = Counts({{"old", 1}});
        UserData::UpdatePlayerState(state);
        // A count below one doesn't overwrite the local 2, and the unmentioned "c2" keeps its 4.
        // Only "c3" is taken over.
        EXPECT_EQ(JsonOf(data.Collectibles), Json::parse(R"({"c1":2,"c2":4,"c3":1})"));
        // Spendables follow another rule than collectibles: the state replaces them completely, so
        // "old" is gone.
        EXPECT_EQ(JsonOf(data.Spendables), Json::parse(R"({"s":3})"));
        EXPECT_EQ(data.CoinCount, 12);
        EXPECT_TRUE(data.IsGiftboxRewarded && data.IsReturningUser);
        ASSERT_TRUE(data.PlayerXP && data.ChapterXP);
        EXPECT_EQ(data.PlayerXP->Level, 2);
        EXPECT_EQ(data.PlayerXP->NextLevelXP, 90);
        EXPECT_EQ(data.ChapterXP->Find("ch1")->CurrentXP, 5);
        // A whole player state is announced by one event, not by one for each figure it changes.
        EXPECT_EQ(Taken(), std::vector<std::string>{"state"});
        // The store is still null in the first round, which makes the left side false. In the
        // second it must hold the state under the game id.
        EXPECT_EQ(store && store->GetUserGameData("g1"), offline);
    }
}

TEST_F(LegacyPlayerDataTest, ACollectibleIsPaidAndCountedAtOnceAndItsAnswerEndsInDoneOrFailed) {
    // Offline mode is on for all cases, so that the copy written to the store can be examined too.
    GoOffline();
    PayloadAccomplishment accomplishment;
    accomplishment.Duration = 9.5f;
    accomplishment.Accomplishments.emplace()["m1"]["killed"] = "2";
    struct Case {
        const char* name;
        bool withPayload, success;
        const char* spendablesAfter;
        std::vector<std::string> events;
        bool kept;
    };
    // The payload decides the figures and the flag decides the ending. A failure that carries an
    // answer still sets "a" to 7, yet it ends as failed and isn't kept. Without an answer the
    // local 2 stays.
    const Case cases[] = {
        {"success", true, true, R"({"a":7})", {"updated", "updated", "updated", "collectible t1"}, true},
        {"failure with an answer",
         true,
         false,
         R"({"a":7})",
         {"updated", "updated", "updated", "collectible failed"},
         false},
        {"failure without answer", false, false, R"({"a":2})", {"collectible failed"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::ClearData();
        Data& data = UserData::GetData();
        data.Spendables = Counts({{"a", 3}});
        data.PlayerXP = Data::XPData{4, 10, 60};
        Transactions::CreateCollectibleTransaction(Counts({{"a", 1}}), "c1", 1, true, &accomplishment);
        // One of the three is paid at once and the collectible is counted, before the backend has
        // said anything.
        EXPECT_EQ(JsonOf(data.Spendables), Json::parse(R"({"a":2})"));
        EXPECT_EQ(JsonOf(data.Collectibles), Json::parse(R"({"c1":1})"));
        // The sender gathers records over all cases, so the last one belongs to this round.
        const CollectibleTransaction& sent = sender.collectibles.back();
        EXPECT_EQ(sent.duration, 9.5f);
        EXPECT_TRUE(sent.game_interrupted);
        EXPECT_EQ(JsonOf(*sent.accomplishments), Json::parse(R"({"m1":{"killed":"2"}})"));
        // The store is read before the answer is raised, so it must have been written by the local
        // step, with the reduced count and the player's experience.
        auto stored = store->GetUserGameData("g1");
        ASSERT_TRUE(stored);
        EXPECT_EQ(JsonOf(stored->spendables), Json::parse(R"({"a":2})"));
        EXPECT_EQ(stored->experience->level, 4);
        EXPECT_EQ(stored->experience->nextLevelXP, 60);
        EXPECT_EQ(Taken(), std::vector<std::string>{"updated"});

        // Stays null for the case without a payload, which is how a request that brought no answer
        // is reported.
        std::shared_ptr<PayloadTransactionCollectible> answer;
        if (c.withPayload) {
            answer = std::make_shared<PayloadTransactionCollectible>();
            answer->id = "t1";
            answer->spendables = Counts({{"a", 7}});
        }
        ILegacyTransactionSender::OnSendCollectibleTransactionDone()(answer, c.success);
        EXPECT_EQ(JsonOf(data.Spendables), Json::parse(c.spendablesAfter));
        EXPECT_EQ(Taken(), c.events);
        // The payload is remembered as the last transaction only after a success, not merely
        // because one arrived.
        EXPECT_EQ(data.LastCollectibleTransaction.has_value(), c.kept);
    }
}

TEST_F(LegacyPlayerDataTest, AThresholdSpendsAtOnceAndHandsOnItsAnswer) {
    // Enough for both rounds, each of which spends one: 3, then 2, then 1.
    UserData::GetData().Spendables = Counts({{"a", 3}});
    for (bool answered : {true, false}) {
        SCOPED_TRACE(answered);
        Transactions::CreateThresholdLevelUpdate(Counts({{"a", 1}}), "t1");
        EXPECT_EQ(sender.thresholds.back().threshold_id, "t1");
        EXPECT_EQ(Taken(), std::vector<std::string>{"updated"});
        // Null stands for a failed update. It is passed on as it is, and the fixture's handler
        // turns it into "threshold failed".
        ILegacyTransactionSender::OnSendThresholdUpdateDone()(
            answered ? std::make_shared<PayloadThresholdLevelUpdate>() : nullptr);
        EXPECT_EQ(Taken(), std::vector<std::string>{answered ? "threshold answered" : "threshold failed"});
    }
    // Both rounds have been paid for, so the failed one gave nothing back.
    EXPECT_EQ(JsonOf(UserData::GetData().Spendables), Json::parse(R"({"a":1})"));
}

TEST_F(LegacyPlayerDataTest, TheRequirementCheckComparesEveryRequiredCount) {
    struct Case {
        const char* name;
        std::optional<IdCounts> required, builtOnInitialize;
        bool expected;
        int initializeCalls;
    };
    // An empty requirement is met by anyone. A null one makes the check call Initialize once: if
    // that builds a requirement it is compared as usual, and if not the check fails. Collectibles
    // that already have one are not initialized again.
    const Case cases[] = {
        {"empty requirement", Counts({}), std::nullopt, true, 0},
        {"enough", Counts({{"a", 2}, {"b", 1}}), std::nullopt, true, 0},
        {"too few", Counts({{"a", 3}}), std::nullopt, false, 0},
        {"not held", Counts({{"x", 1}}), std::nullopt, false, 0},
        {"built on first use", std::nullopt, Counts({{"a", 1}}), true, 1},
        {"never built", std::nullopt, std::nullopt, false, 1},
    };
    // Holding 2 of "a" meets a requirement of 2 but not of 3, so the comparison includes equality.
    UserData::GetData().Spendables = Counts({{"a", 2}, {"b", 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCollectible asset;
        asset.required = c.required;
        asset.builtOnInitialize = c.builtOnInitialize;
        EXPECT_EQ(Transactions::VerifyCollectibleTransactionRequirements(asset), c.expected);
        EXPECT_EQ(asset.initializeCalls, c.initializeCalls);
    }
    // An id that isn't held at all is logged as well as failing the check.
    EXPECT_TRUE(Logged(
        "*** VerifyTransactionRequirements : spendable x not found in PlumoraUserData.Data.Spendables"));
}

TEST_F(LegacyPlayerDataTest, TheMultiSpendableCheckFallsBackToAnySatisfiedGroup) {
    FakeItemTables tables;
    // Needs both "a" and "b" directly. No case holds "b", so "c1" can pass only through a group.
    tables.required["c1"] = Counts({{"a", 1}, {"b", 1}});
    // "ghost-type" has no group behind it, so it can't be satisfied. It must be logged without
    // keeping "potions" from being tried.
    tables.typesRequired["c1"] = Counts({{"ghost-type", 1}, {"potions", 3}});
    tables.groups["potions"] = {"a", "c", "d"};
    tables.required["c2"] = Counts({{"a", 2}});
    struct Case {
        const char* name;
        std::string collectible;
        IdCounts held;
        bool expected;
    };
    // A group adds up what is held of its members: 2 of "a" and 1 of "c" reach the 3 needed, while
    // 1 and 1 stop at 2. An id with no requirement fails here, whereas an empty one passes the
    // simpler check.
    const Case cases[] = {
        {"one of two required, group of 2 + 1 reaches 3", "c1", Counts({{"a", 2}, {"c", 1}}), true},
        {"group short of its total", "c1", Counts({{"a", 1}, {"c", 1}}), false},
        {"direct requirement met", "c2", Counts({{"a", 2}}), true},
        {"no requirement at all", "unknown", Counts({{"a", 9}}), false},
    };
    // The tables are local to this test, so the static pointer has to be cleared again at the end.
    ILegacyItemTables::SetCurrent(&tables);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::GetData().Spendables = c.held;
        FakeCollectible asset;
        asset.id = c.collectible;
        EXPECT_EQ(Transactions::VerifyCollectibleTransactionMultiSpendableRequirements(asset), c.expected);
    }
    EXPECT_TRUE(
        Logged("Multi spendable type definitions does not contain spendableType with id: ghost-type"));
    ILegacyItemTables::SetCurrent(nullptr);
}

}  // namespace
}  // namespace backend
