#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "chapters/game/tests/ChapterStateFixture.h"
#include "chapters/training/TrainingGameManager.h"
#include "chapters/training/TrainingGameplay.h"
#include "chapters/training/TrainingTemplates.h"
#include "chapters/training/tests/TrainingGround.h"

namespace chapters::statetest {
namespace {

// Training as the chapter play state spawns it from its template, in free training.
class TrainingInTheState : public ChapterStateTest {
public:
    TrainingGameplay* training = nullptr;
    TrainingGameManager* manager = nullptr;

    void StartTraining() {
        RegisterTrainingTemplates();
        auto chapter = std::dynamic_pointer_cast<TumbraDataCollectible>(games->GetCollectible(TrainingConstants::Id));
        ASSERT_TRUE(chapter);
        chapter->CollectTemplate = TrainingChapterTemplate;
        chapter->SpendablesRequired.Set(ShieldSpendableId(), 1);
        for (const auto& set : test::DefaultSets()) chapter->LevelThresholds.Insert(set.id, set);
        games->SetSelectedCollectibleId(TrainingConstants::Id);
        ReturningPlayer();
        state->EnterState();
        ASSERT_TRUE(StepUntil([this] {
            engine::SceneObject* object = engine::SceneObject::Find(TrainingChapterTemplate);
            training = object ? object->GetComponent<TrainingGameplay>() : nullptr;
            manager = object ? object->GetComponent<TrainingGameManager>() : nullptr;
            return training && training->IsGameActive();
        })) << Dump();
    }
};

// The intro's arrow bursts one rock, which crosses nothing; three quick hits cross the first
// level, whose update is posted and whose grant joins the player's stock; the exit sends no
// collectible transaction.
TEST_F(TrainingInTheState, ACrossingIsGrantedAndTheExitSendsNoCollectibleTransaction) {
    StartTraining();
    const std::string thresholds = std::string("/games/") + kGame + "/threshold-level-updates";
    EXPECT_TRUE(Posts(thresholds).empty());
    const int before = user->Spendables()[SpendableOf("Fireball")];
    EXPECT_EQ(before, 5);
    for (int hit = 0; hit < 3; ++hit) {
        training->OnTargetHit(training->activeTargets.at(0).Get());
        e.StepSeconds(0.1);
    }
    bool granted = false;
    for (int i = 0; i < 20000 && !granted; ++i) {
        e.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        granted = user->Spendables()[SpendableOf("Fireball")] == before + 1;
    }
    EXPECT_TRUE(granted) << Dump();
    EXPECT_EQ(Posts(thresholds).size(), 1u);

    manager->DoExitToMap();
    e.StepSeconds(5);
    EXPECT_TRUE(Posts("/collectible-transactions").empty());
    EXPECT_FALSE(engine::SceneObject::Find(TrainingChapterTemplate));
}

}  // namespace
}  // namespace chapters::statetest
