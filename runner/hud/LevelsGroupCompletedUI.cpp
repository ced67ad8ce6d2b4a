/*
 * Fills a fading panel with texts, a turning avatar copy and a running distance number, and leaves
 * it through a delayed countdown. Init places the avatar, SetData stores the figures, and
 * ShowTween starts the motion, so SetData has to come before ShowTween for the count to reach the
 * new distance. The countdown ends in Dismiss, which stops what is pending and raises OnDismissed
 * but leaves the panel up; Hide is what takes it down.
 */
#include "runner/hud/LevelsGroupCompletedUI.h"

#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "runner/hud/CountdownUI.h"
#include "runner/player/DashvalePlayer.h"
#include "runner/summary/PanelPointsAndCoins.h"

namespace runner {

// The distances are left out too, so the first count of a copy starts at 0.
LevelsGroupCompletedUI::LevelsGroupCompletedUI(const LevelsGroupCompletedUI& other)
    : core::TweenFadeUI(other),
      _levelText(other._levelText),
      _distanceText(other._distanceText),
      _countdownUI(other._countdownUI),
      _panelPointsAndCoins(other._panelPointsAndCoins),
      OnDismissed(other.OnDismissed) {}

void LevelsGroupCompletedUI::WhenCreated() { Setup(); }

// The avatar's turn loops without end, so it has to be killed here.
void LevelsGroupCompletedUI::WhenDestroyed() {
    if (_turnTween) _turnTween->Kill();
    if (_distanceTween) _distanceTween->Kill();
    core::TweenFadeUI::WhenDestroyed();
}

void LevelsGroupCompletedUI::Init(engine::SceneObject* avatarObject) {
    if (!avatarObject) return;
    engine::SceneObject* copy = DashvalePlayer::InstantiateDisplayCopy(avatarObject, GetTransform());
    if (!copy) return;
    _avatarCopy = copy;
    // A negative index means there is no such layer; the copy then keeps its own.
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    if (uiLayer >= 0) copy->SetLayerRecursively(uiLayer);
    engine::Transform* t = copy->GetTransform();
    t->SetLocalPosition({0, -0.75f, 3});
    t->SetLocalRotation(engine::Quaternion::Identity());
    if (auto* player = copy->GetComponentInChildren<DashvalePlayer>(true)) {
        // The avatar may be copied in an outer lane or in mid-jump; zeroing the player's offset
        // centres it in the copy.
        player->GetTransform()->SetLocalPosition({0, 0, 0});
        _player = player;
    }
    // A full turn ends where it began, so the restart doesn't show, and linear easing avoids a
    // slowdown at each seam.
    _turnTween = engine::TweenShortcuts::LocalRotate(*t, {0, 360, 0}, _avatarTurnDuration,
                                                     engine::RotateMode::LocalAxisAdd)
                     ->SetEase(engine::Ease::Linear)
                     ->SetLoops(-1, engine::LoopType::Restart);
    if (PanelPointsAndCoins* panel = _panelPointsAndCoins.Get()) panel->Setup();
}

void LevelsGroupCompletedUI::ResetValues() { _previousDistance = 0; }

void LevelsGroupCompletedUI::SetData(const Parameters& parameters) {
    // Fixed English texts, the same in every language.
    if (engine::Text* t = _levelText.Get())
        t->SetText("You've reached level " + std::to_string(parameters.Level) + "!");
    SetDistanceText(parameters.Distance);
    _currentDistance = parameters.Distance;
    if (PanelPointsAndCoins* panel = _panelPointsAndCoins.Get())
        panel->InitData(parameters.Points, parameters.PointsRequiredForOneCoin);
}

void LevelsGroupCompletedUI::SetDistanceText(int meters) {
    if (engine::Text* t = _distanceText.Get()) t->SetText(std::to_string(meters) + " meters");
}

void LevelsGroupCompletedUI::ShowTween(Callback callback) {
    core::TweenFadeUI::ShowTween(std::move(callback));
    if (DashvalePlayer* player = _player.Get()) player->PlayCelebrationAnimation();
    // A repeated call must not leave an earlier countdown or count running beside the new one.
    StopRoutines();
    StopDistanceCount();
    _countdownCr = StartRoutine(StartCountdownLater());
    const int from = _previousDistance;
    const int to = _currentDistance;
    SetDistanceText(from);
    _distanceTween = engine::Tween::Virtual(static_cast<float>(from), static_cast<float>(to), _distanceCountDuration,
                                            [text = _distanceText](float value) {
                                                // The cast drops the fraction: 512.9 shows as 512.
                                                if (engine::Text* t = text.Get())
                                                    t->SetText(std::to_string(static_cast<int>(value)) + " meters");
                                            })
                         ->SetTarget(static_cast<const engine::Object*>(this));
    // Stored at once, so Hide may cut the count short without harm: after a group at 300 and one
    // at 750, the second counts from 300 to 750.
    _previousDistance = _currentDistance;
}

engine::Routine LevelsGroupCompletedUI::StartCountdownLater() {
    co_await engine::WaitForSeconds{_countdownDelay};
    if (CountdownUI* countdown = _countdownUI.Get())
        countdown->StartCountdown(_countdownSteps, engine::Bind(this, &LevelsGroupCompletedUI::Dismiss));
    else
        Dismiss();
}

void LevelsGroupCompletedUI::StopRoutines() {
    StopRoutine(_countdownCr);
    _countdownCr = {};
    if (CountdownUI* countdown = _countdownUI.Get()) countdown->StopCountdown();
}

void LevelsGroupCompletedUI::StopDistanceCount() {
    if (_distanceTween) _distanceTween->Kill();
    _distanceTween.reset();
}

void LevelsGroupCompletedUI::Dismiss() {
    StopRoutines();
    if (OnDismissed) OnDismissed();
}

void LevelsGroupCompletedUI::Hide() {
    StopRoutines();
    StopDistanceCount();
    core::TweenFadeUI::Hide();
    GetSceneObject()->SetActive(false);
}

}  // namespace runner
