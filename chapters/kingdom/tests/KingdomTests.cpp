/*
 * Runs the Kingdom chapter through the lane checks it shares with GoldenCircle, then checks what
 * it overrides: the gameplay class, the heroine's place and the preference keys. Each test builds
 * a fresh play before touching its pointers.
 */
#include <gtest/gtest.h>

#include <string>

#include "chapters/core/Nira.h"
#include "chapters/goldencircle/tests/LaneChapterFixture.h"
#include "chapters/kingdom/KingdomConstants.h"
#include "chapters/kingdom/KingdomGameManager.h"
#include "chapters/kingdom/KingdomGameplay.h"
#include "chapters/kingdom/KingdomTemplates.h"
#include "engine/services/Prefs.h"

namespace chapters {
namespace {

void Build(test::LanePlay& play) {
    play.Build(&RegisterKingdomTemplates, KingdomConstants::TemplateKey, KingdomConstants::Id);
}

TEST(Kingdom, FifteenKillsOfThePlayersShotsWinAndTenAttacksOnTheHeroineLose) {
    // Build takes just the play, so its address fits the callback directly.
    test::ExpectAWinByShotsAndALossToTheDemons(&Build, "0318b6a8-a6e2-448e-890a-bcfecca51688");
}

TEST(Kingdom, TheTemplatesHeroineWearsHerWardrobeAndThePlayerHasTheIceballAndShield) {
    test::ExpectTheHeroinesWardrobeAndThePlayersAbilities(&Build);
}

TEST(Kingdom, ATutorialDemonReachesTheHeroineOfAPlayerWhoWaits) {
    test::ExpectTheTutorialDemonToReachAWaitingHeroine([](test::LanePlay& play, const std::string& monster) {
        play.Build(&RegisterKingdomTemplates, KingdomConstants::TemplateKey, KingdomConstants::Id, true, monster);
    });
}

TEST(Kingdom, TheHeroineStandsAtTheBasePlaceAndTheClassNamesBuildTheChaptersKeys) {
    test::LanePlay play;
    Build(play);
    // The fixture holds a base pointer, so the cast proves that the template added the Kingdom
    // class.
    ASSERT_NE(dynamic_cast<KingdomGameplay*>(play.gameplay), nullptr);
    EXPECT_FLOAT_EQ(play.Heroine()->GetTransform()->LocalPosition().x, -3.5f);
    EXPECT_FLOAT_EQ(play.Heroine()->GetTransform()->LocalPosition().z, -2.5f);
    EXPECT_EQ(play.gameplay->SpendablesTutorial_PreferencesKey(), "KingdomGameplay_SpendablesTutorial_Shown");
    // Written through the static setter and read through the manager's own key, so the two must
    // form the same key from the class name.
    KingdomGameManager::SetTutorialLevel(2);
    EXPECT_EQ(play.engine.GetPrefs().GetString(play.manager->PreferencesKey_LeveledUpTutorialUUID(), ""), "2");
}

}  // namespace
}  // namespace chapters
