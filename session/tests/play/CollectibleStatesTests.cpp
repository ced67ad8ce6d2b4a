#include <gtest/gtest.h>

#include <string>

#include "host/bridge/legacy/AppData.h"
#include "session/states/play/CollectibleObject.h"
#include "session/states/play/GameCollectibleLocationState.h"
#include "session/states/play/GameCollectibleSavedState.h"
#include "session/tests/play/PlayTestScene.h"

namespace session::test {
namespace {

class LocationState : public GameCollectibleLocationState {
public:
    // Sets the flag the state would set itself, so a test can reach the time after a collect
    // without an object or a transaction.
    void MarkCollected() { successfulCollect = true; }
};

class SavedState : public GameCollectibleSavedState {
public:
    // Passes no object, so the handler has to cope with null.
    void Collect() { DoCollectedCollectible(nullptr); }
};

class CollectibleStatesTest : public ::testing::Test, public PlayTestScene {
public:
    LocationState* location = nullptr;
    SavedState* saved = nullptr;

    CollectibleStatesTest() {
        app.cameraPermissionService = nullptr;  // the permission step completes at once
        location = MakeState<LocationState>("Location");
        saved = MakeState<SavedState>("Saved");
        machine->SetCollectibleLocationState(location);
        machine->SetCollectibleSavedState(saved);
        machine->Setup();
    }
    // Gives the change of state one frame to begin and then a second to finish its fades.
    void Enter(const std::string& key) {
        machine->GoTo(key);
        Frames(1);
        Settle();
    }
};

// The prompt protects a visit that has brought nothing yet. The second half repeats the tap with
// the collect flag set and expects no prompt.
TEST_F(CollectibleStatesTest, MapButtonOffersTheExitPromptOnlyBeforeTheCollect) {
    Enter("COLLECTIBLE_LOCATION");
    ASSERT_EQ(Current(), "COLLECTIBLE_LOCATION");
    EXPECT_EQ(user->AnalyticCreateVideoScreen(), "playableLocation");
    EXPECT_TRUE(mapButton->IsVisible());

    mapButton->OnClick();
    Settle();
    EXPECT_TRUE(yesNo->IsVisible());
    yesNo->OnNo();
    Settle();
    EXPECT_FALSE(yesNo->IsVisible());

    location->MarkCollected();
    mapButton->OnClick();
    Settle();
    EXPECT_FALSE(yesNo->IsVisible());
}

TEST_F(CollectibleStatesTest, LocationExitPromptLeavesHomeAndReportsTheVisit) {
    // The use data is reached through static calls, so entries left by an earlier test would
    // otherwise join "seed" in the exact array checked at the end.
    host::AppData::SpendableUseDataReset();
    Enter("COLLECTIBLE_LOCATION");
    host::AppData::SpendablesUseDataAdd("seed");
    mapButton->OnClick();
    Settle();
    yesNo->OnYes();
    Settle();
    EXPECT_EQ(Current(), "HOMEPAGE");
    EXPECT_FALSE(mapButton->IsVisible());
    // The handler must be gone after the exit, so that a late tap cannot reach a state that is no
    // longer current.
    EXPECT_FALSE(static_cast<bool>(mapButton->OnClick));

    auto spent = platform->Events("spentTimeInGame");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0]["screen"], "playableLocation");
    EXPECT_EQ(spent[0]["itemType"], "collectible");
    EXPECT_EQ(spent[0]["collectibleId"], "bird");
    EXPECT_EQ(spent[0]["gotItemSuccessful"], false);
    EXPECT_EQ(spent[0]["spendables"], json::array({"seed"}));
}

// Each way out ends on the homepage with a "journal" visit reported, but only the prompt that
// leads to recording sets the journal flag. The flag is false after a finished recording and after
// a collect.
TEST_F(CollectibleStatesTest, SavedStateWaysOutAndTheJournalFlag) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and so fit a plain function pointer; they get the fixture as
        // an argument. An ASSERT inside one leaves only the lambda.
        void (*leave)(CollectibleStatesTest&);
        bool journalFlag;
    } cases[] = {
        {"exit-to-record prompt",
         [](CollectibleStatesTest& t) {
             t.goBack->OnClick();
             t.Settle();
             ASSERT_TRUE(t.yesNo->IsVisible());
             t.yesNo->OnYes();
         },
         true},
        {"recording ready", [](CollectibleStatesTest& t) { t.saved->DoRecordingCompositionReady("/tmp/replay.mp4", 4); },
         false},
        {"collected", [](CollectibleStatesTest& t) { t.saved->Collect(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case turns the flag on, so without this reset the next two would start from
        // true.
        user->SetShowJournalWhenEnteringMap(false);
        Enter("COLLECTIBLE_SAVED");
        ASSERT_EQ(Current(), "COLLECTIBLE_SAVED");
        EXPECT_EQ(user->AnalyticCreateVideoScreen(), "journal");
        c.leave(*this);
        Settle();
        EXPECT_EQ(Current(), "HOMEPAGE");
        EXPECT_EQ(user->ShowJournalWhenEnteringMap(), c.journalFlag);
        // A replay never sends a collectible transaction.
        EXPECT_EQ(saved->RequestCollectibleTransactionInFlight(), nullptr);
        EXPECT_FALSE(static_cast<bool>(goBack->OnClick));
        // Events of all the cases pile up in the platform record, so only the last one belongs to
        // this case.
        auto spent = platform->Events("spentTimeInGame");
        ASSERT_FALSE(spent.empty());
        EXPECT_EQ(spent.back()["screen"], "journal");
    }
    // The second case stored this recording, and the third, which collects, must have left it as
    // it was.
    EXPECT_EQ(game->RecordedVideo(), video::ManualRecordInfo("/tmp/replay.mp4", 4));
}

// The device's back button opens the prompt here, and hiding the manual record UI takes the
// go-back button away with it.
TEST_F(CollectibleStatesTest, SavedStateBackButtonPromptsOnlyWithoutOpenPanel) {
    Enter("COLLECTIBLE_SAVED");
    platform->OnClickBack();
    Settle();
    EXPECT_TRUE(yesNo->IsVisible());
    goBack->Show();
    saved->DoHideManualRecordUI();
    EXPECT_FALSE(goBack->IsVisible());
}

// Collect alone calls nobody; Collected calls the listener once each time until it is removed. A
// plain TEST has no fixture, so it starts its own engine before it creates an object.
TEST(CollectibleObjectTest, CollectedTellsEveryListenerOnce) {
    engine::Engine e(engine::test::QuietOptions());
    struct Bird : CollectibleObject {};
    auto* bird = engine::SceneObject::Create("Bird")->AddComponent<Bird>();
    bird->Collected();  // no listener: nothing happens
    int calls = 0;
    CollectibleObject* seen = nullptr;
    // Kept in a variable because the removal below has to be given the same handler that was
    // added.
    CollectibleObject::CollectedHandler h([&](CollectibleObject* o) {
        ++calls;
        seen = o;
    });
    bird->AddOnCollected(h);
    bird->Collect();  // the base starts nothing
    EXPECT_EQ(calls, 0);
    bird->Collected();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, bird);
    bird->RemoveOnCollected(h);
    bird->Collected();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace session::test
