/*
 * Turns a pointer into a stick direction. Press and drag both go through Follow, which maps the
 * screen point into the rect's local space and hands the result to SetDirection, where the
 * direction and the knob change together. Lifting the pointer and disabling the behaviour both end
 * in Release, so no direction stays held.
 */
#include "engine/ui/OnScreenStick.h"

#include <algorithm>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void OnScreenStick::SetDirection(Vector2 direction) {
    _direction = {std::clamp(direction.x, -1.0f, 1.0f), std::clamp(direction.y, -1.0f, 1.0f)};
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition(_direction * movementRange);
}

void OnScreenStick::Release() { SetDirection({}); }

void OnScreenStick::Follow(const PointerEventData& eventData) {
    RectTransform* rect = GetRectTransform();
    Vector2 local;
    if (!rect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData.position,
                                                                          eventData.PressEventCamera(), local))
        return;
    // Local points are measured from the pivot, so the rect's centre is subtracted to make the
    // direction independent of it. With a range of 100, a point 150 right of the centre gives 1.5,
    // which SetDirection clamps to 1.
    local = local - rect->Rect().Center();
    const float range = movementRange > 0 ? movementRange : 1;
    SetDirection(local * (1.0f / range));
}

void OnScreenStick::OnPointerDown(PointerEventData& eventData) { Follow(eventData); }
void OnScreenStick::OnDrag(PointerEventData& eventData) { Follow(eventData); }
void OnScreenStick::OnPointerUp(PointerEventData&) { Release(); }
void OnScreenStick::WhenDisabled() { Release(); }

}  // namespace engine
