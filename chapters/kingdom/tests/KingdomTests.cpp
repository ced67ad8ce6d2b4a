#include <gtest/gtest.h>

#include "chapters/core/Nira.h"
#include "chapters/goldencircle/tests/LaneChapterFixture.h"
#include "chapters/kingdom/KingdomConstants.h"
#include "chapters/kingdom/KingdomGameManager.h"
#include "chapters/kingdom/KingdomGameplay.h"
#include "chapters/kingdom/KingdomTemplates.h"
#include "engine/services/Prefs.h"

namespace chapters {
namespace {

TEST(Kingdom, FifteenKillsOfThePlayersShotsWinAndTenAttacksOnTheHeroineLose) {
    struct Case {
        const char* name;
        bool shoot;
        bool won;
    };
    for (const Case& c : {Case{"the player shoots", true, true}, Case{"the player waits", false, false}}) {
        SCOPED_TRACE(c.name);
        test::LanePlay play;
        play.Build(&RegisterKingdomTemplates, KingdomConstants::TemplateKey, KingdomConstants::Id);
        ASSERT_NE(dynamic_cast<KingdomGameplay*>(play.gameplay), nullptr);
        // She spawns at the chapter base's place.
        EXPECT_FLOAT_EQ(play.Heroine()->GetTransform()->LocalPosition().x, -3.5f);
        EXPECT_FLOAT_EQ(play.Heroine()->GetTransform()->LocalPosition().z, -2.5f);
        const test::LaneOutcome out = test::Play(play, c.shoot, 600);
        ASSERT_TRUE(out.ended);
        EXPECT_EQ(out.won, c.won);
        EXPECT_EQ(out.score, c.won ? KingdomConstants::ScoreWin : 0);
        EXPECT_EQ(out.killed, c.won ? "15" : "");
        EXPECT_EQ(c.won, out.health > 0);
        EXPECT_EQ(out.sends, 1);
        EXPECT_EQ(play.gameplay->AccomplishmentId(), "0318b6a8-a6e2-448e-890a-bcfecca51688");
        // The class names build the chapter's keys.
        EXPECT_EQ(play.gameplay->SpendablesTutorial_PreferencesKey(), "KingdomGameplay_SpendablesTutorial_Shown");
        KingdomGameManager::SetTutorialLevel(2);
        EXPECT_EQ(play.engine.GetPrefs().GetString(play.manager->PreferencesKey_LeveledUpTutorialUUID(), ""), "2");
    }
}

}  // namespace
}  // namespace chapters
