#include <gtest/gtest.h>

#include <string>

#include "chapters/data/ILocationGameData.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "chapters/training/TrainingTemplates.h"
#include "chapters/training/tests/TrainingGround.h"
#include "engine/core/Templates.h"

namespace chapters {
namespace {

// The chapter object as the chapter state spawns it, started in either mode.
struct SpawnedChapter {
    // The engine goes first: its teardown still reaches the app.
    test::TrainingGround world;
    engine::Engine& e = *world.engine;
    location::test::Trace trace;
    location::test::TestOwner owner;
    TumbraCollectibleObject* chapterObject = nullptr;
    TrainingGameManager* manager = nullptr;
    TrainingGameplay* gameplay = nullptr;

    void Start(bool tutorial) {
        world.app->Install(false);
        world.app->SignIn(false);
        RegisterTrainingTemplates();
        engine::SceneObject* object = e.GetTemplates().Instantiate(TrainingChapterTemplate);
        ASSERT_TRUE(object);
        // Where the play puts the ground: 1.5 below the camera (at the origin), 2 ahead.
        object->GetTransform()->SetPosition({0, -1.5f, 2});
        chapterObject = object->GetComponent<TumbraCollectibleObject>();
        manager = object->GetComponent<TrainingGameManager>();
        gameplay = object->GetComponent<TrainingGameplay>();
        ASSERT_TRUE(chapterObject && manager && gameplay);
        auto chapter = std::make_shared<TumbraDataCollectible>();
        chapter->SpendablesRequired.Set(test::Fireball(), 1);
        chapter->SpendablesRequired.Set(ShieldSpendableId(), 1);
        for (const auto& set : test::DefaultSets()) chapter->LevelThresholds.Insert(set.id, set);
        owner.trace = &trace;
        owner.Listen(*manager);
        chapterObject->Init(chapter, false);
        manager->SetFirstTutorial(tutorial);
        chapterObject->StartGame();
        ASSERT_TRUE(engine::test::StepUntil(e, [&] { return gameplay->IsGameActive(); }, 3000)) << "the play starts";
    }
};

// The free training's intro (the heroine's walk and bow shot) ends in the play, which runs on
// until the exit.
TEST(TrainingTemplate, FreeTrainingStartsAfterTheHeroinesIntroAndEndsByTheExit) {
    SpawnedChapter c;
    c.Start(false);
    EXPECT_EQ(c.gameplay->TrainingStage(), TrainingGameplay::TrainingState::weapon);
    c.e.StepSeconds(70);
    EXPECT_FALSE(c.gameplay->HasPlayEnded());
    c.manager->DoExitToMap();
    c.e.StepSeconds(5);
    EXPECT_EQ(c.owner.exits, 1);
    EXPECT_EQ(c.owner.sends, 0);
}

// Free training holds every weapon of the bar and the shield, and each is used at a tap (the bow
// at the release of its hold).
TEST(TrainingTemplate, FreeTrainingUsesEveryWeaponOfTheBarAndTheShield) {
    SpawnedChapter c;
    c.Start(false);
    TrainingGameplay* gameplay = c.gameplay;
    for (const char* type : {"Iceball", "BowArrow", "Chakra", "LightningBolt", "Shield"}) {
        SCOPED_TRACE(type);
        const std::string id = NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(type);
        gameplay->DoPreExecuteSpendableAbility(type);
        c.e.StepSeconds(1.5);
        gameplay->DoTryExecuteSpendableAbility(type);
        c.e.StepSeconds(3);
        const auto used = gameplay->SpendablesUsed().find(id);
        EXPECT_TRUE(used != gameplay->SpendablesUsed().end() && used->second == 1);
    }
}

// The player's arrow, drawn and let go from under the camera, flies past the heroine's proximity
// volume to the rock in front and bursts it: the tutorial counts the hit.
TEST(TrainingTemplate, TheBowsArrowBurstsTheRockInFront) {
    SpawnedChapter c;
    c.Start(true);
    location::ILocationGameData* data = c.gameplay->GetData();
    ASSERT_TRUE(data);
    c.gameplay->DoFocusSpendable(test::Bow());
    c.gameplay->DoPreExecuteSpendableAbility("BowArrow");
    c.e.StepSeconds(1.5);
    c.gameplay->DoTryExecuteSpendableAbility("BowArrow");
    c.e.StepSeconds(2);
    EXPECT_EQ(data->GetScore(), 1);
}

// The first tutorial: the weapon hits with the player's fireballs, then its shield part to the win.
TEST(TrainingTemplate, TheFirstTutorialIsPlayedToItsWinWithTheBarsAbilities) {
    SpawnedChapter c;
    c.Start(true);
    engine::Engine& e = c.e;
    TrainingGameplay* gameplay = c.gameplay;
    location::test::TestOwner& owner = c.owner;
    EXPECT_EQ(gameplay->activeTargets.size(), 3u);

    location::ILocationGameData* data = gameplay->GetData();
    for (int shot = 0; shot < 40 && gameplay->TrainingStage() == TrainingGameplay::TrainingState::weapon; ++shot) {
        gameplay->DoTryExecuteSpendableAbility("Fireball");
        e.StepSeconds(1.0);
    }
    EXPECT_EQ(gameplay->TrainingStage(), TrainingGameplay::TrainingState::shield);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetTotalScore(), 2);

    // The rocks fly at the heroine; the raised shield blocks them until one breaks it, which wins.
    for (int second = 0; second < 90 && !gameplay->HasPlayEnded(); ++second) {
        gameplay->DoTryExecuteSpendableAbility("Shield");
        e.StepSeconds(1.0);
    }
    EXPECT_TRUE(gameplay->IsWon());
    e.StepSeconds(30);
    EXPECT_EQ(owner.outros, (std::vector<bool>{true}));
    EXPECT_EQ(owner.sends, 0);
}

}  // namespace
}  // namespace chapters
