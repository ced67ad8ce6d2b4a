#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"

namespace video {

// Hold to record. The button only reports presses and releases; its owner sets its state. A
// release earlier than `MinimumPressDuration` after the press is delayed until that time.
class ManualRecordButton : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    enum class ButtonState { Disabled = 0, Enabled = 1, Pressed = 2 };

    engine::Delegate<void()> OnButtonPressed;
    engine::Delegate<void()> OnButtonReleased;
    float MinimumPressDuration = 1;
    engine::Ref<engine::Image> image;
    engine::Color disabledColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    engine::Color enabledColor = engine::Color(1, 1, 1, 1);
    engine::Color pressedColor = engine::Color(1, 0, 0, 1);
    engine::Ref<engine::Animator> buttonAnimator;  // triggers "square" and "circle"
    bool _rotateWhenPressed = false;
    engine::Ref<engine::SceneObject> buttonMessage;  // the hold hint
    // Set by the owner to end a press; the next frame raises `OnButtonReleased`.
    bool ForceRelease = false;

    ManualRecordButton() = default;
    // A copy builds its own rotation when created.
    ManualRecordButton(const ManualRecordButton& other);

    ButtonState CurrentButtonState() const { return _state; }
    // A change of state cancels a pending delayed release.
    void SetButtonState(ButtonState state, bool animated = false);
    bool HasPendingRelease() const { return static_cast<bool>(_waitForRelease); }
    const engine::TweenPtr& RotateTween() const { return _rotateTween; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void EachFrame() override;

private:
    engine::Routine DelayedReleaseCR(float delay);
    void CancelPendingRelease();

    ButtonState _state = ButtonState::Disabled;
    float _pressStartTime = 0;
    engine::RoutineHandle _waitForRelease;
    engine::TweenPtr _rotateTween;
};

}  // namespace video
