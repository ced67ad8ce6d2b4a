/*
 * Tests the play state from the camera permission to the start and end of a game. A small subclass
 * stands in for a concrete play state and counts its games, while the test scene's fakes let each
 * test answer the permission request, finish the tutorial and script the AR floor. The usual path
 * is EnterPlay, Grant, then in AR the placement, the tutorial and the start button. Results are
 * read from the prompts, the machine's current key and the recorded analytics events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "session/states/play/GamePlayState.h"
#include "session/tests/play/PlayTestScene.h"

namespace session::test {
namespace {

// The options have to be set before the state is entered, as SetupState and StartProcess read them
// on the way in.
class TestPlayState : public GamePlayState {
public:
    bool withEnvironment = false;
    bool showTutorial = false;
    RecordingPlatform* platform = nullptr;
    int games = 0;
    // Number of platform messages already sent when the game started, so a test can tell which
    // came later.
    size_t sentAtGame = 0;

    std::string StateKey() const override { return "PLAY"; }
    void StartGame() override {
        ++games;
        sentAtGame = platform ? platform->sent.size() : 0;
    }
    // Null when the state has no environment or one of another type.
    TestEnvironment* Environment() const { return dynamic_cast<TestEnvironment*>(GetGameEnvironment()); }

protected:
    void SetupState() override {
        GamePlayState::SetupState();
        // Skipped when an environment exists, so a second entry does not set up another one.
        if (withEnvironment && !gameEnvironment) SetupEnvironment<TestEnvironment>();
    }
    void StartProcess() override { StartPlayState(showTutorial); }
};

class GamePlayStateTest : public ::testing::Test, public PlayTestScene {
public:
    TestPlayState* play = nullptr;

    // The play state takes the machine's spendable location slot, but it is reached by its own
    // key, "PLAY". It must be registered before the machine's Setup.
    GamePlayStateTest() {
        play = MakeState<TestPlayState>("Play");
        play->platform = platform;
        machine->SetSpendableLocationState(play);
        machine->Setup();
    }
    // Enters "PLAY" and runs the dispatcher pass that starts the permission request.
    void EnterPlay() {
        machine->GoTo("PLAY");
        Frames(1);
    }
    // Does nothing when no one listens, for example after the state has dropped its handlers.
    void Grant() {
        if (permission->OnGranted) permission->OnGranted();
    }
};

// The latest answer decides which prompt is up, and the two are never expected together. Ask then
// Denied, for example, ends with only the "don't ask" prompt visible. A prompt's handler is set
// exactly while it is visible, and the game starts only once permission is granted.
TEST_F(GamePlayStateTest, PermissionAnswersDriveThePrompts) {
    enum Answer { Ask, Denied, Granted };
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        bool askVisible, dontAskVisible, entered;
    } cases[] = {
        {"granted", {Granted}, false, false, true},
        {"ask, repeated", {Ask, Ask}, true, false, false},
        {"ask, then denied for good", {Ask, Denied}, false, true, false},
        {"denied, then ask", {Denied, Ask}, true, false, false},
        {"asked, then granted", {Ask, Granted}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterPlay();
        EXPECT_EQ(permission->requests > 0, true);
        for (Answer a : c.answers) {
            // Each answer goes through the handler the state has set, and is skipped if there is
            // none.
            if (a == Ask && permission->OnShouldAsk) permission->OnShouldAsk();
            if (a == Denied && permission->OnDenied) permission->OnDenied();
            if (a == Granted) Grant();
            Settle();
        }
        EXPECT_EQ(ask->IsVisible(), c.askVisible);
        EXPECT_EQ(dontAsk->IsVisible(), c.dontAskVisible);
        EXPECT_EQ(static_cast<bool>(ask->OnRetry), c.askVisible);
        EXPECT_EQ(static_cast<bool>(dontAsk->OnAppSettings), c.dontAskVisible);
        EXPECT_EQ(play->games, c.entered ? 1 : 0);
        // The state counts as waiting on the player until the permission is granted.
        EXPECT_EQ(play->IsWaitingOnPlayer(), !c.entered);
        if (c.entered) {
            EXPECT_FALSE(permission->requesting);
        }
        // Leave, so the next case starts from the homepage.
        machine->GoTo("HOMEPAGE", true);
        Settle();
        ASSERT_EQ(Current(), "HOMEPAGE");
        EXPECT_FALSE(ask->IsVisible());
        EXPECT_FALSE(dontAsk->IsVisible());
        // The counter belongs to the state, which lives through all rows, so each row has to start
        // from zero.
        play->games = 0;
    }
}

// Only one frame is stepped, so the game has to start without waiting for any answer.
TEST_F(GamePlayStateTest, WithoutPermissionServiceThePlayStartsAtOnce) {
    app.cameraPermissionService = nullptr;
    EnterPlay();
    EXPECT_EQ(play->games, 1);
    EXPECT_EQ(Current(), "PLAY");
}

// Retry hides the prompt and brings the request count from 1 to 2. Exit goes to another scene
// instead of another state, and must stop the request as well.
TEST_F(GamePlayStateTest, AskPromptRetryAsksAgainAndExitLeavesForTheSelector) {
    EnterPlay();
    permission->OnShouldAsk();
    Settle();
    ask->OnRetry();
    Settle();
    EXPECT_EQ(permission->requests, 2);
    EXPECT_FALSE(ask->IsVisible());

    permission->OnShouldAsk();
    Settle();
    ask->OnExit();
    Settle();
    EXPECT_EQ(sceneStates->goTos, std::vector<std::string>{"GameSelector"});
    EXPECT_FALSE(permission->requesting);
    EXPECT_FALSE(ask->IsVisible());
}

// Opening the settings answers nothing yet, so the prompt stays up and no game starts until the
// permission changes.
TEST_F(GamePlayStateTest, AppSettingsKeepsWaiting) {
    EnterPlay();
    permission->OnDenied();
    Settle();
    dontAsk->OnAppSettings();
    EXPECT_EQ(permission->settings, 1);
    EXPECT_TRUE(dontAsk->IsVisible());
    EXPECT_EQ(Current(), "PLAY");
    EXPECT_EQ(play->games, 0);
}

// A system permission dialog can itself pause an app, so a pause during the request must not throw
// the player out. The same pause during play leads to the homepage.
TEST_F(GamePlayStateTest, PauseLeavesOnlyOutsideThePermissionRequest) {
    struct Case {
        const char* name;
        bool grant;
        const char* after;
    } cases[] = {{"while the request runs", false, "PLAY"}, {"during play", true, "HOMEPAGE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterPlay();
        if (c.grant) Grant();
        machine->WhenApplicationPaused(true);
        Settle();
        EXPECT_EQ(Current(), c.after);
        machine->GoTo("HOMEPAGE", true);
        Settle();
    }
}

// Two visits are left early, one at the permission prompt and one during the tutorial. Anything
// still pending from them must not start a game later.
TEST_F(GamePlayStateTest, LeavingWhileAskingDropsTheAbandonedChain) {
    play->showTutorial = true;
    EnterPlay();
    permission->OnShouldAsk();
    Settle();
    machine->GoTo("HOMEPAGE", true);
    Settle();
    EXPECT_EQ(Current(), "HOMEPAGE");
    EXPECT_FALSE(ask->IsVisible());
    EXPECT_FALSE(permission->requesting);
    EXPECT_FALSE(play->GetSceneObject()->ActiveSelf());

    // A non-AR tutorial that completes after the player left starts nothing.
    EnterPlay();
    Grant();
    // Makes sure the tutorial is really waiting; otherwise completing it below would test nothing.
    ASSERT_EQ(renderer->renders, 1);
    machine->GoTo("HOMEPAGE", true);
    // Completed right after the request to leave, with no frame in between, which is the tightest
    // timing for a late callback.
    renderer->Complete();
    Settle();
    EXPECT_EQ(Current(), "HOMEPAGE");
    EXPECT_EQ(play->games, 0);
    EXPECT_TRUE(platform->Events("startedGame").empty());
}

// Walks the whole AR path and names the controller's state at each stage: Scanning, ReadyToSpawn
// after the floor is found, WaitingToStart after the tutorial, then the game. The tutorial is
// rendered after the placement, and the game count stays 0 until the start button is pressed.
TEST_F(GamePlayStateTest, ARPlacementReportsPlaneAndLowLightInBothEvents) {
    SetAR(true);
    play->withEnvironment = true;
    EnterPlay();
    Grant();
    ASSERT_EQ(ar->CurrentState(), location::ARController::State::Scanning);
    // First a dark reading and then a brighter one. Both events must still report the brighten
    // message, so the state has to remember that it was shown.
    SetLight(0.1f);
    SetLight(0.5f);
    TrackFloor();
    ASSERT_EQ(ar->CurrentState(), location::ARController::State::ReadyToSpawn);
    TapFloor();
    ASSERT_EQ(play->Environment()->instantiated, 1);
    EXPECT_EQ(renderer->renders, 1);
    EXPECT_EQ(play->games, 0);
    // The tutorial ends with a false result, and the path to the start button goes on regardless.
    renderer->Complete(false);
    EXPECT_EQ(ar->CurrentState(), location::ARController::State::WaitingToStart);
    PressStart();
    EXPECT_EQ(play->games, 1);

    auto viewed = platform->Events("viewedEnvironment");
    auto started = platform->Events("startedGame");
    ASSERT_EQ(viewed.size(), 1u);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(viewed[0]["planeDetected"], true);
    EXPECT_EQ(viewed[0]["brightenMessage"], true);
    EXPECT_EQ(viewed[0]["arMode"], true);
    EXPECT_EQ(viewed[0]["screen"], "gameSession");
    EXPECT_EQ(viewed[0]["collectibleId"], "bird");
    EXPECT_EQ(viewed[0]["itemType"], "collectible");
    EXPECT_EQ(viewed[0]["gameId"], "game-1");
    EXPECT_EQ(started[0]["brightenMessage"], true);
    EXPECT_EQ(started[0]["arMode"], true);
    // "startedGame" follows the state's game start.
    EXPECT_EQ(platform->sent.back()["Payload"]["eventName"], "startedGame");
    // Fewer messages had been sent when the game started than now, so something was sent after it;
    // the line above shows that the last one is "startedGame".
    EXPECT_LT(play->sentAtGame, platform->sent.size());
    // AR never touches the joystick.
    EXPECT_FALSE(joystick->GetSceneObject()->ActiveSelf());
}

// The steps build on each other in one visit, and back is pressed after each. The first three must
// open nothing; only the started game offers the exit prompt.
TEST_F(GamePlayStateTest, BackButtonInARWaitsForTheStart) {
    SetAR(true);
    EnterPlay();
    Grant();
    struct Step {
        const char* name;
        void (*advance)(GamePlayStateTest&);
        bool prompt;
    } steps[] = {
        {"scanning", [](GamePlayStateTest&) {}, false},
        {"placed",
         [](GamePlayStateTest& t) {
             t.TrackFloor();
             t.TapFloor();
         },
         false},
        {"start button", [](GamePlayStateTest& t) { t.renderer->Complete(); }, false},
        {"started", [](GamePlayStateTest& t) { t.PressStart(); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.advance(*this);
        platform->OnClickBack();
        Settle();
        EXPECT_EQ(yesNo->IsVisible(), s.prompt);
    }
    // Saying yes leaves for the homepage and must also stop the AR controller.
    yesNo->OnYes();
    Settle();
    EXPECT_EQ(Current(), "HOMEPAGE");
    EXPECT_FALSE(ar->IsRunning());
}

// Without AR there is no placement by the player, so the game starts as soon as the permission is
// granted. The joystick gets the non-AR camera and the ground collider for the visit and loses the
// camera again at the stop.
TEST_F(GamePlayStateTest, NonARPlayShowsTheJoystickAndDestroysTheEnvironmentAtTheStop) {
    play->withEnvironment = true;
    EnterPlay();
    Grant();
    EXPECT_EQ(play->games, 1);
    EXPECT_TRUE(nonAR->Camera()->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(joystick->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(joystick->Camera(), nonAR->Camera());
    EXPECT_EQ(joystick->GroundCollider(), ground);
    ASSERT_EQ(platform->Events("viewedEnvironment").size(), 1u);
    EXPECT_EQ(platform->Events("viewedEnvironment")[0]["planeDetected"], false);
    // Taken before the exit to prove that there was an object to destroy.
    engine::SceneObject* scenery = play->Environment()->EnvironmentObject();
    ASSERT_NE(scenery, nullptr);

    machine->GoTo("HOMEPAGE", true);
    Settle();
    EXPECT_FALSE(joystick->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(joystick->Camera(), nullptr);
    EXPECT_FALSE(nonAR->Camera()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(play->Environment()->EnvironmentObject(), nullptr);
}

// withEnvironment stays false here. The non-AR camera and the game still start, but
// "viewedEnvironment" is not sent as there is nothing to view.
TEST_F(GamePlayStateTest, WithoutEnvironmentPlacementStillHappensAndNoViewIsReported) {
    EnterPlay();
    Grant();
    EXPECT_EQ(play->games, 1);
    EXPECT_TRUE(nonAR->Camera()->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(platform->Events("viewedEnvironment").empty());
    EXPECT_EQ(platform->Events("startedGame").size(), 1u);
}

}  // namespace
}  // namespace session::test
