/*
 * Finds a pointer's cameras through the raycasters of its stored hits, null when a hit has none,
 * and records presses.
 */
#include "engine/ui/PointerEventData.h"

namespace engine {

Camera* PointerEventData::EnterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->EventCamera() : nullptr;
}

Camera* PointerEventData::PressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->EventCamera() : nullptr;
}

void PointerEventData::SetPointerPress(SceneObject* object) {
    // Pressing the same object again must not overwrite lastPress with it.
    if (pointerPress.Get() == object) return;
    lastPress = pointerPress;
    pointerPress = object;
}

}  // namespace engine
