/*
 * Replaces the button's single-target transition with one that picks the state's colour and fades
 * every graphic found under the object to it.
 */
#include "core/ui/controls/MultiTargetGraphicButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace core {

void MultiTargetGraphicButton::DoStateTransition(SelectionState state, bool instant) {
    engine::SceneObject* object = GetSceneObject();
    // No fade is started while the object is inactive in the hierarchy.
    if (!object || !object->ActiveInHierarchy()) return;
    const engine::ColorBlock& colors = Colors();
    // Remains in use only if the state matches none of the cases.
    engine::Color color = engine::Color::White();
    switch (state) {
        case SelectionState::Normal:
            color = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            color = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            color = colors.pressedColor;
            break;
        case SelectionState::Selected:
            color = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            color = colors.disabledColor;
            break;
    }
    float duration = instant ? 0.0f : colors.fadeDuration;
    // The graphics are looked up at each transition, so children added later are tinted too.
    for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>())
        graphic->CrossFadeColor(color, duration, true, true);
}

}  // namespace core
