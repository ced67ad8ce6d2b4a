#include <gtest/gtest.h>

#include "chapters/data/ILocationGameData.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "chapters/training/TrainingTemplates.h"
#include "chapters/training/tests/TrainingGround.h"
#include "engine/core/Templates.h"

namespace chapters {
namespace {

// The chapter object as the chapter state spawns it: the tutorial's weapon hits with the
// player's fireballs, then its shield part to the win.
TEST(TrainingTemplate, TheFirstTutorialIsPlayedToItsWinWithTheBarsAbilities) {
    // The engine goes first: its teardown still reaches the app.
    auto engineOwned = std::make_unique<engine::Engine>(engine::test::QuietOptions());
    auto appOwned = std::make_unique<test::ChapterApp>();
    struct Order {
        std::unique_ptr<engine::Engine>& e;
        std::unique_ptr<test::ChapterApp>& a;
        ~Order() {
            a->offline.reset();
            e.reset();
        }
    } order{engineOwned, appOwned};
    engine::Engine& e = *engineOwned;
    test::ChapterApp& app = *appOwned;
    app.Install(false);
    app.SignIn(false);
    RegisterTrainingTemplates();
    engine::SceneObject* object = e.GetTemplates().Instantiate(TrainingChapterTemplate);
    ASSERT_TRUE(object);
    auto* chapterObject = object->GetComponent<TumbraCollectibleObject>();
    auto* manager = object->GetComponent<TrainingGameManager>();
    auto* gameplay = object->GetComponent<TrainingGameplay>();
    ASSERT_TRUE(chapterObject && manager && gameplay);

    auto chapter = std::make_shared<TumbraDataCollectible>();
    chapter->SpendablesRequired.Set(test::Fireball(), 1);
    chapter->SpendablesRequired.Set(ShieldSpendableId(), 1);
    for (const auto& set : test::DefaultSets()) chapter->LevelThresholds.Insert(set.id, set);
    location::test::Trace trace;
    location::test::TestOwner owner;
    owner.trace = &trace;
    owner.Listen(*manager);
    chapterObject->Init(chapter, false);
    manager->SetFirstTutorial(true);
    chapterObject->StartGame();
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return gameplay->IsGameActive(); }, 3000)) << "the play starts";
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
