#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/compat/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/player/DashvalePlayer.h"
#include "runner/summary/GameSummaryUIDashvale.h"
#include "runner/track/TrackSpawnerSource.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine
namespace tutorials {
class TutorialElement;
class TutorialExternalDismissRenderer;
}  // namespace tutorials

namespace runner {

class DashvaleAudioManager;
class DashvaleUIController;
class DashvaleVillainBase;
class DayNightCycle;
class EnvironmentSpawner;
class TrackSegmentsSpawner;

// One game of the runner: the countdown, running with the distance counted every physics step,
// levels and levels groups that speed the run up, villain levels, the hits, coins, lives,
// power-ups, speed lanes, combos and the guided first run, and the summary at the end.
class DashvaleGameController : public engine::Component, public TrackSpawnerSource {
public:
    enum class GameSpeed : std::int32_t { Idle = 0, Walk = 1, Run = 2, Boost = 3, SpeedLane = 4 };
    using PowerupType = DashvaleDataSpendable::Type;
    using TutorialKind = TrackObject::TutorialKind;
    using GameSummaryParameters = GameSummaryUIDashvale::GameSummaryParameters;

    static constexpr int COUNTDOWN_DURATION = 5;
    static constexpr int _pointsRequiredForOneCoin = 100;
    static constexpr const char* _tutorialKeyTemplate = "{0}_{1}_dvltutorial_tracksequence";
    static constexpr int _maxCombo = 3;
    // The most a levels group may raise the speed multiplier by per level: half the start speed.
    static constexpr float MaxSpeedIncrementPerLevel = 0.5f;

    DashvaleGameController() = default;
    // A copy is a controller of its own: no run, tweens or timers of the original.
    DashvaleGameController(const DashvaleGameController& other);

    // Scene values.
    std::shared_ptr<DashvaleGameplayData> _gameplayData;
    std::string _playerTemplate;  // template key, instantiated when the scene holds no player
    float _speedTransitionDuration = 0.5f;
    float _playerIdleSpeed = 0;
    float _playerWalkSpeed = 0.333f;
    float _playerRunSpeed = 0.666f;
    float _playerBoostSpeed = 1;
    float _trackIdleSpeed = 0;
    float _trackWalkSpeed = 1.6f;
    engine::Ref<runner::TrackSegmentsSpawner> _trackSegmentsSpawner;
    engine::Ref<DashvaleUIController> _uiController;
    engine::Ref<tutorials::TutorialExternalDismissRenderer> _tutorialRenderer;
    // Swipe right, swipe left, swipe up, swipe down, speed boost.
    std::vector<engine::Ref<tutorials::TutorialElement>> _tutorialElements;
    std::string _coinsPickupFXTemplate;  // template key
    engine::Ref<DashvaleAudioManager> _audioManager;
    engine::Ref<DashvalePlayer> _player;

    engine::Delegate<void()> OnGameStart;
    engine::Delegate<void(const GameSummaryParameters&)> OnGameStopped;
    engine::Delegate<void()> OnPreviewModeLogIn;
    engine::Delegate<void(bool)> OnToggleLevelsGroupCompletedUI;

    // Public state.
    float MetersRanThisTick = 0;
    int Lives = 0;
    int PointsCollected = 0;
    int LevelsCounter = 0;
    float TrackSpeed = 0;
    int DefeatedVillainCount = 0;
    engine::Camera* Camera() const { return _camera.Get(); }
    int MetersRan() const { return static_cast<int>(_metersRanCounter); }
    float CurrentObjectiveProgress() const;
    int PointsRequiredForOneCoin() const { return _pointsRequiredForOneCoin; }
    DashvaleAudioManager* AudioManager() const { return _audioManager.Get(); }
    const DashvaleGameplayData* GameplayData() const { return _gameplayData.get(); }
    DashvalePlayer* Player() const { return _player.Get(); }
    runner::TrackSegmentsSpawner* TrackSegmentsSpawner() const { return _trackSegmentsSpawner.Get(); }
    bool IsShowingExitModal() const { return _isShowingExitModal; }
    void SetIsShowingExitModal(bool showing);
    bool IsComboDetected() const { return _activeCombo != nullptr; }
    bool IsComboRunning() const { return _activeCombo != nullptr && _comboSteps == _maxCombo; }

    // Prepares a run; false (logged, no start button, idle) when the data cannot carry one.
    bool Init(const std::shared_ptr<DashvaleEnvironmentData>& environmentData, int highScore,
              const std::string& gameID, const std::string& username, const std::string& collectibleId,
              bool isPreview);
    void Pause();
    void Unpause();
    void StopGame(bool wasManualQuit);
    float GetPlayerDistanceToCamera() const;

    // What the track reads.
    std::shared_ptr<const DashvaleGameplayData> GetGameplayDataShared() const override { return _gameplayData; }
    const DashvaleLevelData* GetLevelDataForTrackSpawner() const override;
    float GetDistanceToPlayer(const engine::Transform* target) const override;
    int GetLives() const override { return Lives; }

    // State that tests and the test scene read.
    bool IsPlayerRunning() const { return _isPlayerRunning; }
    bool IsOnTutorial() const { return _isOnTutorial; }
    bool IsReady() const { return _ready; }
    GameSpeed CurrentGameSpeed() const { return _currentGameSpeed; }
    float SpeedMultiplier() const { return _speedMultiplier; }
    float PlayerSpeed() const { return _playerSpeed; }
    int CurrentLevelsGroupIndex() const { return _currentLevelsGroupIndex; }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    float MetersLeftInLevel() const { return _metersLeftInLevel; }
    const std::string& TutorialSequenceKey() const { return _tutorialSequenceKey; }
    DashvaleVillainBase* Villain() const { return _villain.Get(); }
    const ComboData* ActiveCombo() const { return _activeCombo.get(); }
    int ComboSteps() const { return _comboSteps; }
    // Jump, slide, speed and broken combos of the run.
    std::array<int, 4> ComboCounts() const {
        return {_comboJumpCount, _comboSlideCount, _comboSpeedCount, _comboBrokenCount};
    }
    // The track and player speeds that a speed asks for; none (logged) outside GameSpeed.
    std::optional<std::pair<float, float>> SpeedTargets(GameSpeed speed, float multiplier) const;
    // (group, level) indexes of the level after the current one.
    std::pair<int, int> GetNextLevel() const;

    void WhenStarted() override;
    void EachFixedStep() override;
    void WhenApplicationPaused(bool paused) override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    // Run.
    void BindPlayerAndDisplay();
    void DoStartButtonClicked();
    void DoCountdownFinished();
    void DoLoginButtonClicked();
    void DoLevelsGroupCompletedDismissed();
    void StartCountdown(int steps);
    void StartRunning();
    void LevelUp(bool showAnimation);
    void StartNormalLevel(bool showAnimation);
    void StartVillainLevel();
    void DoVillainDefeated();
    void ShowLevelsGroupCompletedUI();
    void HighScoreAchieved();
    void AdjustSpeed(GameSpeed speed, float duration, float multiplier);
    void HaltRun();
    void StopSpeedRoutines();
    void ClearPowerupTimers();
    void DestroyVillain();
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
    bool IsLastLevelOfGroup() const;
    const DashvaleLevelsGroupData* CurrentGroup() const;
    bool CurrentLevelIsVillain() const;
    DayNightCycle* FindDayNightCycle();
    bool HasTutorialKey() const;
    void LogOnce(const std::string& message);

    // Hits, scoring, combos and the guided first run.
    void DoObstacleCollision(engine::SceneObject* obstacle, const std::string& obstacleName,
                             const std::string& segmentName);
    void DoProjectileCollision(engine::SceneObject* projectile);
    void DoObstacleDespawn(engine::SceneObject* obstacle);
    void DoPointCollision(engine::SceneObject* coin);
    void DoLifeCollision(engine::SceneObject* life);
    void DoPowerupCollision(PowerupType type, engine::SceneObject* pickup);
    void DoSpeedLaneCollision(const std::string& laneName, const std::string& segmentName);
    void DoComboCollision(ComboChain chain, std::shared_ptr<const ComboData> combo, engine::SceneObject* marker);
    void DoTutorialCollision(TutorialKind type);
    void DoTutorialInput();
    void DoPowerupStartedUse(PowerupType type);
    void DoPowerupFinishingUse(PowerupType type);
    void DoPowerupFinishedUse(PowerupType type);
    void Stumble();
    void SpawnPickupFX(engine::SceneObject* at);
    void HideMultiplierText();
    void StartTutorial();
    void EndTutorial();
    bool RenderTutorialElement(size_t index);
    void SetTimeScaleForTutorial(float scale);
    void SendCollided(const std::string& obstacleId, const std::string& segmentId);
    engine::Routine StumbleRecovery();
    engine::Routine SpeedLaneRoutine();

    // Run state.
    const DashvaleLevelData* _currentLevelData = nullptr;
    int _currentLevelsGroupIndex = 0;
    int _currentLevelIndex = -1;
    int _totalMetersOnCurrentLevel = 0;
    float _totalMetersRanOnCurrentLevel = 0;
    float _metersLeftInLevel = 0;
    float _metersRanCounter = 0;
    float _playerHighScore = 0;
    bool _hasPassedHighScore = false;
    float _speedMultiplier = 1;
    float _trackRunSpeed = 0;
    GameSpeed _currentGameSpeed = GameSpeed::Idle;
    float _playerSpeed = 0;
    bool _isPlayerRunning = false;
    bool _isOnTutorial = false;
    bool _isInPreviewMode = false;
    bool _isShowingExitModal = false;
    std::string _collectibleId;
    std::shared_ptr<DashvaleEnvironmentData> _environmentData;
    std::string _tutorialSequenceKey;
    engine::compat::DateTime _startTrackTime, _startTutorialTime;
    engine::RoutineHandle _stumbleCr, _speedLaneCr;
    engine::Ref<DashvaleVillainBase> _villain;
    engine::Ref<EnvironmentSpawner> _environmentSpawner;
    engine::Ref<DayNightCycle> _dayNightCycle;
    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<const ComboData> _activeCombo;
    int _comboSteps = 0;
    int _comboJumpCount = 0, _comboSlideCount = 0, _comboSpeedCount = 0, _comboBrokenCount = 0;
    bool _isSpeedBoostTutorialActive = false;

    // Set by a successful Init; a run that stopped ignores the display's events until the next.
    bool _ready = false;
    bool _stopped = false;
    engine::TweenPtr _playerSpeedTween, _trackSpeedTween;
    std::vector<std::string> _loggedOnce;
};

}  // namespace runner
