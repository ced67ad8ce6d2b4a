/*
 * Runs the GoldenCircle chapter built from its own template and checks winning, losing, the
 * heroine's speech and outfit, tutorial demons and a stored setting. Each test makes its own
 * LanePlay, so no play state carries over from one test to the next. Build has to come first,
 * because it fills the gameplay, manager and object pointers the checks read. Checks shared with
 * the Kingdom chapter sit in the fixture and take the build step as a callback.
 */
#include <gtest/gtest.h>

#include <string>

#include "chapters/core/Nira.h"
#include "chapters/goldencircle/GoldenCircleConstants.h"
#include "chapters/goldencircle/GoldenCircleDemonManager.h"
#include "chapters/goldencircle/GoldenCircleGameManager.h"
#include "chapters/goldencircle/GoldenCircleGameplay.h"
#include "chapters/goldencircle/GoldenCircleTemplates.h"
#include "chapters/goldencircle/tests/LaneChapterFixture.h"
#include "engine/services/Prefs.h"

namespace chapters {
namespace {

using test::LanePlay;

// Adds no level-up tutorial; tests that need one call LanePlay::Build themselves with a monster.
void Build(LanePlay& play, bool signedIn = true) {
    play.Build(&RegisterGoldenCircleTemplates, GoldenCircleConstants::TemplateKey, GoldenCircleConstants::Id, signedIn);
}

// Which speech the heroine's face tells: her congratulations look happy or determined, her
// encouragements confused or disgusted.
std::string SpeechOf(FaceAnimation face) {
    switch (face) {
        case FaceAnimation::Happy:
        case FaceAnimation::Determined:
            return "congratulates";
        case FaceAnimation::Confused:
        case FaceAnimation::Disgust:
            return "encourages";
        default:
            return "none";
    }
}

TEST(GoldenCircle, TheHeroineCongratulatesAboveHalfPerformanceAndSpeaksAtMostEvery30Seconds) {
    LanePlay play;
    Build(play);
    GoldenCircleGameplay& gameplay = *play.gameplay;
    struct Case {
        int health, score;
        double after;  // seconds since the last speech
        float performance;
        const char* speech;
    };
    // The game time counts from the start of the app, so the first check after 30 s speaks.
    for (const Case& c : {Case{10, 12, 31, 45.0f, "encourages"}, Case{10, 14, 31, 51.67f, "congratulates"},
                          Case{4, 14, 31, 48.67f, "encourages"}, Case{10, 14, 29, 51.67f, "none"}}) {
        SCOPED_TRACE(std::to_string(c.health) + " health, score " + std::to_string(c.score));
        // In these cases a health point is worth 0.5 and a score point 50/15: 10 health and score
        // 14 give 5 + 46.67 = 51.67, but 4 health gives 2 + 46.67 = 48.67, below half.
        EXPECT_NEAR(GoldenCircleGameplay::Performance(c.health, c.score, GoldenCircleConstants::ScoreWin),
                    c.performance, 0.01f);
        const float last = gameplay.LastSpeechTime();
        // Steps just the rest of the wait, counted from the last speech. The cases share one play,
        // so their order matters: the last case's 29 s run from the third case's speech.
        play.engine.StepSeconds(c.after - (play.engine.GameTime() - last));
        gameplay.GetData()->SetHealth(c.health);
        gameplay.GetData()->SetScore(c.score);
        // Clears the face left by the case before, or a silent check would read as that earlier
        // speech.
        play.Heroine()->PlayFaceAnimation(FaceAnimation::None);
        gameplay.CheckNiraSpeech();
        play.engine.Step();
        EXPECT_EQ(SpeechOf(play.Heroine()->LastFaceAnimation()), c.speech);
        // The stored time may move only when she speaks; a silent check must not restart the
        // interval.
        EXPECT_EQ(gameplay.LastSpeechTime() != last, std::string(c.speech) != "none");
    }
}

TEST(GoldenCircle, FifteenKillsOfThePlayersShotsWinAndTenAttacksOnTheHeroineLose) {
    // The lambda supplies Build's default argument, which a plain function pointer would lose.
    test::ExpectAWinByShotsAndALossToTheDemons([](LanePlay& play) { Build(play); },
                                               "86e5fb40-18bf-47a8-a596-cfc1f3accab5");
}

TEST(GoldenCircle, TheTemplatesHeroineWearsHerWardrobeAndThePlayerHasTheIceballAndShield) {
    test::ExpectTheHeroinesWardrobeAndThePlayersAbilities([](LanePlay& play) { Build(play); });
}

TEST(GoldenCircle, ATutorialDemonReachesTheHeroineOfAPlayerWhoWaits) {
    test::ExpectTheTutorialDemonToReachAWaitingHeroine([](LanePlay& play, const std::string& monster) {
        play.Build(&RegisterGoldenCircleTemplates, GoldenCircleConstants::TemplateKey, GoldenCircleConstants::Id, true,
                   monster);
    });
}

TEST(GoldenCircle, TheHeroinesShieldBashesLeaveNoRingBehind) {
    test::ExpectNoRingLeftAfterTheHeroinesBashes([](LanePlay& play) { Build(play); });
}

TEST(GoldenCircle, ALevelUpTutorialsDemonComesAloneOnTheFirstLaneAndItsDeathStartsTheSpawning) {
    LanePlay play;
    play.Build(&RegisterGoldenCircleTemplates, GoldenCircleConstants::TemplateKey, GoldenCircleConstants::Id, true,
               "Tumbra/Monsters/tb-shade");
    play.StartPlay();
    GoldenCircleDemonManager& demons = *play.gameplay->demonManager;
    play.engine.StepSeconds(3);
    ASSERT_EQ(demons.SpawnedInteractables().size(), 1u);
    EXPECT_EQ(test::Recorded(*play.gameplay, "spawned"), "1");
    // The player shoots it; the demons come after it.
    for (int shot = 0; shot < 40 && test::Recorded(*play.gameplay, "killed").empty(); ++shot) {
        // Aims afresh before each shot because the demon moves. The loop gives up after 40 shots,
        // 10 s of play, and ends early once "killed" is no longer empty.
        test::AimAtADemon(play);
        play.gameplay->DoTryExecuteSpendableAbility("Fireball");
        play.engine.StepSeconds(0.25);
    }
    EXPECT_EQ(test::Recorded(*play.gameplay, "killed"), "1");
    play.engine.StepSeconds(5);
    EXPECT_GT(std::stoi(test::Recorded(*play.gameplay, "spawned")), 1);
}

TEST(GoldenCircle, AnAttackOnAHeroineWithoutHealthDoesNothingAndTheTutorialLevelIsStoredForTheTools) {
    LanePlay play;
    Build(play);
    play.gameplay->GetData()->SetHealth(0);
    // Health must stay at 0 rather than drop below it, and the hit must not end the play.
    play.gameplay->DoDamageNira(nullptr);
    EXPECT_EQ(play.Health(), 0);
    EXPECT_FALSE(play.gameplay->HasPlayEnded());

    GoldenCircleGameManager::SetTutorialLevel(3);
    EXPECT_EQ(play.engine.GetPrefs().GetString("ShowLevelUpTutorial_nira_fan_GoldenCircleGameManager", ""), "3");
}

}  // namespace
}  // namespace chapters
