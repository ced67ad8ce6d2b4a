/*
 * Plays runs on the scene fixture and checks the controller and the player through their state,
 * the recorded display calls and the messages sent. Some tests step the engine until the run
 * itself gets somewhere, such as a new level; others raise the player's callbacks directly, which
 * is how collisions reach the controller. Loops that wait for an event also have a step limit, so
 * a stalled run ends in a failed check and not in a hang. Several tests start the same controller
 * repeatedly, so they also show that nothing of the previous run remains.
 */
#include <gtest/gtest.h>

#include "runner/tests/RunFixture.h"

namespace runner {
namespace {

using namespace runnertest;
using Speed = DashvaleGameController::GameSpeed;
using TT = tutorials::InfiniteRunnerTutorialElement::TutorialType;
using PType = DashvaleDataSpendable::Type;

// A step is 5 × 0.0334 = 0.167. Five steps reach 0.835 and a sixth would give 1.002, so it is cut
// to exactly 1; the loop's exact comparison relies on that.
TEST(Player, IncrementTowardsLandsOnTheTargetInsteadOfPassingIt) {
    float x = 0;
    int steps = 0;
    while (x != 1 && steps < 10) {
        x = DashvalePlayer::IncrementTowards(x, 1, 5, 0.0334f, 1);
        ++steps;
        if (steps < 6) {
            EXPECT_NEAR(x, 0.167f * static_cast<float>(steps), 1e-4);
        }
    }
    EXPECT_EQ(steps, 6);
    // The gap of 0.0005 is left as it is: the value comes back unchanged and is not snapped to 1.
    EXPECT_EQ(DashvalePlayer::IncrementTowards(0.9995f, 1, 5, 0.0334f, 1), 0.9995f);  // close enough
    EXPECT_NEAR(DashvalePlayer::IncrementTowards(0, -1, 5, 0.0334f, 1), -0.167f, 1e-4);
}

TEST_F(RunFixture, SwipesMoveBetweenTheLanesAndALeftSwipeRaisesTheLane) {
    Start();
    EXPECT_EQ(player->CurrentLane, 2);
    struct Step {
        void (DashvalePlayer::*swipe)();
        int lane;
    };
    // The lane number changes at once, with no frame between the swipes, and stays within 1 to 3:
    // from 2 it goes 3, 3, 2, 1, 1.
    for (const Step& s : {Step{&DashvalePlayer::DoSwipeLeft, 3}, Step{&DashvalePlayer::DoSwipeLeft, 3},
                          Step{&DashvalePlayer::DoSwipeRight, 2}, Step{&DashvalePlayer::DoSwipeRight, 1},
                          Step{&DashvalePlayer::DoSwipeRight, 1}}) {
        (player->*s.swipe)();
        EXPECT_EQ(player->CurrentLane, s.lane);
    }
    // The body follows the lane number over several frames, so its position is read only after a
    // second.
    Seconds(1);
    EXPECT_NEAR(player->GetTransform()->LocalPosition().x, -1, 1e-4);  // lane 1 of 3 at -1
    // A left swipe while sliding stands the player up first.
    player->DoSwipeDown();
    EXPECT_TRUE(player->IsCrouching());
    player->DoSwipeLeft();
    EXPECT_FALSE(player->IsCrouching());
}

TEST_F(RunFixture, AJumpCoversNineMetresOfTrackAtAnySpeed) {
    // Twice the speed has to halve the time in the air: 9 metres take about 1.1 s at 8 and about
    // 0.56 s at 16.
    for (float speed : {8.0f, 16.0f}) {
        data->PlayerStartRunSpeed = speed;
        Start();
        Seconds(1);  // at full speed
        const float before = static_cast<float>(game->MetersRan());
        float metres = 0;
        player->DoSwipeUp();
        EXPECT_TRUE(player->IsJumping());
        int guard = 0;
        while (player->IsJumping() && guard++ < 1000) {
            engine.Step(1);
            // Sampled only while the jump lasts, so the frame on which the player lands adds
            // nothing.
            if (player->IsJumping()) metres = static_cast<float>(game->MetersRan()) - before;
        }
        // Leaves room for the whole-metre readings at both ends and for the frame of landing,
        // which at speed 16 covers about 0.53 metres.
        EXPECT_NEAR(metres, 9, 1.5f) << speed;
        // Ends this run so that the next pass starts afresh with the other speed.
        game->StopGame(false);
    }
}

TEST_F(RunFixture, AStumbleMakesThePlayerInvincibleButStillReportsPickUps) {
    Start();
    int obstacles = 0, coins = 0;
    // Added next to the controller's own handler, which goes on reacting to the same event.
    player->OnObstacleCollision += [&](engine::SceneObject*, const std::string&, const std::string&) { ++obstacles; };
    player->OnCoinCollision += [&](engine::SceneObject*) { ++coins; };
    player->Stumble();
    EXPECT_TRUE(player->IsInvincible());
    engine::SceneObject* rock = engine::SceneObject::Create("Rock");
    rock->AddComponent<TrackObject>()->Type = Kind::Obstacle;
    auto* rockBox = rock->AddComponent<engine::BoxCollider>();
    engine::SceneObject* coin = engine::SceneObject::Create("Coin");
    coin->AddComponent<TrackObject>()->Type = Kind::Coin;
    auto* coinBox = coin->AddComponent<engine::BoxCollider>();
    // Calls the trigger handler directly, so the test depends on neither positions nor a physics
    // step.
    player->WhenTriggerEntered(*rockBox);
    player->WhenTriggerEntered(*coinBox);
    EXPECT_EQ(obstacles, 0);
    EXPECT_EQ(coins, 1);
    // Just past the end of the invincibility that the stumble gave.
    Seconds(2.1);
    EXPECT_FALSE(player->IsInvincible());
    EXPECT_TRUE(player->_renderer->ActiveSelf());
    // The same rock that was ignored before, so the stumble alone kept it from being reported.
    player->WhenTriggerEntered(*rockBox);
    EXPECT_EQ(obstacles, 1);
}

TEST_F(RunFixture, ARunLevelsUpAt200And400MetresAndShowsTheGroupScreenAt600) {
    // A high speed keeps the 600 metres short in frames.
    data->PlayerStartRunSpeed = 80;
    std::vector<bool> toggles;
    game->OnToggleLevelsGroupCompletedUI += [&](bool shown) { toggles.push_back(shown); };
    Start();
    EXPECT_EQ(game->LevelsCounter, 1);
    EXPECT_FLOAT_EQ(game->SpeedMultiplier(), 1.0f);
    std::vector<std::pair<int, int>> levels;  // (level, metres) at each change
    int last = game->LevelsCounter;
    // At most 2000 frames, about 67 s of game time. If the screen has not come by then, the checks
    // below fail.
    for (int i = 0; i < 2000 && display->Count("groupScreen") == 0; ++i) {
        engine.Step(1);
        // Updates `last` while storing it, so each level is noted once, with the metres on the
        // frame where it changed.
        if (game->LevelsCounter != last) levels.emplace_back(last = game->LevelsCounter, game->MetersRan());
    }
    ASSERT_EQ(levels.size(), 2u);
    // A frame at speed 80 covers 80 × 0.0334, about 2.7 metres, hence a tolerance of 3 metres for
    // each level passed.
    EXPECT_NEAR(levels[0].second, 200, 3);
    EXPECT_NEAR(levels[1].second, 400, 6);
    EXPECT_NEAR(game->MetersRan(), 600, 9);  // each level-up drops the step's overshoot
    EXPECT_EQ(display->Count("levelUp"), 2);
    EXPECT_FALSE(game->IsPlayerRunning());
    EXPECT_EQ(game->CurrentGameSpeed(), Speed::Idle);
    EXPECT_EQ(toggles, std::vector<bool>{true});
    EXPECT_EQ(platform->Count("unlockedLevel"), 1);
    // Dismissed: the next group's first level after a one-step countdown, and running again.
    int starts = 0;
    // Subscribed after the first start, so only the restart is counted.
    game->OnGameStart += [&] { ++starts; };
    display->OnLevelsGroupCompletedDismissed();
    EXPECT_EQ(display->countdownSteps, 1);
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
    display->OnCountdownFinished();
    EXPECT_EQ(starts, 1);
    // The counter goes on across groups, and three level-ups give a multiplier of 1 + 3 × 0.01 =
    // 1.03.
    EXPECT_EQ(game->LevelsCounter, 4);
    EXPECT_NEAR(game->SpeedMultiplier(), 1.03f, 1e-5);
    EXPECT_TRUE(game->IsPlayerRunning());
}

TEST_F(RunFixture, AfterTheLastGroupTheRunAlternatesBetweenTheLastTwo) {
    runner::DashvaleLevelsGroupData group;
    group.Levels = {DashvaleLevelData{}};
    // With one level of 10 metres, each group ends after a few frames.
    group.DistancePerLevel = 10;
    data->LevelsGroups = {group, group, group};
    data->PlayerStartRunSpeed = 40;
    Start();
    std::vector<int> groups{game->CurrentLevelsGroupIndex()};
    std::vector<float> multipliers{game->SpeedMultiplier()};
    for (int i = 0; i < 5; ++i) {
        // Ends when the group screen halts the run. The two events after it dismiss the screen and
        // finish the short countdown, which starts the next group.
        for (int f = 0; f < 200 && game->IsPlayerRunning(); ++f) engine.Step(1);
        display->OnLevelsGroupCompletedDismissed();
        display->OnCountdownFinished();
        groups.push_back(game->CurrentLevelsGroupIndex());
        multipliers.push_back(game->SpeedMultiplier());
    }
    // The start plus five dismissals: past index 2 the run goes back to 1, then 2, then 1 again.
    EXPECT_EQ(groups, (std::vector<int>{0, 1, 2, 1, 2, 1}));
    // The multiplier keeps growing across groups: 1.00 in the first level, 1.04 in the fifth.
    for (size_t i = 0; i < multipliers.size(); ++i)
        EXPECT_NEAR(multipliers[i], 1.0f + 0.01f * static_cast<float>(i), 1e-5) << i;
}

TEST_F(RunFixture, TheSummaryComparesTheHighScoreWithTheWholeMetres) {
    struct Case {
        int highScore;
        bool wasHighScore;
        int animations;
    };
    // The middle case cannot be reached in a second. A high score of 0 means that the run still
    // counts as a high score in the summary, but no animation is played during it.
    for (const Case& c : {Case{1, true, 1}, Case{100000, false, 0}, Case{0, true, 0}}) {
        display->calls.clear();
        std::optional<DashvaleGameController::GameSummaryParameters> summary;
        // The handler of the previous pass refers to a `summary` that no longer exists, so it has
        // to go before the next stop.
        game->OnGameStopped.Clear();
        game->OnGameStopped += [&](const auto& s) { summary = s; };
        Start(c.highScore);
        Seconds(1);
        game->StopGame(true);
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->WasHighScore, c.wasHighScore) << c.highScore;
        EXPECT_TRUE(summary->DidQuitWithBackButton);
        EXPECT_EQ(summary->PointsRequiredForOneCoin, 100);
        EXPECT_EQ(summary->MetersRun, game->MetersRan());
        EXPECT_EQ(display->Count("highScore"), c.animations) << c.highScore;
    }
}

TEST_F(RunFixture, PauseFollowsTheOverlayAndTheExitPrompt) {
    Start(0, true);
    game->Pause();
    EXPECT_EQ(Time(), 0);
    game->Unpause();
    EXPECT_EQ(Time(), 1);
    game->SetIsShowingExitModal(true);
    // The exit prompt also switches the player off, not just the time scale; closing it switches
    // the player on again.
    EXPECT_FALSE(player->Enabled());
    game->WhenApplicationPaused(true);
    game->WhenApplicationPaused(false);  // the prompt keeps the game paused
    EXPECT_EQ(Time(), 0);
    game->Unpause();
    game->SetIsShowingExitModal(false);
    EXPECT_TRUE(player->Enabled());
    // During a tutorial step the time scale stays as the step set it.
    player->OnTutorialCollision(TT::TUTORIAL_INFINITE_RUNNER_SWIPE_UP);
    EXPECT_EQ(Time(), 0);
    game->Unpause();
    // Unpause does not end a guided step. The time scale returns to 1 only with the gesture that
    // the step asked for.
    EXPECT_EQ(Time(), 0);
    player->DoSwipeUp();
    EXPECT_EQ(Time(), 1);
    game->Pause();
    EXPECT_EQ(Time(), 0);
    game->SetEnabled(false);  // a disabled controller leaves the game running
    EXPECT_EQ(Time(), 1);
}

TEST_F(RunFixture, QuittingDuringAStumbleASpeedLaneOrABoostLeavesTheTrackIdle) {
    struct Case {
        const char* what;
        // The lambdas capture nothing and get the fixture as an argument.
        std::function<void(RunFixture&)> during;
    };
    const Case cases[] = {
        {"stumble", [](RunFixture& f) { f.player->OnObstacleCollision(nullptr, "Rock", "segment"); }},
        {"speed lane", [](RunFixture& f) { f.player->OnSpeedLaneCollision("Lane", "segment"); }},
        {"boost", [](RunFixture& f) { f.player->OnPowerupCollision(PType::SpeedBoost, nullptr); }},
    };
    for (const Case& c : cases) {
        Start();
        Seconds(1);
        c.during(*this);
        // Short enough that the stumble, the speed lane or the boost is still under way when the
        // run is stopped.
        Seconds(0.2);
        game->StopGame(true);
        // Longer than the 5 s of a boost and the stumble's recovery, so a timer that outlived the
        // stop would have changed the speed by now.
        Seconds(6);
        EXPECT_EQ(game->CurrentGameSpeed(), Speed::Idle) << c.what;
        EXPECT_FLOAT_EQ(game->TrackSpeed, 0) << c.what;
        EXPECT_FALSE(boost->IsTiming()) << c.what;
        EXPECT_FALSE(player->IsSpeedBoostPowerupActive) << c.what;
    }
}

TEST_F(RunFixture, StoppingOnTheGroupScreenLeavesNoRestartAndASecondStopIsIgnored) {
    // Three levels of 5 metres bring the group screen after about 15 metres.
    data->LevelsGroups[0].DistancePerLevel = 5;
    data->PlayerStartRunSpeed = 40;
    int stops = 0;
    game->OnGameStopped += [&](const auto&) { ++stops; };
    Start();
    for (int f = 0; f < 300 && game->IsPlayerRunning(); ++f) engine.Step(1);
    ASSERT_EQ(display->Count("groupScreen"), 1);
    game->StopGame(false);
    // The second stop must not raise OnGameStopped again, or a run would be reported twice.
    game->StopGame(false);
    EXPECT_EQ(stops, 1);
    display->OnLevelsGroupCompletedDismissed();
    display->OnCountdownFinished();
    EXPECT_FALSE(game->IsPlayerRunning());
    // Still the five steps of the first start; a dismissal that restarted the run would have set
    // it to 1.
    EXPECT_EQ(display->countdownSteps, 5);  // no new countdown
    // Trying again on the same controller resets the run.
    Start();
    EXPECT_EQ(game->LevelsCounter, 1);
    EXPECT_EQ(game->Lives, 3);
    EXPECT_TRUE(game->IsPlayerRunning());
}

TEST_F(RunFixture, HitsCostLivesAndTheLastOneEndsTheRun) {
    // In a guided run an obstacle costs no life but a projectile does, 3 to 2. Losing the last
    // life stops the run without a stumble.
    struct Case {
        const char* what;
        bool tutorial;
        bool projectile;
        int livesBefore, livesAfter;
        bool stopped, stumbling;
    };
    const Case cases[] = {
        {"obstacle", false, false, 2, 1, false, true},   {"last life", false, false, 1, 0, true, false},
        {"guided run", true, false, 3, 3, false, true},  {"projectile", false, true, 2, 1, false, true},
        {"projectile in guided run", true, true, 3, 2, false, true},
    };
    for (const Case& c : cases) {
        int stops = 0;
        // The previous pass's handler refers to a `stops` that is gone, so it is removed first.
        game->OnGameStopped.Clear();
        game->OnGameStopped += [&](const auto&) { ++stops; };
        Start(0, c.tutorial);
        Seconds(2.5);  // the last case's stumble is over
        // Set after Start, because starting a run resets the lives.
        game->Lives = c.livesBefore;
        // The platform keeps its messages from all passes, so the check compares with the count
        // just before the hit.
        const int collided = platform->Count("collidedInRunner");
        if (c.projectile)
            player->OnProjectileCollision(engine::SceneObject::Create("Bolt"));
        else
            player->OnObstacleCollision(nullptr, "Rock", "segment");
        EXPECT_EQ(game->Lives, c.livesAfter) << c.what;
        EXPECT_EQ(stops, c.stopped ? 1 : 0) << c.what;
        EXPECT_EQ(player->IsInvincible(), c.stumbling) << c.what;
        EXPECT_EQ(platform->Count("collidedInRunner"), collided + 1) << c.what;
        // In the last-life case the run has already stopped by itself.
        if (!c.stopped) game->StopGame(false);
    }
}

TEST_F(RunFixture, CoinsLivesAndPowerUps) {
    Start();
    engine::SceneObject* coin = engine::SceneObject::Create("Coin");
    player->OnCoinCollision(coin);
    EXPECT_EQ(game->PointsCollected, 1);
    // A collected coin is switched off, so it can neither be seen nor picked up again.
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(display->points, 1);
    // A life at full lives vanishes; one short of it is taken.
    player->OnLifeCollision(engine::SceneObject::Create("Life"));
    EXPECT_EQ(game->Lives, 3);
    game->Lives = 2;
    player->OnLifeCollision(engine::SceneObject::Create("Life"));
    EXPECT_EQ(game->Lives, 3);
    // A boost runs at the boost speed for 3.75 s, eases back by 5 s; a second pick-up is lost.
    Seconds(1);
    // The first pick-up holds the boost, so the magnet picked up right after it must stay off.
    player->OnPowerupCollision(PType::SpeedBoost, engine::SceneObject::Create("Boost"));
    player->OnPowerupCollision(PType::CoinMagnet, engine::SceneObject::Create("Magnet"));
    Seconds(1);
    EXPECT_EQ(game->CurrentGameSpeed(), Speed::Boost);
    EXPECT_FLOAT_EQ(game->TrackSpeed, data->PlayerStartBoostSpeed);
    EXPECT_FALSE(player->_coinMagnet->GetSceneObject()->ActiveSelf());
    // 3.8 s into the boost, just past 3.75 s: the speed state is back to Run, while the power-up
    // still counts as active until 5 s.
    Seconds(2.8);
    EXPECT_EQ(game->CurrentGameSpeed(), Speed::Run);
    EXPECT_TRUE(player->IsSpeedBoostPowerupActive);
    // 5.1 s in all, just past the end of the boost.
    Seconds(1.3);
    EXPECT_FALSE(player->IsSpeedBoostPowerupActive);
    EXPECT_NEAR(game->TrackSpeed, data->PlayerStartRunSpeed, 1e-3);
    EXPECT_EQ(platform->Count("superSpeed"), 1);
    // A speed boost during a stumble cancels its recovery.
    player->OnObstacleCollision(nullptr, "Rock", "segment");
    player->OnPowerupCollision(PType::SpeedBoost, engine::SceneObject::Create("Boost"));
    // Longer than a stumble's recovery but shorter than the boost's 3.75 s, so a recovery that
    // still ran would have ended the Boost state.
    Seconds(2.5);
    EXPECT_EQ(game->CurrentGameSpeed(), Speed::Boost);
}

TEST_F(RunFixture, CombosMultiplyCoinsUntilAHit) {
    Start();
    auto combo = std::make_shared<ComboData>();
    combo->Type = ComboType::Slide;
    auto coin = [&] { player->OnCoinCollision(engine::SceneObject::Create("Coin")); };
    struct Step {
        const char* what;
        std::function<void()> act;
        int points;
    };
    // The points are running totals. Coins count double from the start of the combo, still double
    // after its finish, and single again after the hit: 2, 4, 5.
    const Step steps[] = {
        {"start", [&] { player->OnComboCollision(ComboChain::Start, combo, nullptr); }, 0},
        {"coin in combo", coin, 2},
        {"three steps", [&] { for (int i = 0; i < 3; ++i) player->OnComboCollision(ComboChain::Step, combo, nullptr); }, 2},
        {"finish", [&] { player->OnComboCollision(ComboChain::Finish, combo, nullptr); }, 2},
        {"coin after finish", coin, 4},
        {"hit", [&] { player->OnObstacleCollision(nullptr, "Rock", "s"); }, 4},
        {"coin after hit", coin, 5},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(game->PointsCollected, s.points) << s.what;
    }
    EXPECT_EQ(display->Count("DONE!"), 1);
    EXPECT_EQ(display->Count("OOPS!"), 1);
    // The multiplier is shown once for the whole combo; the finish does not show it again.
    EXPECT_EQ(multiplier->shown, std::vector<int>{2});
    EXPECT_EQ(game->ComboCounts(), (std::array<int, 4>{0, 1, 0, 1}));  // one slide, broken after completion
    // Two steps: the finish fails, counts nothing, and a hit then is not a broken combo.
    player->OnComboCollision(ComboChain::Start, combo, nullptr);
    // Together with the start above this makes two steps, one fewer than the combo that finished
    // with "DONE!".
    player->OnComboCollision(ComboChain::Step, combo, nullptr);
    player->OnComboCollision(ComboChain::Step, combo, nullptr);
    player->OnComboCollision(ComboChain::Finish, combo, nullptr);
    // Lets the stumble of the first hit pass before the next one.
    Seconds(2.5);
    player->OnObstacleCollision(nullptr, "Rock", "s");
    EXPECT_EQ(game->ComboCounts(), (std::array<int, 4>{0, 1, 0, 1}));
    // Two more than before, although the counts above did not change: the display reacts to
    // failures that the combo counts leave out.
    EXPECT_EQ(display->Count("OOPS!"), 3);
    game->StopGame(false);
    EXPECT_EQ(platform->Count("earnedCombos"), 1);
}

// Calls the player's swipe methods directly, without going through the detector, so a test can
// also list gestures in a table.
void Swipe(DashvalePlayer* player, DashvalePlayer::Direction d) {
    switch (d) {
        case DashvalePlayer::Direction::Up: player->DoSwipeUp(); break;
        case DashvalePlayer::Direction::Down: player->DoSwipeDown(); break;
        case DashvalePlayer::Direction::Left: player->DoSwipeLeft(); break;
        case DashvalePlayer::Direction::Right: player->DoSwipeRight(); break;
    }
}

TEST_F(RunFixture, EachGuidedStepFreezesTheGameUntilItsGesture) {
    // Hides the function of the same name to fill in the player. The call inside needs `runner::`,
    // since the bare name would mean the lambda itself.
    auto Swipe = [this](DashvalePlayer::Direction d) { runner::Swipe(player, d); };
    Start(0, true);
    ASSERT_TRUE(game->IsOnTutorial());
    // A guided run begins on the tutorial segment and not on an ordinary one.
    EXPECT_EQ(track->Segments().front()->Name(), "tutorial");
    using D = DashvalePlayer::Direction;
    struct Step {
        TT marker;
        D gesture;
    };
    const Step steps[] = {{TT::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT, D::Left},
                          {TT::TUTORIAL_INFINITE_RUNNER_SWIPE_RIGHT, D::Right},
                          {TT::TUTORIAL_INFINITE_RUNNER_SWIPE_UP, D::Up},
                          {TT::TUTORIAL_INFINITE_RUNNER_SWIPE_DOWN, D::Down}};
    for (const Step& s : steps) {
        player->OnTutorialCollision(s.marker);
        EXPECT_EQ(Time(), 0) << static_cast<int>(s.marker);
        EXPECT_TRUE(overlay->Active());
        // Only the asked gesture is bound on the detector.
        core::SwipeDirectionDetector* d = player->SwipeDetector();
        // Listed as up, down, left, right. This order has to match the values of Direction,
        // because the loop below compares the index with the gesture's value.
        const bool bound[] = {static_cast<bool>(d->OnSwipeUp), static_cast<bool>(d->OnSwipeDown),
                              static_cast<bool>(d->OnSwipeLeft), static_cast<bool>(d->OnSwipeRight)};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(bound[i], i == static_cast<int>(s.gesture)) << i;
        // With no handler for the end of a swipe, a mere tap cannot finish a step that asks for a
        // direction.
        EXPECT_FALSE(d->OnSwipeEnded);
        Swipe(s.gesture);
        EXPECT_EQ(Time(), 1);
        EXPECT_FALSE(overlay->Active());
        // Gives the lane change, jump or slide some time before the next marker comes.
        Seconds(0.5);
    }
    // Markers 4 to 11 render nothing and never freeze.
    player->OnTutorialCollision(TT::TUTORIAL_INFINITE_RUNNER_WELCOME);
    EXPECT_EQ(Time(), 1);
    player->OnTutorialCollision(TT::TUTORIAL_INFINITE_RUNNER_SPEED_BOOST);
    EXPECT_EQ(Time(), 0);
    player->DoSwipeEnded();  // a tap
    EXPECT_EQ(Time(), 1);
    // The player's flag clears with the tap on this step. The controller's flag is checked after
    // the END marker below.
    EXPECT_FALSE(player->IsOnTutorial);
    player->OnTutorialCollision(TT::TUTORIAL_INFINITE_RUNNER_SPEED_BOOST);  // once only
    EXPECT_EQ(Time(), 1);
    player->OnTutorialCollision(TT::TUTORIAL_INFINITE_RUNNER_END);
    EXPECT_FALSE(game->IsOnTutorial());
    // The stored 1 is the value StartRun sets to skip the guided run, so a finished tutorial does
    // not come back.
    EXPECT_EQ(engine.GetPrefs().GetInt(game->TutorialSequenceKey()), 1);
    EXPECT_EQ(platform->Count("\"screen\":\"tutorial\""), 1);
}

TEST_F(RunFixture, LeavingDuringAGuidedStepRestoresTheTimeScale) {
    Start(0, true);
    player->OnTutorialCollision(TT::TUTORIAL_INFINITE_RUNNER_SWIPE_UP);
    ASSERT_EQ(Time(), 0);
    // The step has set the time scale to 0, and no gesture will come after the stop, so the stop
    // itself has to set it back to 1.
    game->StopGame(true);
    EXPECT_EQ(Time(), 1);
    EXPECT_FALSE(overlay->Active());
    // A marker without its element is skipped without freezing.
    Start(0, true);
    // Index 2 is the swipe-up element, by the order in which the scene adds them.
    game->_tutorialElements[2] = nullptr;
    player->OnTutorialCollision(TT::TUTORIAL_INFINITE_RUNNER_SWIPE_UP);
    EXPECT_EQ(Time(), 1);
}

TEST_F(RunFixture, InitRefusesDataThatCannotCarryARun) {
    struct Case {
        const char* what;
        std::function<void(RunFixture&)> spoil;
    };
    const Case cases[] = {
        {"no levels group", [](RunFixture& f) { f.data->LevelsGroups.clear(); }},
        {"group without levels", [](RunFixture& f) { f.data->LevelsGroups[0].Levels.clear(); }},
        {"DistancePerLevel below 1", [](RunFixture& f) { f.data->LevelsGroups[0].DistancePerLevel = 0; }},
    };
    for (const Case& c : cases) {
        RunFixture* self = this;
        // A full copy taken before the data is spoiled. It is assigned back into the same object
        // afterwards, because the controller shares that object.
        auto saved = *data;
        c.spoil(*self);
        // Cleared so that the counts below belong to this case alone.
        display->calls.clear();
        EXPECT_FALSE(game->Init(theme, 0, "game", "user", "t", false)) << c.what;
        EXPECT_EQ(display->Count("reset"), 0) << c.what;  // no start button
        // The press comes anyway: after a refused Init it must not start a countdown.
        display->OnStartButtonClicked();
        EXPECT_EQ(display->Count("countdown"), 0) << c.what;
        *data = saved;
    }
    // Without environment data the run goes on without music or theme.
    EXPECT_TRUE(game->Init(nullptr, 0, "game", "user", "t", false));
    // Init still returns true in this case, and the absence is reported as exactly one error.
    EXPECT_EQ(ErrorsContaining(engine, "no environment data"), 1);
}

}  // namespace
}  // namespace runner
