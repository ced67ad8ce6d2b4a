/*
 * Funnels left clicks and submits into one press, which raises the delegate only while the button
 * is active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

}  // namespace engine
