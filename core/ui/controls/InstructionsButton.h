#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace core {

// A one-time instructions button: its first click makes it non-interactable, moves the top edge of
// `Slider` (when set) up by the height of the button's graphic, and hides the button's object.
// Needs a button on its object (logged when missing).
class InstructionsButton : public engine::Component {
public:
    InstructionsButton() = default;
    // Defined where the referenced types are complete (clones copy the references).
    InstructionsButton(const InstructionsButton& other);

    engine::Ref<engine::RectTransform> Slider;

    void WhenStarted() override;

private:
    void Clicked();

    engine::Ref<engine::Button> _button;
    bool _used = false;
};

}  // namespace core
