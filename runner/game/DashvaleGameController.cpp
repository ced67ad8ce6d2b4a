/*
 * Conducts a run from set-up to summary. Init checks the data, resets the state and sets _ready;
 * the display's start button and countdown then lead to StartRunning, after which EachFixedStep
 * turns track speed into metres and moves on to the next level or the group screen. Villain levels
 * end by the villain's defeat instead. AdjustSpeed tweens the speeds and passes them to the
 * player, the scenery and the track. StopGame sets _stopped, and from then on the start, countdown
 * and group-screen events are ignored until the next successful Init.
 */
#include "runner/game/DashvaleGameController.h"

#include <algorithm>
#include <cmath>

#include "core/SimplePool.h"
#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "engine/tween/BoundTween.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/CollidedInRunnerPayload.h"
#include "host/analytics/EarnedCombosPayload.h"
#include "host/analytics/SpentTimeInDashvalePayload.h"
#include "host/analytics/TappedButtonInRunnerPayload.h"
#include "host/analytics/UnlockedLevelPayload.h"
#include "runner/fx/DashvaleAudioManager.h"
#include "runner/hud/DashvaleUIController.h"
#include "runner/hud/MultiplierText.h"
#include "runner/scenery/DayNightCycle.h"
#include "runner/scenery/EnvironmentSpawner.h"
#include "runner/track/RunnerPrefabs.h"
#include "runner/track/TrackSegmentsSpawner.h"
#include "runner/villain/DashvaleVillainBase.h"
#include "tutorials/TutorialElement.h"
#include "tutorials/TutorialExternalDismissRenderer.h"

namespace runner {

namespace {
void SetTimeScale(float scale) { engine::Engine::Current().SetTimeScale(scale); }
engine::Prefs& Prefs() { return engine::Engine::Current().GetPrefs(); }
// No theme: no theme list matches, so the segments keep their placeholders.
constexpr auto NoTheme = static_cast<DashvaleEnvironmentData::Theme>(-1);
}  // namespace

// Carries over settings and scene references. Run state, the villain and the speed tweens are left
// out, so a copy cannot destroy the original's villain or kill its tweens when it goes.
DashvaleGameController::DashvaleGameController(const DashvaleGameController& other)
    : engine::Component(other),
      TrackSpawnerSource(other),
      _gameplayData(other._gameplayData),
      _playerTemplate(other._playerTemplate),
      _speedTransitionDuration(other._speedTransitionDuration),
      _playerIdleSpeed(other._playerIdleSpeed),
      _playerWalkSpeed(other._playerWalkSpeed),
      _playerRunSpeed(other._playerRunSpeed),
      _playerBoostSpeed(other._playerBoostSpeed),
      _trackIdleSpeed(other._trackIdleSpeed),
      _trackWalkSpeed(other._trackWalkSpeed),
      _trackSegmentsSpawner(other._trackSegmentsSpawner),
      _uiController(other._uiController),
      _tutorialRenderer(other._tutorialRenderer),
      _tutorialElements(other._tutorialElements),
      _coinsPickupFXTemplate(other._coinsPickupFXTemplate),
      _audioManager(other._audioManager),
      _player(other._player) {}

// --- set-up ------------------------------------------------------------------------------------

void DashvaleGameController::LogOnce(const std::string& message) {
    // The full text is the key, so messages that differ in a single character are each logged.
    if (std::find(_loggedOnce.begin(), _loggedOnce.end(), message) != _loggedOnce.end()) return;
    _loggedOnce.push_back(message);
    engine::Debug::LogError(message);
}

void DashvaleGameController::WhenStarted() {
    _environmentSpawner = engine::FindObjectOfType<EnvironmentSpawner>();
    _camera = engine::Camera::Main();
    BindPlayerAndDisplay();
    if (_gameplayData)
        for (auto& powerup : _gameplayData->PowerupsData) {
            if (!powerup) continue;
            // These callbacks are assigned, not added, so a powerup record reports to one
            // controller: the one that started last.
            powerup->OnStartedUse = engine::Bind(this, &DashvaleGameController::DoPowerupStartedUse);
            powerup->OnFinishingUse = engine::Bind(this, &DashvaleGameController::DoPowerupFinishingUse);
            powerup->OnFinishedUse = engine::Bind(this, &DashvaleGameController::DoPowerupFinishedUse);
        }
}

// Called at start and again from each Init, so each handler is removed before it is added;
// otherwise one coin would be counted twice. A new event needs a line in both halves.
void DashvaleGameController::BindPlayerAndDisplay() {
    if (DashvalePlayer* p = _player.Get()) {
        p->OnCoinCollision.RemoveAll(this);
        p->OnObstacleCollision.RemoveAll(this);
        p->OnProjectileCollision.RemoveAll(this);
        p->OnObstacleDespawn.RemoveAll(this);
        p->OnTutorialCollision.RemoveAll(this);
        p->OnLifeCollision.RemoveAll(this);
        p->OnPowerupCollision.RemoveAll(this);
        p->OnSpeedLaneCollision.RemoveAll(this);
        p->OnTutorialInput.RemoveAll(this);
        p->OnComboCollision.RemoveAll(this);
        p->OnCoinCollision += engine::Bind(this, &DashvaleGameController::DoPointCollision);
        p->OnObstacleCollision += engine::Bind(this, &DashvaleGameController::DoObstacleCollision);
        p->OnProjectileCollision += engine::Bind(this, &DashvaleGameController::DoProjectileCollision);
        p->OnObstacleDespawn += engine::Bind(this, &DashvaleGameController::DoObstacleDespawn);
        p->OnTutorialCollision += engine::Bind(this, &DashvaleGameController::DoTutorialCollision);
        p->OnLifeCollision += engine::Bind(this, &DashvaleGameController::DoLifeCollision);
        p->OnPowerupCollision += engine::Bind(this, &DashvaleGameController::DoPowerupCollision);
        p->OnSpeedLaneCollision += engine::Bind(this, &DashvaleGameController::DoSpeedLaneCollision);
        p->OnTutorialInput += engine::Bind(this, &DashvaleGameController::DoTutorialInput);
        p->OnComboCollision += engine::Bind(this, &DashvaleGameController::DoComboCollision);
    }
    if (DashvaleUIController* ui = _uiController.Get()) {
        ui->OnStartButtonClicked.RemoveAll(this);
        ui->OnCountdownFinished.RemoveAll(this);
        ui->OnLoginButtonClicked.RemoveAll(this);
        ui->OnLevelsGroupCompletedDismissed.RemoveAll(this);
        ui->OnStartButtonClicked += engine::Bind(this, &DashvaleGameController::DoStartButtonClicked);
        ui->OnCountdownFinished += engine::Bind(this, &DashvaleGameController::DoCountdownFinished);
        ui->OnLoginButtonClicked += engine::Bind(this, &DashvaleGameController::DoLoginButtonClicked);
        ui->OnLevelsGroupCompletedDismissed +=
            engine::Bind(this, &DashvaleGameController::DoLevelsGroupCompletedDismissed);
    }
}

// Returns false with _ready still false when the data or the player is missing, and the start
// button then does nothing. The counters and the rest of the run's state are untouched until those
// checks have passed.
bool DashvaleGameController::Init(const std::shared_ptr<DashvaleEnvironmentData>& environmentData, int highScore,
                                  const std::string& gameID, const std::string& username,
                                  const std::string& collectibleId, bool isPreview) {
    _ready = false;
    // The data first: a run it cannot carry stays idle.
    const char* fault = nullptr;
    // The loop does not stop at the first bad group, so the fault logged is that of the last one.
    // The increment test is a negated range, which also refuses NaN, since NaN fails both
    // comparisons.
    if (!_gameplayData || _gameplayData->LevelsGroups.empty()) fault = "no levels group";
    else
        for (const DashvaleLevelsGroupData& g : _gameplayData->LevelsGroups)
            if (g.Levels.empty()) fault = "a levels group without levels";
            else if (g.DistancePerLevel < 1) fault = "a levels group with a DistancePerLevel below 1";
            // The speed grows by the increment each level (it starts one increment below 1): a
            // negative one stops the track and an endless one never lets the run end.
            else if (!(g.SpeedIncrementPerLevel >= 0 && g.SpeedIncrementPerLevel <= MaxSpeedIncrementPerLevel))
                fault = "a levels group with a SpeedIncrementPerLevel outside 0 to 0.5";
    // A player from an earlier run is used again, then one found in the scene; the template is
    // instantiated only when both are lacking.
    if (!fault && !_player) {
        _player = engine::FindObjectOfType<DashvalePlayer>(true);
        if (!_player && !_playerTemplate.empty())
            if (engine::SceneObject* o = engine::InstantiateTemplate(_playerTemplate))
                _player = o->GetComponentInChildren<DashvalePlayer>(true);
        if (!_player) fault = "no player and no player template";
    }
    if (fault) {
        engine::Debug::LogError(std::string("DashvaleGameController.Init: ") + fault + "; the run cannot start");
        return false;
    }

    _collectibleId = collectibleId;
    _environmentData = environmentData;
    _isInPreviewMode = isPreview;
    if (environmentData)
        PlayMusic(environmentData->BackgroundMusic);
    else
        engine::Debug::LogError("DashvaleGameController.Init: no environment data; no music and no theme");
    _hasPassedHighScore = false;
    _playerHighScore = static_cast<float>(highScore);
    DashvalePlayer* player = _player.Get();
    player->Init(this);
    // Bound now as well as at start: Init shows the display's start button, which may be pressed
    // before this component's first start.
    BindPlayerAndDisplay();

    _tutorialSequenceKey = engine::compat::Format(_tutorialKeyTemplate, gameID, username);
    // Without the key HasTutorialKey is false, so a preview counts as due for the tutorial even if
    // the user has done it before.
    if (isPreview) Prefs().DeleteKey(_tutorialSequenceKey);

    const DashvaleLevelsGroupData& first = _gameplayData->LevelsGroups.front();
    _metersLeftInLevel = static_cast<float>(first.DistancePerLevel);
    runner::TrackSegmentsSpawner* track = _trackSegmentsSpawner.Get();
    if (track) {
        track->_gameController = this;
        track->SetMarkerLevelUpPositionData(player->GetTransform(), _metersLeftInLevel);
        const bool tutorialDue = !HasTutorialKey();
        track->Init(environmentData ? environmentData->EnvironmentTheme : NoTheme, &first.Levels.front(), tutorialDue,
                    tutorialDue || highScore < 1);
    }

    _trackRunSpeed = _gameplayData->PlayerStartRunSpeed;
    Lives = _gameplayData->MaxLives;
    _currentLevelsGroupIndex = 0;
    // Stands before the first level, so that the first LevelUp gets (0, 0) from GetNextLevel.
    _currentLevelIndex = -1;
    _currentLevelData = nullptr;
    _totalMetersOnCurrentLevel = 0;
    _totalMetersRanOnCurrentLevel = 0;
    _metersRanCounter = 0;
    LevelsCounter = 0;
    PointsCollected = 0;
    MetersRanThisTick = 0;
    _isOnTutorial = false;
    _isPlayerRunning = false;
    // LevelUp adds the increment before it sets the speed, so the first level runs at exactly 1:
    // with 0.01 this starts at 0.99 and becomes 1.00.
    _speedMultiplier = 1 - first.SpeedIncrementPerLevel;
    player->IsOnTutorial = false;
    DefeatedVillainCount = 0;
    _comboJumpCount = _comboSlideCount = _comboSpeedCount = _comboBrokenCount = 0;
    _activeCombo = nullptr;
    _comboSteps = 0;
    _isSpeedBoostTutorialActive = false;

    if (DayNightCycle* cycle = FindDayNightCycle()) cycle->Clear();
    if (DashvaleUIController* ui = _uiController.Get()) ui->ResetValues(Lives, LevelsCounter, isPreview);
    if (auto* renderer = _tutorialRenderer.Get()) renderer->Dismiss();
    AdjustSpeed(GameSpeed::Idle, 0.5f, 1);
    SetTimeScale(1);
    DestroyVillain();
    StopAllRoutines();
    // The routines have just been stopped, so their handles are emptied as well and
    // StopSpeedRoutines has nothing old to act on.
    _stumbleCr = _speedLaneCr = {};
    _startTrackTime = host::AnalyticsContext::UtcNow();
    // The guards open last. An event raised by the player or the display during the reset above
    // still finds _ready false and is ignored.
    _stopped = false;
    _ready = true;
    return true;
}

DayNightCycle* DashvaleGameController::FindDayNightCycle() {
    if (!_dayNightCycle) _dayNightCycle = engine::FindObjectOfType<DayNightCycle>();
    return _dayNightCycle.Get();
}

bool DashvaleGameController::HasTutorialKey() const { return Prefs().HasKey(_tutorialSequenceKey); }

void DashvaleGameController::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    if (DashvaleAudioManager* audio = _audioManager.Get()) audio->PlayBackgroundMusic(clip);
}

// --- the run ---------------------------------------------------------------------------------

void DashvaleGameController::DoStartButtonClicked() {
    if (!_ready || _stopped) return;
    // The first level is entered at the click, but no metres are counted until the countdown ends
    // and StartRunning sets _isPlayerRunning.
    StartCountdown(COUNTDOWN_DURATION);
    LevelUp(false);
    host::TappedButtonInRunnerPayload event;
    event.button = host::TappedButtonInRunnerPayload::Values::Button::Start;
    event.screen = _isInPreviewMode ? "preview" : host::TappedButtonInRunnerPayload::Values::Screen::Track;
    event.themeId = _collectibleId;
    host::AnalyticsSender::SendEngineAnalytics(event);
}

void DashvaleGameController::DoCountdownFinished() {
    if (!_ready || _stopped) return;
    StartRunning();
}

void DashvaleGameController::DoLoginButtonClicked() {
    if (OnPreviewModeLogIn) OnPreviewModeLogIn();
}

void DashvaleGameController::StartCountdown(int steps) {
    if (DashvaleUIController* ui = _uiController.Get()) ui->StartCountdown(steps);
    if (DashvalePlayer* p = _player.Get()) p->Walk();
    AdjustSpeed(GameSpeed::Walk, 0.5f, 1);
}

// Also follows the short countdown after a levels-group screen, so OnGameStart is raised for each
// stretch of running, not once per run. The tutorial key is looked up each time as well.
void DashvaleGameController::StartRunning() {
    _isPlayerRunning = true;
    DashvalePlayer* p = _player.Get();
    if (HasTutorialKey()) {
        if (p) p->ToggleAllDirectionsInput(true);
    } else {
        StartTutorial();
    }
    if (p) p->Run();
    AdjustSpeed(GameSpeed::Run, _speedTransitionDuration, _speedMultiplier);
    if (OnGameStart) OnGameStart();
}

const DashvaleLevelsGroupData* DashvaleGameController::CurrentGroup() const {
    if (!_gameplayData || _currentLevelsGroupIndex < 0 ||
        _currentLevelsGroupIndex >= static_cast<int>(_gameplayData->LevelsGroups.size()))
        return nullptr;
    return &_gameplayData->LevelsGroups[static_cast<size_t>(_currentLevelsGroupIndex)];
}

// Tests the villain itself as well as the level's flag, so the answer turns false as soon as
// DestroyVillain empties the reference.
bool DashvaleGameController::CurrentLevelIsVillain() const {
    // A villain level whose villain never came ends by distance.
    return _currentLevelData && _currentLevelData->IsVillainLevel && _villain;
}

// The index counts from 0: in a group of 3 levels, index 2 is the last.
bool DashvaleGameController::IsLastLevelOfGroup() const {
    const DashvaleLevelsGroupData* g = CurrentGroup();
    return g && _currentLevelIndex + 1 == static_cast<int>(g->Levels.size());
}

// Before the first LevelUp the level's length is 0, and the check avoids dividing by it.
float DashvaleGameController::CurrentObjectiveProgress() const {
    return _totalMetersOnCurrentLevel > 0 ? _totalMetersRanOnCurrentLevel / static_cast<float>(_totalMetersOnCurrentLevel)
                                          : 0.0f;
}

void DashvaleGameController::EachFixedStep() {
    DashvalePlayer* player = _player.Get();
    if (!_isPlayerRunning || !player) return;
    // The absolute value counts distance for either direction of the track. At a speed of 10 and a
    // step of 0.02 s, one tick adds 0.2 m.
    const float d = std::fabs(TrackSpeed) * engine::Engine::Current().FixedDeltaTime();
    MetersRanThisTick = d;
    _totalMetersRanOnCurrentLevel += d;
    _metersRanCounter += d;
    _metersLeftInLevel = std::max(static_cast<float>(_totalMetersOnCurrentLevel) - _totalMetersRanOnCurrentLevel, 0.0f);
    runner::TrackSegmentsSpawner* track = _trackSegmentsSpawner.Get();
    // A villain level has no distance goal. Its metres still count toward the run and the high
    // score, but only DoVillainDefeated moves on from it.
    if (!CurrentLevelIsVillain()) {
        if (DashvaleUIController* ui = _uiController.Get()) ui->UpdateObjectiveProgress(1);
        if (track) track->SetMarkerLevelUpPositionData(player->RendererTransform(), _metersLeftInLevel);
        // Metres run past the end are not carried over, because LevelUp sets the level's counter
        // back to 0.
        if (_metersLeftInLevel <= 0) {
            if (IsLastLevelOfGroup())
                ShowLevelsGroupCompletedUI();
            else
                LevelUp(true);
        }
    }
    if (track) track->SetMarkerHighScorePositionData(player->RendererTransform(), _playerHighScore - _metersRanCounter);
    // The comparison uses the whole run's counter, which LevelUp does not reset. With a best of
    // 500 this fires at the first tick beyond 500 m, and with a best of 0 it never does.
    if (_playerHighScore - _metersRanCounter < 0 && !_hasPassedHighScore && _playerHighScore > 0) HighScoreAchieved();
}

// Looks ahead without changing anything; LevelUp stores the result. With 3 groups, the end of
// group 2 leads to (1, 0) and the end of group 1 to (2, 0) again. With a single group the lower
// bound of 0 repeats that group.
std::pair<int, int> DashvaleGameController::GetNextLevel() const {
    const int groups = _gameplayData ? static_cast<int>(_gameplayData->LevelsGroups.size()) : 0;
    const DashvaleLevelsGroupData* g = CurrentGroup();
    if (g && _currentLevelIndex < static_cast<int>(g->Levels.size()) - 1)
        return {_currentLevelsGroupIndex, _currentLevelIndex + 1};
    if (_currentLevelsGroupIndex < groups - 1) return {_currentLevelsGroupIndex + 1, 0};
    // After the last group the run alternates between the last two.
    return {std::max(0, groups - 2), 0};
}

const DashvaleLevelData* DashvaleGameController::GetLevelDataForTrackSpawner() const {
    if (!_gameplayData || _gameplayData->LevelsGroups.empty()) return nullptr;
    const runner::TrackSegmentsSpawner* track = _trackSegmentsSpawner.Get();
    // Track is laid ahead of the player, so segments beyond the end of this level take their
    // weights from the next one. A track length of 60 with 45 m left gives the next level, with 80
    // m left the current one. A villain level has no known end and keeps its own data.
    if (track && track->TrackLength() > _metersLeftInLevel && !CurrentLevelIsVillain()) {
        auto [g, l] = GetNextLevel();
        return &_gameplayData->LevelsGroups[static_cast<size_t>(g)].Levels[static_cast<size_t>(l)];
    }
    const DashvaleLevelsGroupData* g = CurrentGroup();
    if (!g || g->Levels.empty()) return nullptr;
    // Before the first LevelUp the index is -1, which is read here as the group's first level.
    return &g->Levels[static_cast<size_t>(std::max(0, _currentLevelIndex))];
}

// A missing player or target also gives 0, which a caller cannot tell from real contact.
float DashvaleGameController::GetDistanceToPlayer(const engine::Transform* target) const {
    const DashvalePlayer* p = _player.Get();
    if (!p || !target) return 0;
    return (p->GetTransform()->Position() - target->Position()).Magnitude();
}

float DashvaleGameController::GetPlayerDistanceToCamera() const {
    const DashvalePlayer* p = _player.Get();
    const engine::Camera* c = _camera.Get();
    // Covers an empty camera reference, as before the component's first start. The method is
    // const, so the camera found is used once and not kept.
    if (!c) c = engine::Camera::Main();
    if (!p || !c) return 0;
    return (p->GetTransform()->Position() - c->GetTransform()->Position()).Magnitude();
}

// Needs gameplay data with no empty group, which Init has checked. GetNextLevel reads the old
// indices, so it must come before they are replaced. The counter and _currentLevelData are set
// before the start methods, since StartNormalLevel shows the one and StartVillainLevel reads its
// template key from the other.
void DashvaleGameController::LevelUp(bool showAnimation) {
    ++LevelsCounter;
    const auto [groupIndex, levelIndex] = GetNextLevel();
    const DashvaleLevelsGroupData& group = _gameplayData->LevelsGroups[static_cast<size_t>(groupIndex)];
    _currentLevelData = &group.Levels[static_cast<size_t>(levelIndex)];
    if (_currentLevelData->IsVillainLevel)
        StartVillainLevel();
    else
        StartNormalLevel(showAnimation);
    _currentLevelsGroupIndex = groupIndex;
    _currentLevelIndex = levelIndex;
    _totalMetersOnCurrentLevel = group.DistancePerLevel;
    _totalMetersRanOnCurrentLevel = 0;
    _metersLeftInLevel = static_cast<float>(std::max(group.DistancePerLevel, 0));
    // The multiplier carries over from group to group and is reset only by Init. With an increment
    // of 0.01 throughout, the fifth level runs at 1.04.
    _speedMultiplier += group.SpeedIncrementPerLevel;
    // SpeedTargets applies the multiplier to Run alone, so at walk, boost or lane speed this heads
    // for the same targets as before.
    AdjustSpeed(_currentGameSpeed, _speedTransitionDuration, _speedMultiplier);
}

void DashvaleGameController::StartNormalLevel(bool showAnimation) {
    if (DashvaleUIController* ui = _uiController.Get()) {
        ui->ToggleLevelUI(true);
        ui->UpdateLevel(LevelsCounter);
        if (showAnimation) ui->PlayLevelUpAnimation();
    }
    if (showAnimation)
        if (DashvaleAudioManager* audio = _audioManager.Get()) audio->LevelUp();
    // The audio manager ignores a clip that is already current, so consecutive normal levels do
    // not restart the music; after a villain or celebration clip it fades back.
    if (_environmentData) PlayMusic(_environmentData->BackgroundMusic);
}

void DashvaleGameController::StartVillainLevel() {
    if (DashvaleUIController* ui = _uiController.Get()) ui->ToggleLevelUI(false);
    HideMultiplierText();
    if (runner::TrackSegmentsSpawner* track = _trackSegmentsSpawner.Get()) track->DisableHighScoreAndLevelUpMarkers();
    const std::string& key = _currentLevelData->VillainTemplate;
    engine::SceneObject* o = key.empty() ? nullptr : engine::InstantiateTemplate(key, GetTransform()->Parent());
    DashvaleVillainBase* villain = o ? o->GetComponentInChildren<DashvaleVillainBase>(true) : nullptr;
    if (!villain) {
        engine::Debug::LogError("DashvaleGameController: a villain level without a villain template; it ends by distance");
        // Reached with an object when the template exists but holds no villain component. Without
        // this the object would stay in the scene with nothing to remove it.
        if (o) engine::Engine::Current().Destroy(o);
        return;
    }
    DashvalePlayer* p = _player.Get();
    engine::Transform* playerParent = p ? p->GetTransform()->Parent() : nullptr;
    o->GetTransform()->SetLocalPosition(playerParent ? playerParent->LocalPosition() : engine::Vector3());
    o->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    // From here CurrentLevelIsVillain is true, which switches off the ending by distance and
    // leaves it to OnDefeated.
    _villain = villain;
    villain->Init(this);
    villain->OnDefeated += engine::Bind(this, &DashvaleGameController::DoVillainDefeated);
    if (_environmentData) PlayMusic(_environmentData->VillainBackgroundMusic);
}

void DashvaleGameController::DoVillainDefeated() {
    if (_stopped) return;
    ++DefeatedVillainCount;
    // Must come before LevelUp: the next level may be a villain level too, and its new villain is
    // stored in the same _villain, which a later call would destroy.
    DestroyVillain();
    if (IsLastLevelOfGroup())
        ShowLevelsGroupCompletedUI();
    else
        LevelUp(true);
    // StartVillainLevel hid the multiplier text; a combo that outlasted the villain gets it back.
    if (_activeCombo)
        if (DashvalePlayer* p = _player.Get())
            if (runner::MultiplierText* text = p->MultiplierText()) text->Show(_activeCombo->Multiplier);
}

void DashvaleGameController::DestroyVillain() {
    if (DashvaleVillainBase* v = _villain.Get()) engine::Engine::Current().Destroy(v->GetSceneObject());
    _villain = nullptr;
}

// Shared by the end of a group and the end of the run. It brings the player to rest but changes
// neither _isPlayerRunning nor the speed, which both callers set beforehand.
void DashvaleGameController::HaltRun() {
    StopSpeedRoutines();
    if (DashvalePlayer* p = _player.Get()) {
        p->ToggleCollisions(false);
        p->ToggleAllDirectionsInput(false);
        p->DisableAllPowerups();
        // The timers belong to the gameplay data's records, not to the player, so they are cleared
        // on both branches.
        ClearPowerupTimers();
        p->RotateTowardsCamera(1);
        p->StopJumping();
    } else {
        ClearPowerupTimers();
    }
}

void DashvaleGameController::StopSpeedRoutines() {
    StopRoutine(_stumbleCr);
    StopRoutine(_speedLaneCr);
    // Emptied handles make a second call harmless, as in StopGame, which stops the routines
    // directly and again through HaltRun.
    _stumbleCr = _speedLaneCr = {};
}

void DashvaleGameController::ClearPowerupTimers() {
    if (!_gameplayData) return;
    for (auto& powerup : _gameplayData->PowerupsData)
        if (powerup) powerup->ClearRoutines();
}

// Suspends the run without ending it: _stopped stays false, so dismissing the screen can continue.
void DashvaleGameController::ShowLevelsGroupCompletedUI() {
    if (DashvaleUIController* ui = _uiController.Get()) ui->ShowLevelsGroupCompletedUI();
    if (runner::TrackSegmentsSpawner* track = _trackSegmentsSpawner.Get()) track->DisableHighScoreAndLevelUpMarkers();
    // Stops EachFixedStep from counting; otherwise the used-up distance would bring up this screen
    // again on the next tick.
    _isPlayerRunning = false;
    AdjustSpeed(GameSpeed::Idle, 2, 1);
    HaltRun();
    PlayMusic(_gameplayData->CelebrationMusic);
    host::UnlockedLevelPayload event;
    event.metersRun = MetersRan();
    event.SetPoints(PointsCollected);
    // The index counts from 0, so finishing the first group reports 1. Once the last groups
    // alternate, the number alternates with them and does not keep growing.
    event.levelsBlocksCross = _currentLevelsGroupIndex + 1;
    host::AnalyticsSender::SendEngineAnalytics(event);
    if (OnToggleLevelsGroupCompletedUI) OnToggleLevelsGroupCompletedUI(true);
}

void DashvaleGameController::DoLevelsGroupCompletedDismissed() {
    if (!_ready || _stopped) return;
    DashvalePlayer* p = _player.Get();
    if (p) p->ResetPosition();
    // Comes before the track is rebuilt, so that the level-up marker below is placed with the new
    // level's distance and not with the 0 m left over from the old one.
    LevelUp(false);
    runner::TrackSegmentsSpawner* track = _trackSegmentsSpawner.Get();
    if (track) {
        if (p) track->SetMarkerLevelUpPositionData(p->GetTransform(), _metersLeftInLevel);
        track->ClearExistingSegments();
        track->SpawnInitialSegments(nullptr, false);
    }
    if (DashvaleUIController* ui = _uiController.Get()) ui->UpdateObjectiveProgress(0);
    // One step instead of the full countdown. Its end leads back to StartRunning, which sets
    // _isPlayerRunning again.
    StartCountdown(1);
    if (OnToggleLevelsGroupCompletedUI) OnToggleLevelsGroupCompletedUI(false);
}

void DashvaleGameController::HighScoreAchieved() {
    // Set before the tutorial check, so a best passed during the tutorial uses up the announcement
    // and is not celebrated later.
    _hasPassedHighScore = true;
    if (_isOnTutorial) return;
    if (DashvaleUIController* ui = _uiController.Get()) ui->PlayHighScoreAnimation();
    if (runner::TrackSegmentsSpawner* track = _trackSegmentsSpawner.Get()) track->DisableHighscoreMarkerWithDelay();
}

// The pair is the track's speed, then the player's. Only the track's run speed is scaled: a run
// speed of 10 with a multiplier of 1.04 gives 10.4, while the player's value stays the same.
std::optional<std::pair<float, float>> DashvaleGameController::SpeedTargets(GameSpeed speed, float multiplier) const {
    const float boost = _gameplayData ? _gameplayData->PlayerStartBoostSpeed : 0;
    const float lane = _gameplayData ? _gameplayData->PlayerSpeedLaneSpeed : 0;
    switch (speed) {
        case GameSpeed::Idle: return std::pair{_trackIdleSpeed, _playerIdleSpeed};
        case GameSpeed::Walk: return std::pair{_trackWalkSpeed, _playerWalkSpeed};
        case GameSpeed::Run: return std::pair{_trackRunSpeed * multiplier, _playerRunSpeed};
        case GameSpeed::Boost: return std::pair{boost, _playerBoostSpeed};
        case GameSpeed::SpeedLane: return std::pair{lane, _playerBoostSpeed};
    }
    // Reached by a value that has no case above; AdjustSpeed then logs it and leaves the running
    // tweens alone.
    return std::nullopt;
}

void DashvaleGameController::AdjustSpeed(GameSpeed speed, float duration, float multiplier) {
    const auto targets = SpeedTargets(speed, multiplier);
    if (!targets) {
        engine::Debug::LogError("DashvaleGameController.AdjustSpeed: argument out of range: speed");
        return;
    }
    // Names the speed being headed for, not the one reached, so a LevelUp in the middle of a
    // transition asks for the same target again.
    _currentGameSpeed = speed;
    // The speed last asked for wins.
    if (_playerSpeedTween) _playerSpeedTween->Kill();
    if (_trackSpeedTween) _trackSpeedTween->Kill();
    // Each tween reads its start from the field it drives, so a change halfway through a
    // transition goes on from the present value without a jump.
    _playerSpeedTween =
        engine::detail::BoundTween(
            *this, targets->second, duration, [](DashvaleGameController& c) { return c._playerSpeed; },
            [](DashvaleGameController& c, float v) { c._playerSpeed = v; })
            ->OnUpdate(engine::Bind(this, [this] {
                if (DashvalePlayer* p = _player.Get()) p->SetMoveSpeed(_playerSpeed);
            }));
    // One value goes to the scenery, the segments and the player's lane speed, which keeps the
    // three in step during the transition.
    _trackSpeedTween =
        engine::detail::BoundTween(
            *this, targets->first, duration, [](DashvaleGameController& c) { return c.TrackSpeed; },
            [](DashvaleGameController& c, float v) { c.TrackSpeed = v; })
            ->OnUpdate(engine::Bind(this, [this] {
                if (EnvironmentSpawner* s = _environmentSpawner.Get()) s->SetMoveSpeed(TrackSpeed);
                if (runner::TrackSegmentsSpawner* t = _trackSegmentsSpawner.Get()) t->SetMoveSpeed(TrackSpeed);
                if (DashvalePlayer* p = _player.Get()) p->SetLaneSpeed(TrackSpeed);
            }));
}

// While the tutorial renderer is active, neither this nor Unpause touches the time scale, so a
// pause and return cannot overwrite the one in force during the tutorial.
void DashvaleGameController::Pause() {
    const auto* renderer = _tutorialRenderer.Get();
    if (!renderer || !renderer->Active()) SetTimeScale(0);
}

void DashvaleGameController::Unpause() {
    const auto* renderer = _tutorialRenderer.Get();
    if (!renderer || !renderer->Active()) SetTimeScale(1);
}

void DashvaleGameController::SetIsShowingExitModal(bool showing) {
    _isShowingExitModal = showing;
    if (DashvalePlayer* p = _player.Get()) p->SetEnabled(!showing);
}

void DashvaleGameController::WhenApplicationPaused(bool paused) {
    // Returning to the app with the exit modal open does not restart time; that is left to a later
    // call of Unpause.
    if (paused)
        Pause();
    else if (!_isShowingExitModal)
        Unpause();
}

void DashvaleGameController::WhenDisabled() {
    // The time scale belongs to the whole engine. A controller switched off while paused would
    // otherwise leave everything else standing still.
    SetTimeScale(1);
    // The display lives in the scene's canvas, beside the screens of the homepage: it shows only
    // while a run is there to play (Init shows it again).
    if (DashvaleUIController* ui = _uiController.Get()) ui->GetSceneObject()->SetActive(false);
}

void DashvaleGameController::WhenDestroyed() {
    SetTimeScale(1);
    DestroyVillain();
    // The records in the gameplay data would otherwise keep routines going for a run that no
    // longer exists.
    ClearPowerupTimers();
    if (_playerSpeedTween) _playerSpeedTween->Kill();
    if (_trackSpeedTween) _trackSpeedTween->Kill();
}

// Ends the run once. A second call, or one without a successful Init, sends no summary and no
// analytics but still restores the time scale, so leaving from a paused state does not freeze the
// app.
void DashvaleGameController::StopGame(bool wasManualQuit) {
    if (!_ready || _stopped) {
        engine::Debug::LogWarning("DashvaleGameController.StopGame: the run has already stopped");
        SetTimeScale(1);
        return;
    }
    // Set before anything else is stopped, so that a countdown, start or defeat event raised by
    // the steps below is turned away.
    _stopped = true;
    SetTimeScale(1);
    _isPlayerRunning = false;
    AdjustSpeed(GameSpeed::Idle, 2, 1);
    StopSpeedRoutines();
    if (DashvaleUIController* ui = _uiController.Get()) {
        ui->StopCountdown();
        ui->HideComboUI();
    }
    _activeCombo = nullptr;
    HideMultiplierText();
    HaltRun();
    if (DashvalePlayer* p = _player.Get()) p->StartAnimationMove();
    if (auto* renderer = _tutorialRenderer.Get()) renderer->Dismiss();
    // The villain is stopped but stays in the scene behind the summary; the next Init or this
    // component's destruction removes it.
    if (DashvaleVillainBase* v = _villain.Get()) v->Stop();
    if (DashvaleAudioManager* audio = _audioManager.Get()) audio->GameOver();

    GameSummaryParameters summary;
    summary.PointsCollected = PointsCollected;
    summary.PointsRequiredForOneCoin = _pointsRequiredForOneCoin;
    summary.LevelReached = LevelsCounter;
    summary.MetersRun = MetersRan();
    // The comparison is strict: with a best of 500, a run of 500 m is no high score and one of 501
    // m is. A first run against a best of 0 counts from 1 m on, though HighScoreAchieved never
    // fired for it.
    summary.WasHighScore = _playerHighScore < static_cast<float>(summary.MetersRun);
    summary.DidQuitWithBackButton = wasManualQuit;
    // A handler must not destroy this controller on the spot, since the analytics below still read
    // its counters.
    if (OnGameStopped) OnGameStopped(summary);

    // The start time was taken in Init, so the wait before the start button was pressed is part of
    // the time reported.
    host::SpentTimeInDashvalePayload spent(_startTrackTime);
    spent.screen = _isInPreviewMode ? host::SpentTimeInDashvalePayload::Values::Screen::Preview
                                    : host::SpentTimeInDashvalePayload::Values::Screen::Track;
    spent.level = LevelsCounter;
    spent.destroyedVillain = DefeatedVillainCount;
    host::AnalyticsSender::SendEngineAnalytics(spent);
    host::EarnedCombosPayload combos;
    combos.boosterNumber = _comboSpeedCount;
    combos.jumpNumber = _comboJumpCount;
    combos.slideNumber = _comboSlideCount;
    combos.broken = _comboBrokenCount;
    host::AnalyticsSender::SendEngineAnalytics(combos);
}

}  // namespace runner
