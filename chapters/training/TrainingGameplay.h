#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/LevelThresholds.h"
#include "chapters/core/LocateObjectPrompt.h"
#include "chapters/core/NiraAnimations.h"
#include "chapters/core/NiraBowFactory.h"
#include "chapters/core/NiraLocationGameplay.h"
#include "chapters/training/TrainingTargetFactory.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/json/OrderedMap.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace chapters {

class MovingTarget;
class TrainingGameplayUI;

// The practice chapter: the heroine stands at her firing spot while targets wait at fixed start
// positions. Quick hits with the focused ability cross the levels of its threshold set (each
// crossing is reported and raises the targets' difficulty); every 60 s a shield wave sends
// targets at the heroine. In the first-time tutorial five hits lead to a shield tutorial whose
// breaking block wins; free training has no win or loss of its own.
class TrainingGameplay : public NiraLocationGameplay {
public:
    enum class TrainingState { inactive = 0, weapon = 1, shield = 2 };
    using ThresholdDef = backend::LevelThresholds::ThresholdDef;

    static constexpr float RespawnDelay = 1.0f;
    static constexpr float StunDuration = 3.0f;
    static constexpr float ShieldAttackInterval = 5.0f;
    static constexpr float ShieldPromptWait = 5.0f;
    static constexpr float LineSeconds = 5.0f;
    static constexpr float AfterShieldLineWait = 3.0f;

    engine::Ref<TrainingTargetFactory> TargetsFactory;
    engine::Ref<Nira> ParentedNira;
    engine::Ref<chapters::NiraBowFactory> NiraBowFactory;
    engine::Ref<engine::Transform> markerNiraStarting;
    engine::Ref<engine::Transform> markerNiraFiring;
    std::vector<engine::Ref<MovingTarget>> activeTargets;
    engine::Ref<MovingTarget> _lastHitTarget;
    // Spendable id -> its threshold set, in the chapter's order.
    engine::OrderedMap<std::string, backend::LevelThresholds> thresholds;
    std::optional<backend::LevelThresholds> currentAbilityThresholds;
    std::optional<ThresholdDef> currentThresholdLevel;
    int currentLevelThresholdIdx = 0;
    // Game times of the latest hits, oldest first; none until the first threshold is set up.
    std::optional<std::deque<float>> targetHitTimes;
    engine::Delegate<void(const ThresholdDef&)> OnThresholdCrossed;
    engine::Ref<chapters::LocateObjectPrompt> LocateObjectPrompt;
    engine::Ref<engine::SceneObject> NiraArrowProp;
    std::vector<engine::Ref<engine::Transform>> TargetStartPositions;

    TrainingState TrainingStage() const { return _trainingStage; }
    bool IsTutorial() const { return _isTutorial; }
    int RocksToSmash() const { return _rocksToSmash; }
    bool IsShieldTimerRunning() const { return static_cast<bool>(_crShieldTrainingTimer); }
    const std::string& LastFocusedAbilityInternal() const { return _lastFocusedAbility_internal; }
    engine::Transform* MarkerNiraFiring() const { return markerNiraFiring.Get(); }
    const std::string& LastFocusedAbility() const { return _lastFocusedAbility_external; }
    void SetLastFocusedAbility(const std::string& id);
    void ResetLastFocusedAbility() { _lastFocusedAbility_internal = _lastFocusedAbility_external; }
    void SetIsFirstTutorial(bool isTutorial);
    TrainingGameplayUI* TrainingUI() const;

    bool CanShowNewLevelTutorials() const override { return false; }
    std::string AccomplishmentId() const override { return "68d7edfe-b2f1-4ce3-a107-06e9b5a79708"; }
    void Setup() override;
    void SetupNira() override;
    void DoFocusSpendable(const std::string& spendableId) override;
    bool CheckWin() override { return false; }
    bool CheckLose() override { return false; }
    void Win() override;
    void Lose() override;
    void GameStart(Callback callback) override;

    // One target at every start position, at the current level's difficulty.
    void SpawnTargets();
    void SpawnTarget(int startIndex, int difficulty);
    engine::Vector3 GetSpawnTargetPosition(int index) const;
    void OnTargetHit(MovingTarget* target);
    void EvaluateDifficultyThreshold();
    void SetDifficulty(int index);
    void SetupThreshold(int levelIndex);
    void StartTimerForShieldTraining();
    void StopTimerForShieldTraining();
    void TrainingTargetAttackNira();
    void OnTargetSmashIntoNira(MovingTarget* target);

protected:
    void UISetup() override;
    void UICleanup() override;
    void InteractablesSetup() override;

private:
    void DoTargetExploded(MovingTarget* target, int startIndex);
    void DoTargetShocked(MovingTarget* target, int startIndex);
    void OnTargetDestroyed(MovingTarget* target, int startIndex);
    void RemoveActiveTarget(MovingTarget* target);
    void ShieldTrainingTimerElapsed();
    void StartShieldTraining();
    void StartShieldTutorial();
    void DataUpdated(location::ILocationGameData* changed);
    engine::Routine RespawnLater(int startIndex, int difficulty);
    engine::Routine ShieldTrainingTimer();
    engine::Routine ShieldRoutine(bool tutorial);
    void Say(const std::string& key, FaceAnimation face);

    TrainingState _trainingStage = TrainingState::inactive;
    bool _isTutorial = false;
    std::string _lastFocusedAbility_internal;
    std::string _lastFocusedAbility_external;
    engine::RoutineHandle _crShieldTrainingTimer;
    int _rocksToSmash = 0;
};

}  // namespace chapters
