/*
 * Checks how the session's state machine picks, enters, leaves and queues states. The fixture
 * registers stub states that write their steps to a shared log, to which the machine and the
 * loading cover add their own entries, so a test can compare the order of events across objects.
 * Most tests sign in a returning player, enter HOMEPAGE through GoToDefault, let frames run and
 * then make the request under test. Stubs can hold their start chain at a chosen step, which lets
 * a request arrive halfway through an entry.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ui/messages/MessageBoxUI.h"
#include "engine/ui/Text.h"
#include "session/tests/SessionTestSupport.h"

namespace {

using sessiontest::StubState;

struct Session : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reaches the states
    engine::Engine e{sessiontest::Options()};
    sessiontest::App app;
    sessiontest::RecordingMachine* machine = nullptr;
    StubState* preview = nullptr;
    StubState* firstTime = nullptr;
    StubState* homepage = nullptr;
    StubState* location = nullptr;

    // States and listeners are attached before Setup, so the log covers the machine's work from
    // its start.
    void SetUp() override {
        machine = engine::SceneObject::Create("Machine")->AddComponent<sessiontest::RecordingMachine>();
        machine->log = &log;
        preview = MakeState("PREVIEW");
        firstTime = MakeState("FIRST_TIME");
        homepage = MakeState("HOMEPAGE");
        location = MakeState("SPENDABLE_LOCATION");
        machine->SetPreviewState(preview);
        machine->SetFirstTimeState(firstTime);
        machine->SetHomepageState(homepage);
        machine->SetSpendableLocationState(location);
        machine->OnEnterStateDone += [this](const std::optional<std::string>& k) { log.push_back("entered:" + k.value_or("")); };
        app.loading->OnShow += [this] { log.push_back("cover-up"); };
        app.loading->OnHide += [this] { log.push_back("cover-gone"); };
        machine->Setup();
    }

    StubState* MakeState(const std::string& key) {
        auto* s = engine::SceneObject::Create(key)->AddComponent<StubState>();
        s->key = key;
        s->log = &log;
        return s;
    }

    // Makes HOMEPAGE the default state. Call it before GoToDefault, which picks the state from the
    // player's data.
    void SignedInReturning() {
        app.SignIn();
        app.user->isReturningUser = true;
    }

    // Twenty frames of 0.05 s make one second, enough for the 0.3 s cover fades on both sides of a
    // change.
    void Settle() { e.Step(20); }
    // Searches what was logged since the last clear, wherever it stands; tests that care about
    // order compare the whole log instead.
    bool Logged(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
};

struct DefaultCase {
    bool signedIn;
    bool returning;
    std::vector<std::pair<std::string, int>> collected;
    const char* expected;
};

TEST_F(Session, DefaultStateFollowsThePlayerKind) {
    // Without a sign-in the result is PREVIEW, even with a collectible owned. A signed-in player
    // gets HOMEPAGE when returning or when some count is above zero: {a:0, b:0} gives FIRST_TIME,
    // while {a:0, b:1} gives HOMEPAGE. Entries with a zero count therefore don't count as owned.
    const DefaultCase cases[] = {
        {false, false, {}, "PREVIEW"},
        {false, false, {{"a", 1}}, "PREVIEW"},
        {true, false, {}, "FIRST_TIME"},
        {true, false, {{"a", 0}, {"b", 0}}, "FIRST_TIME"},
        {true, true, {{"a", 0}}, "HOMEPAGE"},
        {true, false, {{"a", 0}, {"b", 1}}, "HOMEPAGE"},
    };
    for (const DefaultCase& c : cases) {
        // A fresh engine and App for each case keep player data and machine state from leaking
        // into the next one. The player data is filled in before the machine is asked for its
        // default.
        engine::Engine engine(sessiontest::Options());
        sessiontest::App a;
        if (c.signedIn) a.SignIn();
        a.user->isReturningUser = c.returning;
        for (const auto& [id, n] : c.collected) a.user->collectibles[id] = n;
        auto* m = engine::SceneObject::Create("Machine")->AddComponent<session::GameStatesController>();
        std::vector<StubState*> states;
        // The order of the keys matters: the setters below pick the states by index.
        for (const char* key : {"PREVIEW", "FIRST_TIME", "HOMEPAGE", "SPENDABLE_LOCATION"}) {
            auto* s = engine::SceneObject::Create(key)->AddComponent<StubState>();
            s->key = key;
            states.push_back(s);
        }
        m->SetPreviewState(states[0]);
        m->SetFirstTimeState(states[1]);
        m->SetHomepageState(states[2]);
        m->SetSpendableLocationState(states[3]);
        m->Setup();
        m->GoToDefault();
        engine.Step(20);
        EXPECT_EQ(m->CurrentKey().value_or(""), c.expected) << "signed in " << c.signedIn << ", returning " << c.returning;
        EXPECT_FALSE(m->IsTransitioning());
    }
}

TEST_F(Session, ChangeOfStateCoversReclaimsThenStartsTheGameAfterEntering) {
    SignedInReturning();
    machine->GoToDefault();
    Settle();
    // Drops the entries from reaching HOMEPAGE, so the comparison covers the second change alone.
    log.clear();
    machine->GoTo("SPENDABLE_LOCATION", true);
    Settle();
    // Memory is reclaimed between cover-up and cover-gone, when the old state has exited and the
    // new one has not begun its process step. The permission step leaves no entry, because the
    // stub passes straight through it.
    const std::vector<std::string> expected = {"exit:HOMEPAGE",         "cover-up", "free", "cover-gone",
                                               "process:SPENDABLE_LOCATION", "entered:SPENDABLE_LOCATION",
                                               "game:SPENDABLE_LOCATION"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(homepage->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(location->GetSceneObject()->ActiveSelf());
}

TEST_F(Session, StateWithoutAGameReportsDoneAndStaysCurrent) {
    SignedInReturning();
    // The stub then falls through to the base StartGame, which ends the game at once and leads to
    // GotoNextState. The stub merely logs that call, so nothing moves the machine on from
    // HOMEPAGE.
    homepage->startsGame = false;
    machine->GoToDefault();
    Settle();
    EXPECT_TRUE(Logged("next:HOMEPAGE"));
    EXPECT_EQ(machine->CurrentKey().value_or(""), "HOMEPAGE");
}

TEST_F(Session, RunningCoverTweenIsNotWaitedForAndEndsHidden) {
    SignedInReturning();
    app.loading->StartAnimation(core::ITweenUI::Callback{}, "");  // a show tween in flight
    machine->GoToDefault();
    // No frame has been stepped since GoToDefault, so the whole start chain ran inside that call
    // while the cover was still tweening.
    EXPECT_TRUE(Logged("game:HOMEPAGE"));  // entered in the same frame
    EXPECT_TRUE(app.loading->IsTweening());
    Settle();
    EXPECT_FALSE(app.loading->IsVisible());
}

TEST_F(Session, RequestWhileTheChainRunsWaitsAndTheLastOneWins) {
    SignedInReturning();
    // The stub stops at its process step without reporting that it waits on the player, so the
    // machine treats the chain as running and keeps new requests back.
    homepage->holdProcess = true;
    machine->GoToDefault();
    Settle();
    machine->GoTo("SPENDABLE_LOCATION", true);
    machine->GoTo("PREVIEW", true);
    Settle();
    EXPECT_EQ(machine->CurrentKey().value_or(""), "HOMEPAGE");
    EXPECT_FALSE(Logged("exit:HOMEPAGE"));
    homepage->Resume();
    Settle();
    EXPECT_EQ(machine->CurrentKey().value_or(""), "PREVIEW");
    // The waiting request is taken up before HOMEPAGE's game starts, so that game is skipped. The
    // earlier request for SPENDABLE_LOCATION was replaced and never entered.
    EXPECT_FALSE(Logged("game:HOMEPAGE"));
    EXPECT_FALSE(Logged("process:SPENDABLE_LOCATION"));
    EXPECT_TRUE(Logged("game:PREVIEW"));
}

TEST_F(Session, WaitingRequestForTheEnteringStateIsCheckedWhenItRuns) {
    SignedInReturning();
    homepage->holdProcess = true;
    machine->GoToDefault();
    Settle();
    // HOMEPAGE is still entering when this request is made. Once the chain resumes, the request
    // names the state already current, so it is dropped and the game starts without an exit.
    machine->GoTo("HOMEPAGE");
    homepage->Resume();
    Settle();
    EXPECT_EQ(machine->CurrentKey().value_or(""), "HOMEPAGE");
    EXPECT_TRUE(Logged("game:HOMEPAGE"));
    EXPECT_FALSE(Logged("exit:HOMEPAGE"));
}

TEST_F(Session, RequestWhileWaitingOnThePlayerLeavesAtOnceAndDropsTheChain) {
    SignedInReturning();
    homepage->waitOnPlayer = true;
    machine->GoToDefault();
    Settle();
    // Copies the callback so it can be called after the state has been left. ForVisit ties it to
    // this visit; if it still worked, the stub would log "process:HOMEPAGE" at once.
    auto abandoned = homepage->resume;
    machine->GoTo("SPENDABLE_LOCATION", true);
    // Checked before any frame is stepped: a state waiting on the player is left within the GoTo
    // call itself.
    EXPECT_TRUE(Logged("exit:HOMEPAGE"));
    Settle();
    abandoned();
    Settle();
    EXPECT_EQ(machine->CurrentKey().value_or(""), "SPENDABLE_LOCATION");
    EXPECT_FALSE(Logged("process:HOMEPAGE"));
    EXPECT_TRUE(Logged("game:SPENDABLE_LOCATION"));
}

TEST_F(Session, StaleEnterReportDoesNotStartTheGameAgain) {
    SignedInReturning();
    machine->GoToDefault();
    Settle();
    log.clear();
    // HOMEPAGE is current but its game has already started, and PREVIEW is not current. Neither
    // report may start a game or raise the entered event, so the log stays empty.
    machine->DoEnterStateDone("HOMEPAGE");
    machine->DoEnterStateDone("PREVIEW");
    EXPECT_TRUE(log.empty());
}

TEST_F(Session, EndingTheSessionExitsAtOnceWithoutCoverAndCleansUp) {
    SignedInReturning();
    machine->GoToDefault();
    Settle();
    log.clear();
    // Counting animation starts shows that no cover was begun, even one too brief to be visible
    // after Settle.
    const int starts = app.loading->starts;
    machine->EndSession();
    Settle();
    EXPECT_EQ(log, std::vector<std::string>{"exit:HOMEPAGE"});
    EXPECT_EQ(app.loading->starts, starts);
    EXPECT_FALSE(machine->CurrentKey().has_value());
    // After the session has ended, a request for a registered state is ignored too.
    machine->GoTo("PREVIEW");
    Settle();
    EXPECT_FALSE(Logged("process:PREVIEW"));
    app.platform->OnClickBack();  // the back button no longer reaches a state
    EXPECT_FALSE(app.prompts->GetMessageBoxYesNoUI()->IsVisible());
}

TEST_F(Session, PauseReachesOnlyTheCurrentState) {
    SignedInReturning();
    machine->GoToDefault();
    Settle();
    log.clear();
    machine->WhenApplicationPaused(true);
    machine->WhenApplicationPaused(false);
    // One entry for two calls: the state hears of the pause, while the call with false does not
    // reach DoApplicationPause.
    EXPECT_EQ(log, std::vector<std::string>{"pause:HOMEPAGE"});
}

TEST_F(Session, HardwareBackAsksBeforeLeavingAndNoKeepsTheState) {
    SignedInReturning();
    machine->GoToDefault();
    Settle();
    core::MessageBoxYesNoUI* box = app.prompts->GetMessageBoxYesNoUI();
    app.platform->OnClickBack();
    Settle();
    ASSERT_TRUE(box->IsVisible());
    // Calls the box's No handler directly in place of a tap on the button.
    box->OnNo();
    Settle();
    EXPECT_FALSE(box->IsVisible());
    EXPECT_EQ(machine->CurrentKey().value_or(""), "HOMEPAGE");
}

struct MessageCase {
    std::function<void(session::GameState&)> show;
    const char* text;
};

TEST_F(Session, StandardFailureMessages) {
    const MessageCase cases[] = {
        {[](session::GameState& s) { s.ShowInternetConnectionFailure(); },
         "Connection failure. Please check connection and restart the app."},
        {[](session::GameState& s) { s.ShowDatabaseConnectionFail(); },
         "There was an error saving your data. Please restart the app and try again."},
        {[](session::GameState& s) { s.ShowFeatureNotAvailableInOfflineMode(); },
         "oops! this feature is not available in offline mode"},
    };
    core::MessageBoxUI* box = app.prompts->GetMessageBoxUI();
    for (const MessageCase& c : cases) {
        // No state has been entered here, so the messages do not depend on the state being
        // current.
        c.show(*homepage);
        Settle();
        ASSERT_TRUE(box->IsVisible()) << c.text;
        bool found = false;
        for (engine::Text* t : box->GetSceneObject()->GetComponentsInChildren<engine::Text>())
            found = found || t->GetText() == c.text;
        EXPECT_TRUE(found) << c.text;
        // Stops the test before an unset handler would be called. Closing the box afterwards makes
        // the next case's visibility check prove a new message.
        ASSERT_TRUE(box->OnTappedOutside) << c.text;
        box->OnTappedOutside();
        Settle();
        EXPECT_FALSE(box->IsVisible()) << c.text;
    }
}

TEST_F(Session, ShowInventoryPanelWithoutAPanelStillCallsBack) {
    int called = 0;
    // This fixture builds no scene UI, so there is no panel to open. The callback has to run once
    // within the call, or a caller waiting for the panel to close would hang.
    homepage->ShowInventoryPanel([&] { ++called; });
    EXPECT_EQ(called, 1);
}

}  // namespace
