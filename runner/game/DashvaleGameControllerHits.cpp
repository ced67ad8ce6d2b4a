// The game controller's reactions to what the player touches, the power-up phases, combos and
// the guided first run.
#include "core/SimplePool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Prefs.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/CollidedInRunnerPayload.h"
#include "host/analytics/SpentTimeInDashvalePayload.h"
#include "host/analytics/TappedButtonInRunnerPayload.h"
#include "runner/fx/DashvaleAudioManager.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/hud/DashvaleUIController.h"
#include "runner/hud/MultiplierText.h"
#include "runner/track/RunnerPrefabs.h"
#include "tutorials/TutorialElement.h"
#include "tutorials/TutorialExternalDismissRenderer.h"

namespace runner {

// Reads the distance at the moment of the call, so each report carries the metres run when the hit
// is handled. The collision handlers call it last, after the hit has been applied to the run.
void DashvaleGameController::SendCollided(const std::string& obstacleId, const std::string& segmentId) {
    host::AnalyticsSender::SendEngineAnalytics(host::CollidedInRunnerPayload(MetersRan(), obstacleId, segmentId, _collectibleId));
}

void DashvaleGameController::HideMultiplierText() {
    if (DashvalePlayer* p = _player.Get())
        if (runner::MultiplierText* text = p->MultiplierText()) text->Hide();
}

// Does nothing without a position to spawn at or without an effect prefab, so pickup handlers can
// call it with a null object.
void DashvaleGameController::SpawnPickupFX(engine::SceneObject* at) {
    if (!at) return;
    if (engine::SceneObject* fx = RunnerPrefabs::Get(_coinsPickupFXTemplate))
        core::SimplePool::Spawn(fx, at->GetTransform()->Position(), engine::Quaternion::Identity());
}

// Applies a hit in a fixed order: cost, combo, feedback, then the outcome. Lives must drop before
// the test against 1. With 2 lives a hit leaves 1 and the player stumbles; with 1 it leaves 0 and
// the run stops.
void DashvaleGameController::DoObstacleCollision(engine::SceneObject*, const std::string& obstacleName,
                                                 const std::string& segmentName) {
    DashvaleUIController* ui = _uiController.Get();
    // A hit during the tutorial costs no life. It locks all directions instead, and the next swipe
    // marker opens one again through EnableOneDirectionInput.
    if (_isOnTutorial) {
        if (DashvalePlayer* p = _player.Get()) p->ToggleAllDirectionsInput(false);
    } else {
        --Lives;
        if (ui) ui->UpdateLives(Lives);
    }
    if (_activeCombo) {
        // Only a combo with all its steps taken counts as broken. With a maximum of 5, a hit after
        // 3 steps drops the combo without counting it, while a hit after 5 adds one to the
        // counter.
        if (_comboSteps == _maxCombo) ++_comboBrokenCount;
        // Clearing the combo brings coins back to one point each in DoPointCollision and makes
        // later Step and Finish markers do nothing until a new Start.
        _activeCombo = nullptr;
        if (ui) ui->ShowComboResult(false);
        HideMultiplierText();
    }
    if (ui) ui->ShowHitIndicator();
    if (DashvaleAudioManager* audio = _audioManager.Get()) audio->ObstacleHit();
    if (Lives < 1)
        StopGame(false);
    else
        Stumble();
    SendCollided(obstacleName, segmentName);
}

// Unlike an obstacle, a projectile leaves a running combo alone and takes a life whether or not
// the tutorial is on. A null projectile still counts as a hit and is reported with an empty name.
void DashvaleGameController::DoProjectileCollision(engine::SceneObject* projectile) {
    const std::string name = projectile ? projectile->Name() : std::string();
    --Lives;
    if (DashvaleUIController* ui = _uiController.Get()) {
        ui->UpdateLives(Lives);
        ui->ShowHitIndicator();
    }
    if (DashvaleAudioManager* audio = _audioManager.Get()) audio->ObstacleHit();
    if (Lives < 1)
        StopGame(false);
    else
        Stumble();
    // A projectile belongs to no track segment, so this fixed word fills the segment's place in
    // the report.
    SendCollided(name, "villain");
}

// A second hit during a stumble restarts the recovery. If the first routine were left running, it
// would bring back full speed before the second stumble was over.
void DashvaleGameController::Stumble() {
    if (DashvalePlayer* p = _player.Get()) p->Stumble();
    StopRoutine(_stumbleCr);
    _stumbleCr = StartRoutine(StumbleRecovery());
}

// Slows the run to three quarters of its multiplier for the length of the stumble: a multiplier of
// 1.2 becomes 0.9. Without a player the wait is 0 seconds.
engine::Routine DashvaleGameController::StumbleRecovery() {
    AdjustSpeed(GameSpeed::Run, _speedTransitionDuration, _speedMultiplier * 0.75f);
    const DashvalePlayer* p = _player.Get();
    co_await engine::WaitForSeconds{p ? p->StumbleDuration() : 0.0f};
    // The multiplier is read again after the wait, so a change made during the stumble is kept.
    AdjustSpeed(GameSpeed::Run, _speedTransitionDuration, _speedMultiplier);
    _stumbleCr = {};
}

// Plays the same sound as a hit but costs no life and leaves the combo and speed as they are.
void DashvaleGameController::DoObstacleDespawn(engine::SceneObject*) {
    if (DashvaleAudioManager* audio = _audioManager.Get()) audio->ObstacleHit();
}

// A coin is worth the active combo's multiplier, or 1 without a combo: at 10 points and a
// multiplier of 3 the total becomes 13. The points are added even when the coin object is null.
void DashvaleGameController::DoPointCollision(engine::SceneObject* coin) {
    PointsCollected += _activeCombo ? _activeCombo->Multiplier : 1;
    if (DashvaleUIController* ui = _uiController.Get()) {
        ui->UpdatePoints(PointsCollected);
        if (coin) ui->ShowPointPickupAnimation(coin->GetTransform()->Position());
    }
    if (DashvaleAudioManager* audio = _audioManager.Get()) audio->PointPickup();
    SpawnPickupFX(coin);
    // Switched off only after the animation and the effect have read its position. The coin is not
    // handed to the pool here, as lives and power-ups are.
    if (coin) coin->SetActive(false);
}

void DashvaleGameController::DoLifeCollision(engine::SceneObject* life) {
    if (life) core::SimplePoolSceneObjectExtensions::Despawn(life);
    // At the maximum the pickup has already left the track but gives nothing, neither effect nor
    // sound. With MaxLives at 3, a fourth life is lost this way.
    if (!_gameplayData || Lives >= _gameplayData->MaxLives) return;
    SpawnPickupFX(life);
    if (DashvaleAudioManager* audio = _audioManager.Get()) audio->PickupTrackObject();
    ++Lives;
    if (DashvaleUIController* ui = _uiController.Get()) ui->UpdateLives(Lives);
}

// A pickup taken while any power-up is active is used up without effect, so power-ups do not
// stack. This method only calls Use on the data; the player's side is switched on in
// DoPowerupStartedUse.
void DashvaleGameController::DoPowerupCollision(PowerupType type, engine::SceneObject* pickup) {
    if (pickup) core::SimplePoolSceneObjectExtensions::Despawn(pickup);
    DashvalePlayer* p = _player.Get();
    if (!p || p->IsAnyPowerupActive) return;
    SpawnPickupFX(pickup);
    if (DashvaleAudioManager* audio = _audioManager.Get()) audio->PickupTrackObject();
    if (DashvaleDataSpendable* data = _gameplayData ? _gameplayData->GetPowerupData(type) : nullptr) data->Use();
}

void DashvaleGameController::DoPowerupStartedUse(PowerupType type) {
    if (!DashvaleDataSpendable::IsType(type)) {
        engine::Debug::LogError("DashvaleGameController: argument out of range: powerupType");
        return;
    }
    if (DashvalePlayer* p = _player.Get()) p->TogglePowerup(type, true);
    if (type == PowerupType::SpeedBoost) {
        AdjustSpeed(GameSpeed::Boost, _speedTransitionDuration, _speedMultiplier);
        // A stumble recovery still waiting would set the speed back to Run when it ended and so
        // cut the boost short.
        StopRoutine(_stumbleCr);
        _stumbleCr = {};
    }
    if (DashvaleAudioManager* audio = _audioManager.Get()) audio->PowerupActivation();
    host::TappedButtonInRunnerPayload event;
    using Button = host::TappedButtonInRunnerPayload::Values::Button;
    event.button = type == PowerupType::SpeedBoost   ? Button::SuperSpeed
                   : type == PowerupType::CoinMagnet ? Button::Magnet
                                                     : "";
    // The start of a power-up is reported as a button tap on the track screen, with the distance
    // and points at that moment.
    event.screen = host::TappedButtonInRunnerPayload::Values::Screen::Track;
    event.themeId = _collectibleId;
    event.metersRun = MetersRan();
    event.SetPointsEarned(PointsCollected);
    host::AnalyticsSender::SendEngineAnalytics(event);
}

// Winds a power-up down before it ends. Only the speed boost has something to wind down, so the
// other types return here.
void DashvaleGameController::DoPowerupFinishingUse(PowerupType type) {
    if (!DashvaleDataSpendable::IsType(type)) {
        engine::Debug::LogError("DashvaleGameController: argument out of range: powerupType");
        return;
    }
    if (type != PowerupType::SpeedBoost) return;
    const DashvaleDataSpendable* data = _gameplayData ? _gameplayData->GetPowerupData(type) : nullptr;
    // FinishingDuration is used as a fraction of the whole duration, not as seconds. With Duration
    // 10 and FinishingDuration 0.8, the slowdown takes 10 * (1 - 0.8) = 2 seconds. The same value
    // goes to the speed change and to the player, which keeps the two in step.
    const float duration = data ? data->Duration * (1 - data->FinishingDuration) : _speedTransitionDuration;
    AdjustSpeed(GameSpeed::Run, duration, _speedMultiplier);
    if (DashvalePlayer* p = _player.Get()) p->TransitionOutOfPowerup(type, duration);
}

// Switches off the player's side only; the return to running speed is handled in
// DoPowerupFinishingUse.
void DashvaleGameController::DoPowerupFinishedUse(PowerupType type) {
    if (DashvalePlayer* p = _player.Get()) p->TogglePowerup(type, false);
}

void DashvaleGameController::DoSpeedLaneCollision(const std::string& laneName, const std::string& segmentName) {
    // The lane passes a multiplier of 1, so the run's own _speedMultiplier does not apply until
    // SpeedLaneRoutine restores it.
    AdjustSpeed(GameSpeed::SpeedLane, 0.5f, 1);
    if (DashvaleAudioManager* audio = _audioManager.Get()) audio->SpeedLane();
    // Entering another lane restarts the timer, so the time counts from the latest lane and an
    // earlier timer cannot end it early.
    StopRoutine(_speedLaneCr);
    _speedLaneCr = StartRoutine(SpeedLaneRoutine());
    SendCollided(laneName, segmentName);
}

engine::Routine DashvaleGameController::SpeedLaneRoutine() {
    co_await engine::WaitForSeconds{_gameplayData ? _gameplayData->PlayerSpeedLaneDuration : 0.0f};
    _speedLaneCr = {};
    const DashvalePlayer* p = _player.Get();
    // A boost may still be active when the lane ends. Going back to Run in that case would cancel
    // its speed.
    AdjustSpeed(p && p->IsSpeedBoostPowerupActive ? GameSpeed::Boost : GameSpeed::Run, _speedTransitionDuration,
                _speedMultiplier);
}

// Moves a combo from Start through Step to Finish. Start replaces any running combo and sets the
// steps to 0; Step and Finish do nothing without an active combo, for example after a hit has
// cleared it.
void DashvaleGameController::DoComboCollision(ComboChain chain, std::shared_ptr<const ComboData> combo,
                                              engine::SceneObject*) {
    DashvaleUIController* ui = _uiController.Get();
    switch (chain) {
        case ComboChain::Start:
            _activeCombo = std::move(combo);
            _comboSteps = 0;
            if (ui) ui->ShowComboCount(0, _maxCombo);
            return;
        case ComboChain::Step:
            if (!_activeCombo) return;
            ++_comboSteps;
            if (ui) ui->ShowComboCount(_comboSteps, _maxCombo);
            return;
        case ComboChain::Finish: {
            if (!_activeCombo) return;
            // The combo is completed only if the count equals the maximum: with a maximum of 5, 5
            // steps succeed and 4 show the failed result and add to no counter.
            const bool completed = _comboSteps == _maxCombo;
            if (ui) ui->ShowComboResult(completed);
            if (!completed) return;
            switch (_activeCombo->Type) {
                case ComboType::Jump: ++_comboJumpCount; break;
                case ComboType::Slide: ++_comboSlideCount; break;
                case ComboType::Speed: ++_comboSpeedCount; break;
                default:
                    engine::Debug::LogError("DashvaleGameController: argument out of range: Type");
                    return;
            }
            // A completed combo stays in _activeCombo, so coins go on earning the multiplier shown
            // here until a hit clears it or a new Start replaces it.
            if (DashvalePlayer* p = _player.Get())
                if (runner::MultiplierText* text = p->MultiplierText()) text->Show(_activeCombo->Multiplier);
            return;
        }
    }
    // Reached only by a chain value outside the three cases, since each of them returns.
    engine::Debug::LogError("DashvaleGameController: argument out of range: comboType");
}

// Locks all directions until a swipe marker opens the one it teaches. The start time is kept for
// the report that EndTutorial sends.
void DashvaleGameController::StartTutorial() {
    _isOnTutorial = true;
    if (DashvalePlayer* p = _player.Get()) {
        p->IsOnTutorial = true;
        p->ToggleAllDirectionsInput(false);
    }
    _startTutorialTime = host::AnalyticsContext::UtcNow();
}

void DashvaleGameController::EndTutorial() {
    _isOnTutorial = false;
    if (DashvalePlayer* p = _player.Get()) {
        p->IsOnTutorial = false;
        p->ToggleAllDirectionsInput(true);
    }
    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    prefs.SetInt(_tutorialSequenceKey, 1);
    // Saved at once, so the finished tutorial is remembered even if the run is broken off soon
    // after.
    prefs.Save();
    host::SpentTimeInDashvalePayload spent(_startTutorialTime);
    spent.screen = host::SpentTimeInDashvalePayload::Values::Screen::Tutorial;
    host::AnalyticsSender::SendEngineAnalytics(spent);
}

// Returns false when there is nothing to show, and callers then leave input and time as they are.
// Stopping time anyway would freeze the game with no instruction on screen. An index past the end
// is treated like an empty entry.
bool DashvaleGameController::RenderTutorialElement(size_t index) {
    tutorials::TutorialElement* element =
        index < _tutorialElements.size() ? _tutorialElements[index].Get() : nullptr;
    tutorials::TutorialExternalDismissRenderer* renderer = _tutorialRenderer.Get();
    if (!element || !renderer) {
        engine::Debug::LogError("DashvaleGameController: tutorial step " + std::to_string(index) +
                                " has no element or no renderer; it is skipped");
        return false;
    }
    renderer->Render(element, {}, false);
    return true;
}

// Each swipe step shows its element, opens one direction and stops time; DoTutorialInput starts
// time again. The speed-boost marker works only after another marker has set
// _isSpeedBoostTutorialActive.
void DashvaleGameController::DoTutorialCollision(TutorialKind type) {
    DashvalePlayer* p = _player.Get();
    if (type == TutorialKind::TUTORIAL_INFINITE_RUNNER_SPEED_BOOST) {
        if (!_isSpeedBoostTutorialActive) return;
        // Cleared before rendering, so a second boost marker is ignored, even if the first had
        // nothing to show, until another kind of marker sets the flag again.
        _isSpeedBoostTutorialActive = false;
        if (!RenderTutorialElement(4)) return;
        if (p) {
            p->EnableTapInput();
            p->IsOnTutorial = true;
        }
        SetTimeScaleForTutorial(0);
        return;
    }
    _isSpeedBoostTutorialActive = true;
    struct Step {
        size_t element;
        DashvalePlayer::Direction direction;
    };
    // The element indexes follow the order of _tutorialElements, not of the cases: right is 0,
    // left 1, up 2, down 3, and the speed boost uses 4.
    std::optional<Step> step;
    switch (type) {
        case TutorialKind::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT: step = Step{1, DashvalePlayer::Direction::Left}; break;
        case TutorialKind::TUTORIAL_INFINITE_RUNNER_SWIPE_RIGHT: step = Step{0, DashvalePlayer::Direction::Right}; break;
        case TutorialKind::TUTORIAL_INFINITE_RUNNER_SWIPE_UP: step = Step{2, DashvalePlayer::Direction::Up}; break;
        case TutorialKind::TUTORIAL_INFINITE_RUNNER_SWIPE_DOWN: step = Step{3, DashvalePlayer::Direction::Down}; break;
        case TutorialKind::TUTORIAL_INFINITE_RUNNER_END:
            EndTutorial();
            SetTimeScaleForTutorial(1);
            return;
        default: return;  // the other markers have no step of their own
    }
    if (!RenderTutorialElement(step->element)) return;
    if (p) p->EnableOneDirectionInput(step->direction);
    SetTimeScaleForTutorial(0);
}

// Undoes the pause of a tutorial step. Time is set back to 1 even without a renderer, so the game
// cannot stay stopped.
void DashvaleGameController::DoTutorialInput() {
    if (auto* renderer = _tutorialRenderer.Get()) renderer->Dismiss();
    SetTimeScaleForTutorial(1);
}

void DashvaleGameController::SetTimeScaleForTutorial(float scale) { engine::Engine::Current().SetTimeScale(scale); }

}  // namespace runner
