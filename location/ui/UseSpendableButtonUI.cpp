/*
 * Carries one drag from touch to throw. DragBegin creates the copy and starts a routine that moves
 * it each frame, while drag events only record finger positions for the throw. The drag ends
 * through the end-drag event or when the routine sees no touches; both call StopDragging, which
 * releases the copy and then spends a unit. Callbacks may destroy the button, so a reference to it
 * is checked after them before its members are touched again.
 */
#include "location/ui/UseSpendableButtonUI.h"

#include <algorithm>

#include "core/AsyncProcessor.h"
#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "location/ui/ThrowableObject.h"

namespace location {

namespace {
engine::Vector3 ScreenPoint(engine::Vector2 p) { return {p.x, p.y, 0}; }
}  // namespace

void UseSpendableButtonUI::WhenCreated() { _camera = engine::Camera::Main(); }

void UseSpendableButtonUI::WhenDestroyed() { DestroyThrowable(); }

void UseSpendableButtonUI::SetIcon(const std::shared_ptr<engine::Texture2D>& texture) {
    engine::Image* image = image_icon.Get();
    // Without a texture the icon already shown stays.
    if (!image || !texture) return;
    image->SetSprite(engine::Sprite::Create(
        texture, engine::Rect(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
        {0.5f, 0.5f}));
}

void UseSpendableButtonUI::SetCount(int count) {
    _count = count;
    UpdateCount(count);
}

void UseSpendableButtonUI::UpdateCount(int count) {
    if (engine::Text* text = text_Count.Get()) text->SetText(engine::compat::Format("x{0}", count));
}

// The count drops before OnUsed, so a handler sees what is left; Deplete follows only if the
// button still exists.
void UseSpendableButtonUI::Use() {
    --_count;
    UpdateCount(_count);
    engine::Ref<UseSpendableButtonUI> self(this);
    if (OnUsed) OnUsed(*this);
    if (self && _count < 1) Deplete();
}

void UseSpendableButtonUI::Deplete() {
    engine::Ref<UseSpendableButtonUI> self(this);
    if (OnDepleted) OnDepleted(*this);
    // From here on DragBegin and OnEndDrag return early.
    if (self) IsEnabled = false;
}

engine::Vector3 UseSpendableButtonUI::DragPoint() const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return engine::Vector3::Zero();
    if (engine::Input::TouchCount() > 0) {
        engine::Vector2 p = engine::Input::GetTouch(0).position;
        return camera->ScreenToWorldPoint({p.x, p.y, offsetZFromCamera});
    }
    return camera->ScreenToWorldPoint({0, 0, 0});
}

void UseSpendableButtonUI::DragBegin(engine::PointerEventData& eventData) {
    if (!IsEnabled || SpendableTemplate.empty()) return;
    engine::Ref<UseSpendableButtonUI> self(this);
    if (OnDragBegin) OnDragBegin(*this);
    if (!self) return;
    _eventData = eventData;
    // Only the label goes down now: with 2 units it reads x1 while _count stays 2 until Use spends
    // the unit.
    UpdateCount(_count - 1);
    // The last unit leaves the row with the finger.
    if (_count == 1) GetSceneObject()->SetActive(false);
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    if (!templates.Has(SpendableTemplate)) {
        engine::Debug::LogError("UseSpendableButtonUI: no template \"" + SpendableTemplate + "\" for spendable " + Id);
        return;
    }
    engine::SceneObject* copy = templates.Instantiate(SpendableTemplate, DragPoint(), engine::Quaternion::Identity());
    if (!copy) return;
    // Replaces the reference to an earlier copy, so DestroyThrowable reaches only the one from the
    // latest drag.
    _dragTarget = copy->GetTransform();
    _throwable = copy->GetComponent<ThrowableObject>();
    if (ThrowableObject* throwable = _throwable.Get()) throwable->OnThrowableDragBegin(ScreenPoint(eventData.position));
    // On the always-present runner: the button itself may be inactive now.
    core::AsyncProcessor::StartCR(DragRoutine(engine::Ref<UseSpendableButtonUI>(this)));
}

// Takes a reference instead of using this, because the routine runs on another object and can go
// on after the button is destroyed; the reference is checked again after each wait.
engine::Routine UseSpendableButtonUI::DragRoutine(engine::Ref<UseSpendableButtonUI> button) {
    if (!button) co_return;
    button->_isDragging = true;
    for (;;) {
        // `Hide` destroys copies and `Cleanup` buttons mid-drag: nothing is left to follow.
        if (!button || !button->_dragTarget || !button->_isDragging) co_return;
        engine::Transform* target = button->_dragTarget.Get();
        // The share of the remaining distance covered in this frame: 0.02 s at speed 10 gives 0.2,
        // and the cap of 1 keeps a long frame from overshooting the finger.
        const float t = std::min(1.0f, engine::Engine::Current().DeltaTime() * button->dragSpeed);
        target->SetPosition(engine::Vector3::Lerp(target->Position(), button->DragPoint(), t));
        // Ends the drag even if no end event has come. The release may destroy the button, so
        // nothing touches it again until the check after the wait.
        if (engine::Input::TouchCount() == 0) button->StopDragging();
        co_await engine::NextFrame{};
    }
}

void UseSpendableButtonUI::OnDrag(engine::PointerEventData& eventData) {
    _eventData = eventData;
    if (ThrowableObject* throwable = _throwable.Get()) throwable->OnThrowableDrag(ScreenPoint(eventData.position));
}

void UseSpendableButtonUI::OnEndDrag(engine::PointerEventData& eventData) {
    if (!IsEnabled || !_dragTarget) return;
    _eventData = eventData;
    StopDragging();
}

void UseSpendableButtonUI::StopDragging() {
    if (!_isDragging) return;
    // Cleared before the release and its callbacks, so a second ending of the same drag returns
    // above and one drag spends one unit.
    _isDragging = false;
    if (ThrowableObject* throwable = _throwable.Get()) throwable->OnThrowableReleased(ScreenPoint(_eventData.position));
    // Held locally because the callbacks in Use may destroy the button or clear _dragTarget; no
    // member is read after them.
    engine::Ref<engine::Transform> copy = _dragTarget;
    Use();
    if (copy)
        if (auto* animator = copy->GetSceneObject()->GetComponentInChildren<engine::Animator>(true)) animator->SetEnabled(true);
}

// Covers a copy still in the hand and one already thrown, since the reference stays after the
// release. Clearing it also ends DragRoutine at its next check.
void UseSpendableButtonUI::DestroyThrowable() {
    if (engine::Transform* copy = _dragTarget.Get()) engine::Destroy(copy->GetSceneObject());
    _dragTarget = nullptr;
    _throwable = nullptr;
}

}  // namespace location
