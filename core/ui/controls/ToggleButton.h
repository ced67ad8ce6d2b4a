#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace core {

// A toggle button that shows one of two sprites on its target image (its button's own image when
// none is set). A click toggles it as a user action. Needs a button on its object (logged when
// missing, and then clicks do nothing).
class ToggleButton : public engine::Component {
public:
    ToggleButton() = default;
    // Defined where the referenced types are complete (clones copy the references).
    ToggleButton(const ToggleButton& other);

    // (new state, changed by the user); raised by `Toggle`, also when the state did not change.
    engine::Delegate<void(bool, bool)> OnToggle;

    bool IsOn() const { return _isOn; }
    // `SetOn` or `SetOff`; raises nothing.
    void SetIsOn(bool value);
    void SetOn();
    void SetOff();
    void Toggle(bool value, bool isUserToggled);
    void SetInteractable(bool value);

    // Layout.
    void SetSprites(std::shared_ptr<engine::Sprite> on, std::shared_ptr<engine::Sprite> off);
    void SetTargetImage(engine::Image* image) { _targetImage = image; }

    void WhenCreated() override;

private:
    void Clicked();
    engine::Image* Target() const;

    std::shared_ptr<engine::Sprite> _onSprite;
    std::shared_ptr<engine::Sprite> _offSprite;
    engine::Ref<engine::Image> _targetImage;
    bool _isOn = false;
    engine::Ref<engine::Button> _button;
};

}  // namespace core
