/*
 * Subscribes to the button's click at start and, on the first click, gives the button's space to
 * the slider before hiding the button.
 */
#include "core/ui/controls/InstructionsButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace core {

InstructionsButton::InstructionsButton(const InstructionsButton& other) = default;

void InstructionsButton::WhenStarted() {
    _button = GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->onClick += engine::Bind(this, &InstructionsButton::Clicked);
    else
        engine::Debug::LogError("InstructionsButton: \"" + Name() + "\" has no button");
}

void InstructionsButton::Clicked() {
    engine::Button* button = _button.Get();
    // The flag makes the move happen once; a second click would raise the slider's edge again.
    if (_used || !button) return;
    _used = true;
    button->SetInteractable(false);
    if (engine::RectTransform* slider = Slider.Get()) {
        engine::Graphic* graphic = button->TargetGraphic();
        engine::RectTransform* graphicRect = graphic ? graphic->GetRectTransform() : nullptr;
        float height = graphicRect ? graphicRect->Rect().height : 0;
        engine::Vector2 top = slider->OffsetMax();
        // With a height of 40, a top offset of -60 becomes -20. Without a target graphic the
        // height is 0 and the edge stays put.
        slider->SetOffsetMax({top.x, top.y + height});
    }
    GetSceneObject()->SetActive(false);
}

}  // namespace core
