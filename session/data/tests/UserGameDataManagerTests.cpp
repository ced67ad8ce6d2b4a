/*
 * Feeds hand-built backend answers to the player's data manager and checks the resulting counts,
 * coins, events, logged errors and offline copy. Most tests bypass the network: LoadPlayer
 * establishes a known state through the player-state path, then one answer is processed and
 * compared with it. The last test runs on the web test fixture instead and sends a real load
 * request that is never answered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "backend/tests/WebTestSupport.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "session/data/GuestGameDataManager.h"
#include "session/data/UserGameDataManager.h"

namespace session {
namespace {

using Counts = IUserGameDataManager::Counts;

// BackendServices is given the controller's address, so the controller must stay alive while it is
// registered. Both listeners write to the one events vector, which lets a test check their
// relative order.
struct UserGameDataManagerTest : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController controller;
    core::FakeAppDataManager* appData = nullptr;
    UserGameDataManager* manager = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        appData->SetUserName("alice");
        appData->SetGameIdSelected("game1");
        controller.appDataManager = appData;
        backend::BackendServices::SetAppController(&controller);
        manager = engine::SceneObject::Create("UserData")->AddComponent<UserGameDataManager>();
        manager->Setup();
        manager->AddOnUpdateUserData([this](core::IDataManager&) { events.push_back("update"); });
        manager->OnNewCollectibleSequence() += [this](const std::string& id) { events.push_back("new " + id); };
    }
    // Runs before the fixture's members are destroyed, so BackendServices isn't left pointing to a
    // dead controller.
    void TearDown() override { backend::BackendServices::SetAppController(nullptr); }

    // Processing a player state raises an update of its own. The events are cleared afterwards so
    // that a test sees only what its own calls raise.
    void LoadPlayer(Counts spendables, Counts collectibles, int coins) {
        auto state = std::make_shared<backend::PayloadUserGameData>();
        state->spendables = std::move(spendables);
        state->collectibles = std::move(collectibles);
        state->coins = coins;
        manager->ProcessPayloadUserGameData(state);
        events.clear();
    }
};

// Received collectibles are added to the held ones: 2 + 1 gives 3, and an absent entry counts from
// 0 to 1. Spendables are replaced instead, so x goes from 5 to 3, not to 8.
TEST_F(UserGameDataManagerTest, CollectibleAnswerAddsReceivedCountsThenAnnouncesThem) {
    struct Case {
        Counts before;
        int expected;
    };
    for (const Case& c : {Case{{{"a", 2}}, 3}, Case{{}, 1}}) {
        LoadPlayer({{"x", 5}}, c.before, 40);
        auto answer = std::make_shared<backend::PayloadTransactionCollectible>();
        answer->id = "t1";
        answer->collectiblesReceived = Counts{{"a", 1}};
        answer->spendables = Counts{{"x", 3}};
        answer->coins = 99;
        manager->ProcessPayloadTransactionCollectible(answer);

        EXPECT_EQ(manager->GetUserCollectibleAmount("a"), c.expected);
        EXPECT_EQ(manager->GetUserSpendableAmount("x"), 3);
        EXPECT_EQ(manager->Coins(), 40);  // a collectible answer leaves the coins
        // The update comes first, so listeners to the sequence find the counts already current. An
        // id is announced even if the player held it before, as the row starting at 2 shows.
        EXPECT_EQ(events, (std::vector<std::string>{"update", "new a"}));
        EXPECT_EQ(manager->GetLastTransactionCollectibleId(), "t1");
    }
}

TEST_F(UserGameDataManagerTest, SpendableAnswerSetsSpendablesAndCoins) {
    LoadPlayer({{"x", 5}}, {}, 40);
    auto answer = std::make_shared<backend::PayloadTransactionSpendable>();
    answer->spendables = Counts{{"x", 7}};
    answer->coins = 12;
    manager->ProcessPayloadTransactionSpendable(answer);
    EXPECT_EQ(manager->GetUserSpendableAmount("x"), 7);
    EXPECT_EQ(manager->Coins(), 12);
    // The answer carries no id, yet one is reported; 36 characters is the length of a UUID in text
    // form, 32 hex digits and 4 hyphens.
    EXPECT_EQ(manager->GetLastTransactionSpendableId().size(), 36u);
    // The live map is the answer's own.
    EXPECT_EQ(&manager->Spendables(), &*answer->spendables);
}

// Holding exactly the required amount is enough, and an empty requirement is met by anyone. An
// absent spendable reads as -1, which keeps it distinct from one held with a count of 0.
TEST_F(UserGameDataManagerTest, RequirementsAndCountsOfAbsentEntries) {
    struct Case {
        Counts held;
        bool enough;
    };
    for (const Case& c : {Case{{{"x", 1}}, false}, Case{{}, false}, Case{{{"x", 2}}, true}}) {
        LoadPlayer(c.held, {{"c0", 0}}, 0);
        EXPECT_EQ(manager->HasRequiredSpendables({{"x", 2}}), c.enough);
    }
    EXPECT_TRUE(manager->HasRequiredSpendables({}));
    EXPECT_EQ(manager->GetUserSpendableAmount("nope"), -1);
    EXPECT_TRUE(manager->IsCollectibleUnlocked("c0"));  // present with a count of 0
    EXPECT_FALSE(manager->IsCollectibleUnlocked("c1"));
}

// A player state's negative count is no count the player holds: the entry is left out, with an
// error naming it, and the others stay.
TEST_F(UserGameDataManagerTest, NegativeCountsOfThePlayerStateAreLeftOut) {
    // The count of -3 differs from the -1 that marks absence, so reading -1 proves the entry was
    // dropped. For a, whose count is itself -1, the unlocked check is used because the amount
    // couldn't tell the two apart.
    LoadPlayer({{"x", -3}, {"y", 4}}, {{"a", -1}, {"b", 0}}, 10);
    EXPECT_EQ(manager->GetUserSpendableAmount("x"), -1);  // as absent
    EXPECT_EQ(manager->GetUserSpendableAmount("y"), 4);
    EXPECT_FALSE(manager->IsCollectibleUnlocked("a"));
    EXPECT_TRUE(manager->IsCollectibleUnlocked("b"));
    const auto errors = engine::test::LoggedErrors(e);
    // Must be fatal, since the lines below index both entries. The spendable's error is expected
    // before the collectible's.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("spendable x has a count of -3; the entry is left out"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("collectible a has a count of -1"), std::string::npos) << errors[1];
}

// The missing spendable map replaces the held one, so x is gone, while a missing collectible map
// adds nothing and a stays at 1. Two absent maps in one answer still give a single error.
TEST_F(UserGameDataManagerTest, AnswerWithoutMapsReadsAsEmptyWithOneError) {
    LoadPlayer({{"x", 5}}, {{"a", 1}}, 0);
    manager->ProcessPayloadTransactionCollectible(std::make_shared<backend::PayloadTransactionCollectible>());
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
    EXPECT_EQ(manager->GetUserSpendableAmount("x"), -1);
    EXPECT_EQ(manager->GetUserCollectibleAmount("a"), 1);
}

TEST_F(UserGameDataManagerTest, PlayerStateWithoutChallengesKeepsTheEarlierOnes) {
    auto first = std::make_shared<backend::PayloadUserGameData>();
    first->challenges.emplace().currentChallenge.emplace().id = "ch1";
    manager->ProcessPayloadUserGameData(first);
    manager->ProcessPayloadUserGameData(std::make_shared<backend::PayloadUserGameData>());
    EXPECT_EQ(manager->GetCurrentChallengeId(), "ch1");
    // Knowing the challenge's id isn't enough: its items come with the details, which need a
    // separate request.
    EXPECT_FALSE(manager->IsItemOnCurrentChallenge("a"));  // no details loaded
}

TEST_F(UserGameDataManagerTest, UpdatesAreSavedToTheOfflineStoreOnlyInOfflineMode) {
    backend::OfflineManager store(&e.GetPrefs());
    store.WhenEnabled();
    LoadPlayer({{"x", 5}}, {}, 40);
    // LoadPlayer has already raised an update, but offline mode was still off, so nothing may have
    // been stored.
    EXPECT_EQ(store.GetUserGameData("game1"), nullptr);

    store.SetUseOfflineMode(true);
    manager->UpdateUserCoins("41");
    // Text that isn't a number leaves the coins at 41, the value the saved state must show.
    manager->UpdateUserCoins("not a number");
    auto saved = store.GetUserGameData("game1");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->coins, 41);
    EXPECT_EQ(saved->spendables, (Counts{{"x", 5}}));
    // Pairs with WhenEnabled and has to come before the local store goes out of scope.
    store.WhenDisabled();
}

TEST_F(UserGameDataManagerTest, GuestLoadSucceedsAtOnceWithAnEmptyPlayer) {
    auto* guest = engine::SceneObject::Create("Guest")->AddComponent<GuestGameDataManager>();
    guest->Setup();
    bool succeeded = false, failed = false;
    // The results are checked without stepping the engine, so the guest's success callback must
    // run inside this call.
    guest->LoadUserGameData([&] { succeeded = true; }, [&] { failed = true; });
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(failed);
    EXPECT_EQ(guest->Coins(), 0);
    EXPECT_FALSE(guest->IsCollectibleUnlocked("a"));
}

// Opening a game while the backend never answers the player state: the load still ends, in its
// error callback only, once the request's time-out and retries are spent, with the game's time
// paused under the loading screen.
struct UserGameDataLoadTest : backend::test::WebTest {};

TEST_F(UserGameDataLoadTest, AHangingPlayerStateEndsTheLoadInItsErrorWhileTheGameIsPaused) {
    auto* appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
    appData->SetGameIdSelected("game1");
    controller.appDataManager = appData;
    auto* manager = engine::SceneObject::Create("UserData")->AddComponent<UserGameDataManager>();
    manager->Setup();
    // Keeps the test short: four attempts at 0.25 seconds spend about one second in time-outs.
    backend::BackendServices::SetRequestTimeoutSetting(0.25f);  // real seconds per attempt
    backend.Json("GET", "/games/game1/player-state", 200, "{}", tools::Fault::Hang());
    // Stops game time, so the load can end only if the request's time-out runs on real time.
    e.SetTimeScale(0);
    int succeeded = 0, failed = 0;
    manager->LoadUserGameData([&] { ++succeeded; }, [&] { ++failed; });
    ASSERT_TRUE(StepUntil([&] { return failed > 0; }));
    // The condition is never met, so the engine keeps stepping after the failure; a second error
    // or a late success would be counted below.
    StepUntil([] { return false; }, 200);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    // The first attempt and three retries.
    EXPECT_EQ(backend.Requests("GET", "/games/game1/player-state").size(), 4u);
    e.SetTimeScale(1);
}

}  // namespace
}  // namespace session
