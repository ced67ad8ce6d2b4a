#include <gtest/gtest.h>

#include <vector>

#include "core/SwipeDirectionDetector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "runner/powerups/CoinMagnet.h"
#include "runner/tests/RunFixture.h"

namespace runnertest {
namespace {

using Summary = runner::GameSummaryUIDashvale::GameSummaryParameters;

// The display shows the start button at Init, which may come before the controller's first start:
// a press then already starts the countdown. When the run's object goes (the state leaves for the
// homepage), its display goes with it.
TEST_F(RunFixture, TheDisplayAnswersAStartPressedBeforeTheFirstFrameAndHidesWhenTheRunGoes) {
    engine.GetPrefs().SetInt("game_user_dvltutorial_tracksequence", 1);
    ASSERT_TRUE(game->Init(theme, 0, "game", "user", "theme-1", false));
    display->OnStartButtonClicked();
    EXPECT_EQ(display->Count("countdown"), 1);
    EXPECT_EQ(display->countdownSteps, runner::DashvaleGameController::COUNTDOWN_DURATION);
    engine.Step(1);
    ASSERT_TRUE(display->GetSceneObject()->ActiveSelf());

    engine::Destroy(game->GetSceneObject());
    engine.Step(1);
    EXPECT_FALSE(display->GetSceneObject()->ActiveSelf());
}

// The player leaves on the levels-group screen and tries again: the second run starts afresh.
TEST_F(RunFixture, TryingAgainAfterARunStoppedOnTheGroupScreenStartsAFreshRun) {
    data->PlayerStartRunSpeed = 80;
    std::vector<Summary> summaries;
    game->OnGameStopped += [&](const Summary& s) { summaries.push_back(s); };
    Start();
    for (int i = 0; i < 2000 && display->Count("groupScreen") == 0; ++i) engine.Step(1);
    ASSERT_EQ(display->Count("groupScreen"), 1);
    game->StopGame(true);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_TRUE(summaries[0].DidQuitWithBackButton);
    EXPECT_EQ(summaries[0].LevelReached, 3);

    // A dismissal that arrives after the stop changes nothing.
    display->OnLevelsGroupCompletedDismissed();
    EXPECT_FALSE(game->IsPlayerRunning());

    Start();
    EXPECT_EQ(game->LevelsCounter, 1);
    EXPECT_EQ(game->CurrentLevelsGroupIndex(), 0);
    EXPECT_FLOAT_EQ(game->SpeedMultiplier(), 1.0f);
    EXPECT_EQ(game->MetersRan(), 0);
    EXPECT_TRUE(game->IsPlayerRunning());
    engine.StepSeconds(1);
    EXPECT_GT(game->MetersRan(), 0);
    EXPECT_EQ(summaries.size(), 1u);
}

// The levels-group screen shows a copy of the player's avatar: switched off, effects off, no
// subscribers, and the original runs on untouched.
TEST_F(RunFixture, TheAvatarCopyIsASwitchedOffPlayerWithoutSubscribersOrEffects) {
    Start();
    player->TogglePowerup(runner::DashvaleDataSpendable::Type::CoinMagnet, true);
    engine::SceneObject* avatar = player->AvatarObject();
    ASSERT_TRUE(avatar);
    engine::SceneObject* screen = engine::SceneObject::Create("Screen");
    engine::SceneObject* copy = runner::DashvalePlayer::InstantiateDisplayCopy(avatar, screen->GetTransform());
    ASSERT_TRUE(copy);
    auto* copied = copy->GetComponentInChildren<runner::DashvalePlayer>(true);
    ASSERT_TRUE(copied);
    ASSERT_NE(copied, player);
    EXPECT_FALSE(copied->Enabled());
    EXPECT_FALSE(copied->IsAnyPowerupActive);
    EXPECT_FALSE(static_cast<bool>(copied->OnCoinCollision));
    EXPECT_FALSE(static_cast<bool>(copied->OnObstacleCollision));
    ASSERT_TRUE(copied->_coinMagnet.Get());
    EXPECT_NE(copied->_coinMagnet.Get(), player->_coinMagnet.Get());
    EXPECT_FALSE(copied->_coinMagnet.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(copied->GetSceneObject()->GetComponentsInChildren<core::SwipeDirectionDetector>(true).size(), 1u);
    engine.Step(5);
    EXPECT_FALSE(copied->Enabled());
    EXPECT_TRUE(player->IsAnyPowerupActive);
    EXPECT_TRUE(static_cast<bool>(player->OnCoinCollision));
    EXPECT_TRUE(game->IsPlayerRunning());

    // A player without a parent has no avatar object to copy.
    engine::SceneObject* loose = engine::SceneObject::Create("Loose");
    EXPECT_FALSE(loose->AddComponent<runner::DashvalePlayer>()->AvatarObject());
    EXPECT_FALSE(runner::DashvalePlayer::InstantiateDisplayCopy(nullptr, screen->GetTransform()));
}

}  // namespace
}  // namespace runnertest
