/*
 * Turns pointer events into press and release callbacks and shows the state that the owner sets.
 * Pointer down is heard only when Enabled and pointer up only when Pressed, so the owner must
 * answer OnButtonPressed by setting Pressed or the release is ignored. A short hold is finished by
 * a routine, and a forced release is picked up by the frame update.
 */
#include "video/panels/ManualRecordButton.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace video {

// The press time, the waiting routine and the tween are left out, since they belong to the
// original's running press.
ManualRecordButton::ManualRecordButton(const ManualRecordButton& other)
    : engine::Component(other),
      OnButtonPressed(other.OnButtonPressed),
      OnButtonReleased(other.OnButtonReleased),
      MinimumPressDuration(other.MinimumPressDuration),
      image(other.image),
      disabledColor(other.disabledColor),
      enabledColor(other.enabledColor),
      pressedColor(other.pressedColor),
      buttonAnimator(other.buttonAnimator),
      _rotateWhenPressed(other._rotateWhenPressed),
      buttonMessage(other.buttonMessage),
      ForceRelease(other.ForceRelease),
      _state(other._state) {}

void ManualRecordButton::WhenCreated() {
    engine::Image* target = image.Get();
    if (!target) return;
    _rotateTween = engine::TweenShortcuts::LocalRotate(*target->GetSceneObject()->GetTransform(),
                                                       engine::Vector3(0, 0, -360), 3,
                                                       engine::RotateMode::FastBeyond360);
    // Linear easing keeps the speed even where one turn meets the next. Without auto-kill the
    // tween stays usable for later presses, and it starts paused because only Pressed plays it.
    _rotateTween->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Restart)->SetAutoKill(false);
    _rotateTween->Pause();
}

void ManualRecordButton::WhenDestroyed() {
    if (_rotateTween) _rotateTween->Kill();
    _rotateTween.reset();
}

void ManualRecordButton::WhenStarted() { SetButtonState(ButtonState::Enabled, false); }

void ManualRecordButton::SetButtonState(ButtonState state, bool animated) {
    // Setting the current state again does nothing at all: no trigger, no colour, and a waiting
    // release stays in place.
    if (state == _state) return;
    _state = state;
    engine::Animator* animator = buttonAnimator.Get();
    engine::Image* target = image.Get();
    engine::SceneObject* message = buttonMessage.Get();
    switch (state) {
        case ButtonState::Pressed:
            if (animated && animator) animator->SetTrigger("square");
            if (target) target->SetColor(pressedColor);
            if (_rotateWhenPressed && _rotateTween) _rotateTween->Play();
            if (message) message->SetActive(false);
            break;
        case ButtonState::Enabled:
        case ButtonState::Disabled:
            if (animated && animator) animator->SetTrigger("circle");
            if (target) target->SetColor(state == ButtonState::Enabled ? enabledColor : disabledColor);
            if (_rotateWhenPressed && _rotateTween) _rotateTween->Pause();
            if (message) message->SetActive(state == ButtonState::Enabled);
            break;
    }
    // A release still waiting from the old state must not fire in the new one.
    CancelPendingRelease();
}

void ManualRecordButton::CancelPendingRelease() {
    if (_waitForRelease) StopRoutine(_waitForRelease);
    _waitForRelease = {};
}

void ManualRecordButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (_state != ButtonState::Enabled) return;
    _pressStartTime = static_cast<float>(engine::Time::GameTime());
    if (OnButtonPressed) OnButtonPressed();
}

void ManualRecordButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    // A second pointer up during the wait is ignored, so one press does not queue two delayed
    // releases.
    if (_state != ButtonState::Pressed || _waitForRelease) return;
    const float held = static_cast<float>(engine::Time::GameTime()) - _pressStartTime;
    if (held > MinimumPressDuration) {
        if (OnButtonReleased) OnButtonReleased();
        return;
    }
    // With a minimum of 1 s and a hold of 0.4 s the release comes 0.6 s later; a hold of exactly 1
    // s also comes through here, with a delay of 0.
    _waitForRelease = StartRoutine(DelayedReleaseCR(MinimumPressDuration - held));
}

engine::Routine ManualRecordButton::DelayedReleaseCR(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Cleared first: the release handler may change the state, which would stop this routine.
    _waitForRelease = {};
    if (OnButtonReleased) OnButtonReleased();
}

void ManualRecordButton::EachFrame() {
    if (!ForceRelease) return;
    // Drops a waiting release first, so the forced one does not come on top of it. The flag is
    // cleared before the callback, so a request made inside the handler survives to the next
    // frame.
    CancelPendingRelease();
    ForceRelease = false;
    if (OnButtonReleased) OnButtonReleased();
}

}  // namespace video
