#pragma once
#include <memory>
#include <string>

#include "backend/payloads/LevelThresholds.h"
#include "chapters/core/NiraLocationGameManager.h"
#include "chapters/game/ITrainingFirstTutorial.h"
#include "engine/core/Routine.h"

namespace backend {
class IWebService;
struct PayloadThresholdLevelUpdate;
}  // namespace backend

namespace chapters {

class TrainingGameplay;

// The Training chapter's manager: it spawns the targets before the intro, runs the heroine's
// intro for the tutorial or free training, reports each threshold crossing of a signed-in free
// training to the backend (whose granted spendables it passes on) and never sends a collectible
// transaction.
class TrainingGameManager : public NiraLocationGameManager, public ITrainingFirstTutorial {
public:
    static constexpr const char* TypeNameText = "TrainingGameManager";
    // The longest the intro waits for the heroine's bow to draw, and again to relax.
    static constexpr float BowShotWait = 5.0f;

    bool IsFirstTutorialMode() const { return _isFirstTutorialMode; }
    TrainingGameplay* Training() const;

    void Setup() override;
    void SetFirstTutorial(bool isFirstTutorial) override;
    std::string PreferencesKey_LeveledUpTutorialUUID() const override;
    void IntroDisplayNira() override;
    void OutroWinNira() override;

    void DoThresholdCrossed(const backend::LevelThresholds::ThresholdDef& level);
    void DoThresholdLevelUpdateSent(std::shared_ptr<backend::PayloadThresholdLevelUpdate> payload);
    void DoThresholdLevelUpdateError(backend::IWebService* webService);
    void OutroWinNiraSpeakToPlayer();
    virtual void SendThresholdLevelUpdate(const std::string& thresholdId);

    // The debug console's: the level whose level-up tutorial shows next.
    static void SetTutorialLevel(int level);

protected:
    void GameplaySetup() override;
    void UISetup() override;
    void UICleanup() override;
    void Intro() override;
    void SendCollectibleTransaction(bool collected, bool gameInterrupted, location::ILocationGameplay* gameplay,
                                    TransactionSent onSent, TransactionFailed onFailed) override;

private:
    engine::Routine IntroRoutine();
    engine::Routine WalkToFiringSpot();
    std::string Line(const std::string& key) const;

    bool _isFirstTutorialMode = false;
};

}  // namespace chapters
