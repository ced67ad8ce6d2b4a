#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/payloads/PayloadAccomplishment.h"
#include "chapters/data/ILocationGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "host/log/DeveloperLog.h"
#include "location/core/tests/TestLocationGame.h"

namespace location::game_tests {

using test::TestOwner;
using Answer = TestOwner::Answer;
using Trace = test::Trace;

class LocationGame : public ::testing::Test {
public:
    test::LocationApp app;
    test::TestLocationGame game;
    std::vector<std::string> errors;
    // Declared last, so it is destroyed first, while the game, the app and the error list that the
    // log handler writes to still exist.
    engine::Engine e{engine::test::QuietOptions()};

    LocationGame() {
        // Runs in the constructor body, when the engine member has already been constructed.
        app.Install();
        host::DeveloperLog::OnError() +=
            [this](const std::string& v, engine::SceneObject*) { errors.push_back(v); };
    }

    void Build(test::TestLocationGame::Options options = {}) { game.Build(app, options); }

    // Enters with the collectible key and steps until play runs; the seconds that took.
    double EnterAndReachPlay() {
        double start = e.GameTime();
        game.manager->DoEnterGame("COLLECTIBLE_LOCATION");
        // The bound is ten seconds at 30 frames a second. Intro and countdown take about 5.2 s, or
        // 156 frames, so a game that never reaches play ends the loop near 10 s and fails the
        // caller's time check instead of hanging.
        for (int i = 0; i < 30 * 10 && !game.gameplay->IsGameActive(); ++i) e.Step();
        return e.GameTime() - start;
    }

    // Steps until the manager's object is gone (or a bound of frames).
    void StepToExit(int frames = 30 * 12) {
        // The manager handle turns false once its object is gone. The default bound is 360 frames,
        // or 12 s, so callers must still check afterwards that the exit happened.
        for (int i = 0; i < frames && game.manager; ++i) e.Step();
    }

    // Compares whole entries, so "play" alone would not match "play COLLECTIBLE_LOCATION".
    static bool Has(const Trace& trace, const std::string& step) {
        return std::find(trace.begin(), trace.end(), step) != trace.end();
    }
};

TEST_F(LocationGame, TheWholeChainOfAGuestsWinWithTheLegacyOutro) {
    app.SignIn(false);
    app.translations["CORE_GO"] = "go!";
    Build({.legacyOutro = true});
    double toPlay = EnterAndReachPlay();
    EXPECT_NEAR(toPlay, 0.6 + 4.6, 0.15);  // intro, then the countdown
    EXPECT_EQ(game.trace, (Trace{"intro", "countdown", "play COLLECTIBLE_LOCATION"}));

    game.gameplay->Win();
    EXPECT_TRUE(game.win->GetSceneObject()->ActiveSelf());
    // Taken right after the win, so the wait below measures only the time between the win and the
    // outro panel: 2 s plus 2 s, about 120 frames.
    double wonAt = e.GameTime();
    while (game.manager && !Has(game.trace, "outro panel")) e.Step();
    // The win panel for 2 s, then (as it fades out) a guest's 2 s before the outro panel.
    EXPECT_NEAR(e.GameTime() - wonAt, 2 + 2, 0.1);
    StepToExit();
    EXPECT_FALSE(game.manager);
    EXPECT_EQ(game.trace, (Trace{"intro", "countdown", "play COLLECTIBLE_LOCATION", "game over", "outro",
                                 "outro panel", "exit"}));
    // A guest's win sends nothing, so no record comes back to become outro data and both counters
    // stay at zero.
    EXPECT_EQ(game.owner.sends, 0);
    EXPECT_EQ(game.outro->outroDataSet, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocationGame, TheWholeChainOfASignedInLossHandsTheRecordOverAndEndsWhenTheOwnerExits) {
    app.SignIn(true);
    Build();
    // The answer is held back until AnswerNow, and a signed-in loss does not go on to its game
    // over before it arrives. That is why "send" stands ahead of "game over" in the trace.
    game.owner.answer = Answer::Later;
    EnterAndReachPlay();
    game.gameplay->Lose();
    e.Step(3);
    game.owner.AnswerNow();  // the state's send came back
    // One entry is added per outro handed to the owner, and its value is the outcome: false for
    // this loss.
    ASSERT_EQ(game.owner.outros, std::vector<bool>{false});
    EXPECT_EQ(game.outro->outroDataSet, 1);
    EXPECT_TRUE(game.manager);  // the owner shows its own outro, then ends the game
    // Without the legacy outro the manager stays alive until it is told to exit. The exit is
    // complete when this call returns, so no frame is stepped before the checks.
    game.manager->DoExitGame(false);
    EXPECT_EQ(game.trace, (Trace{"intro", "countdown", "play COLLECTIBLE_LOCATION", "send", "game over",
                                 "outro", "outro lost", "exit"}));
    EXPECT_FALSE(game.manager);
}

TEST_F(LocationGame, TheSpendableLocationSkipsIntroAndCountdownAndTheGameplayGetsTheKey) {
    Build();
    game.manager->DoEnterGame("SPENDABLE_LOCATION");
    // Checked without a single step: with this key, play starts inside DoEnterGame itself.
    EXPECT_EQ(game.trace, (Trace{"play SPENDABLE_LOCATION"}));
    EXPECT_TRUE(game.gameplay->IsGameActive());
}

TEST_F(LocationGame, ASignedInWinGoesToTheOutroOnceWhenAnsweredOrNot) {
    struct Case {
        const char* name;
        Answer answer;
        int outroData;
    };
    // A win does not depend on its send. All three answers must lead to one outro; they differ
    // only in whether a record arrives to become outro data.
    for (const Case& c : {Case{"answered before game over", Answer::Now, 1},
                          Case{"never answered", Answer::Never, 0}, Case{"failed", Answer::Fail, 0}}) {
        test::TestLocationGame& g = game;
        // Assigning a fresh value clears the trace, the counters and the owner's answer of the
        // previous case. The reference still names the fixture's game, which is the one Build
        // fills.
        g = {};
        app.SignIn(true);
        Build();
        g.owner.answer = c.answer;
        g.manager->DoEnterGame("SPENDABLE_LOCATION");
        g.gameplay->Win();  // no HUD: the game over finishes inside
        long long gameOverFrame = e.FrameCount();
        EXPECT_EQ(g.owner.sends, 1) << c.name;
        for (int i = 0; i < 10 && g.owner.outros.empty(); ++i) e.Step();
        ASSERT_EQ(g.owner.outros, std::vector<bool>{true}) << c.name;
        // Even when no answer ever comes, the win's outro must start within two frames of the game
        // over.
        EXPECT_LE(e.FrameCount() - gameOverFrame, 2) << c.name;
        e.Step(10);
        // Ten more frames have passed, so a second outro triggered by the answer or by a delayed
        // step would show up here.
        EXPECT_EQ(g.manager->outros, 1) << c.name;
        EXPECT_EQ(g.outro->outroDataSet, c.outroData) << c.name;
        // Only the case that is never answered may still be waiting; for the other two the wait
        // must be over.
        EXPECT_FALSE(g.manager->IsWaitingForTransaction() && c.answer != Answer::Never) << c.name;
        g.manager->ExitGame(false);
        e.Step();
    }
}

TEST_F(LocationGame, AWinsLateAnswerStillBecomesTheOutroData) {
    app.SignIn(true);
    Build();
    game.owner.answer = Answer::Later;
    game.manager->DoEnterGame("SPENDABLE_LOCATION");
    game.gameplay->Win();
    e.Step(3);
    ASSERT_EQ(game.owner.outros, std::vector<bool>{true});
    // The outro is already under way without a record. The late answer then fills in the data but
    // must not start a second outro, which the count of one confirms after five more frames.
    EXPECT_EQ(game.outro->outroDataSet, 0);
    game.owner.AnswerNow();
    EXPECT_EQ(game.outro->outroDataSet, 1);
    e.Step(5);
    EXPECT_EQ(game.manager->outros, 1);
}

TEST_F(LocationGame, ASignedInLossReachesGameOverOnItsFirstAnswer) {
    struct Case {
        const char* name;
        Answer answer;
        int outroData;
    };
    for (const Case& c : {Case{"answered", Answer::Later, 1}, Case{"failed", Answer::FailLater, 0}}) {
        game = {};
        app.SignIn(true);
        Build();
        game.owner.answer = c.answer;
        game.manager->DoEnterGame("SPENDABLE_LOCATION");
        game.gameplay->Lose();
        e.Step(5);
        // Five frames pass without a game over: unlike a win, a signed-in loss waits for its
        // answer.
        EXPECT_FALSE(Has(game.trace, "game over")) << c.name;
        game.owner.AnswerNow();
        // Success and failure give the same trace, and the whole rest of the chain runs inside
        // AnswerNow.
        EXPECT_EQ(game.trace, (Trace{"play SPENDABLE_LOCATION", "send", "game over", "outro", "outro lost"}))
            << c.name;
        EXPECT_EQ(game.outro->outroDataSet, c.outroData) << c.name;
        // A second answer moves nothing on; a record in it only becomes the outro data.
        game.owner.pendingSent(TestOwner::Record());
        // The extra failure adds nothing, so only the extra record counts: the outro data goes
        // from 1 to 2 in the answered case and from 0 to 1 in the failed one.
        game.owner.pendingFailed();
        EXPECT_EQ(game.manager->outros, 1) << c.name;
        EXPECT_EQ(game.outro->outroDataSet, c.outroData + 1) << c.name;
        game.manager->ExitGame(false);
        e.Step();
    }
}

TEST_F(LocationGame, AFailedDepletionEndsThePlayAndTheLossSendsNothingMore) {
    app.SignIn(true);
    Build({.hud = true});
    game.owner.answer = Answer::Fail;
    game.manager->DoEnterGame("SPENDABLE_LOCATION");
    game.hud->OnSpendablesDepleted();
    EXPECT_EQ(game.trace, (Trace{"play SPENDABLE_LOCATION", "send", "purchase failed", "game over", "outro",
                                 "outro lost"}));
    // The depletion already made the one send. The loss that follows its failure must not send
    // again, and the impulse is offered only after a successful answer.
    EXPECT_EQ(game.owner.sends, 1);
    EXPECT_EQ(game.owner.impulses, 0);
}

TEST_F(LocationGame, AnAnsweredDepletionOffersTheImpulseAndAResumeRebuildsTheBar) {
    app.SignIn(true);
    Build({.hud = true});
    game.manager->DoEnterGame("SPENDABLE_LOCATION");
    game.hud->OnSpendablesDepleted();
    EXPECT_EQ(game.owner.impulses, 1);
    EXPECT_TRUE(game.manager->IsPaused());
    EXPECT_FALSE(game.gameplay->IsGameActive());
    game.manager->PauseGame();  // already paused
    EXPECT_TRUE(game.manager->IsPaused());
    game.manager->ResumeGame();
    EXPECT_FALSE(game.manager->IsPaused());
    EXPECT_TRUE(game.gameplay->IsGameActive());
    // Resuming shows the spendables again. The count then tells a real resume from an ignored one:
    // the second ResumeGame finds the gameplay active and leaves it at 1.
    EXPECT_EQ(game.hud->spendablesShown, 1);
    game.manager->ResumeGame();  // the gameplay is active: nothing
    EXPECT_EQ(game.hud->spendablesShown, 1);
}

TEST_F(LocationGame, WithoutAListenerEveryCallerGoesOnAsAfterAFailure) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers. They take the
        // game as an argument because it is rebuilt for each case.
        void (*act)(test::TestLocationGame&);
        Trace expected;
    };
    const Case cases[] = {
        {"loss",
         [](test::TestLocationGame& g) { g.gameplay->Lose(); },
         {"play SPENDABLE_LOCATION", "game over", "outro"}},
        {"depletion",
         [](test::TestLocationGame& g) { g.hud->OnSpendablesDepleted(); },
         {"play SPENDABLE_LOCATION", "purchase failed", "game over", "outro"}},
        {"exit to map",
         [](test::TestLocationGame& g) { g.manager->DoExitToMap(); },
         {"play SPENDABLE_LOCATION"}},
        {"exit to reaction",
         [](test::TestLocationGame& g) { g.gameplay->DoExitToReaction(); },
         {"play SPENDABLE_LOCATION"}},
    };
    for (const Case& c : cases) {
        game = {};
        app.SignIn(true);
        // With no listener the expected traces lack the "send" and "outro lost" entries seen when
        // the owner listens, yet each flow still runs to its end.
        Build({.hud = true, .listen = false});
        int exits = 0;
        // The owner hears nothing in these cases, so the exit is counted by a handler of the
        // test's own. It is added after Build because each case has a new manager.
        game.manager->OnExit += [&exits] { ++exits; };
        game.manager->DoEnterGame("SPENDABLE_LOCATION");
        c.act(game);
        EXPECT_EQ(game.trace, c.expected) << c.name;
        // This tests for a prefix. The two cases whose names start with "exit" have ended the game
        // by themselves; the others leave a live manager that must be closed before the next case.
        if (std::string(c.name).rfind("exit", 0) == 0) {
            EXPECT_EQ(exits, 1) << c.name;
            EXPECT_FALSE(game.manager) << c.name;
        } else {
            game.manager->ExitGame(false);
        }
        e.Step();
    }
}

TEST_F(LocationGame, ExitGameRaisesOnExitOnceAndNothingAfter) {
    Build({.hud = true});
    game.manager->DoEnterGame("SPENDABLE_LOCATION");
    // The raw pointer is fetched first because the handle reads false after the first exit. Both
    // calls fall in the same frame, and the second must raise no further event.
    test::TestManager* manager = game.manager.Get();
    manager->ExitGame(false);
    manager->ExitGame(true);
    EXPECT_EQ(game.owner.exits, 1);
    EXPECT_FALSE(game.manager);
    EXPECT_EQ(game.hud->cleanups, 1);
    e.Step();
    EXPECT_EQ(game.owner.exits, 1);
}

TEST_F(LocationGame, APlayEndsOnceUntilTheNextStart) {
    Build();
    game.manager->DoEnterGame("SPENDABLE_LOCATION");
    game.gameplay->win = game.gameplay->lose = true;
    game.gameplay->EvaluateWinLose();  // both hold: a win
    // The first outcome stands: neither the opposite result, a repeated win nor another evaluation
    // may add a second game over or outro.
    game.gameplay->Lose();
    game.gameplay->Win();
    game.gameplay->EvaluateWinLose();
    EXPECT_TRUE(game.gameplay->IsWon());
    EXPECT_EQ(std::count(game.trace.begin(), game.trace.end(), "game over"), 1);
    EXPECT_EQ(game.owner.outros, std::vector<bool>{true});
}

TEST_F(LocationGame, MissingPanelsAreLoggedAndTheirStepsCompleteAtOnce) {
    Build({.panels = false});
    game.manager->DoEnterGame("COLLECTIBLE_LOCATION");
    EXPECT_EQ(game.trace, (Trace{"intro", "countdown", "play COLLECTIBLE_LOCATION"}));
    // One error each for the missing intro and countdown panels. The loss below adds a third for
    // the lose panel, which gives the final count of 3.
    EXPECT_EQ(errors.size(), 2u);
    game.manager->SetUseLegacyOutroFlow(true);
    game.gameplay->Lose();  // a guest: the lose panel is missing, the guest's 2 s, then the outro
    StepToExit();
    EXPECT_EQ(game.owner.exits, 1);
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(LocationGame, TheGameplaysStartAndGameOverWithoutAHudAreSynchronousAndTheDurationIsKept) {
    Build();
    int started = 0, over = 0;
    game.gameplay->GameStart(engine::Bind(game.gameplay, [&started] { ++started; }));
    EXPECT_EQ(started, 1);
    // 12.5 s are 375 frames. The tolerance of 0.04 below is just over one frame of about 0.033 s.
    e.StepSeconds(12.5);
    game.gameplay->Win();
    EXPECT_NEAR(game.gameplay->GetData()->GetAccomplishmentPayload().Duration, 12.5f, 0.04f);
    game.gameplay->GameOver(engine::Bind(game.gameplay, [&over] { ++over; }));
    EXPECT_EQ(over, 1);
}

TEST_F(LocationGame, AfterCleanupTheHudRaisesNothingIntoTheGameplay) {
    Build({.hud = true});
    // An event tests true while it has a handler. Checking that first shows the gameplay had
    // subscribed, so the empty events after Cleanup mean something.
    ASSERT_TRUE(game.hud->OnFocusSpendable);
    game.gameplay->Cleanup();
    for (auto* event : {&game.hud->OnFocusSpendable, &game.hud->OnUnfocusSpendable,
                        &game.hud->OnPreExecuteSpendableAbility, &game.hud->OnTryExecuteSpendableAbility})
        EXPECT_FALSE(*event);
    EXPECT_EQ(game.hud->cleanups, 1);
}

}  // namespace location::game_tests
