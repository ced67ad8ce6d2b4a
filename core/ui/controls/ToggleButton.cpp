/*
 * Keeps an on/off state and shows it as a sprite. Clicks and `Toggle` calls set the state and then
 * raise the event, while the plain setters change state and sprite silently.
 */
#include "core/ui/controls/ToggleButton.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace core {

ToggleButton::ToggleButton(const ToggleButton& other) = default;

void ToggleButton::WhenCreated() {
    _button = GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->onClick += engine::Bind(this, &ToggleButton::Clicked);
    else
        engine::Debug::LogError("ToggleButton: \"" + Name() + "\" has no button");
}

// Only stores the sprites; the image picks them up at the next `SetOn` or `SetOff`.
void ToggleButton::SetSprites(std::shared_ptr<engine::Sprite> on, std::shared_ptr<engine::Sprite> off) {
    _onSprite = std::move(on);
    _offSprite = std::move(off);
}

// The explicit target wins; otherwise the image on the button's object is used, and null means the
// state changes with nothing drawn.
engine::Image* ToggleButton::Target() const {
    if (engine::Image* image = _targetImage.Get()) return image;
    engine::Button* button = _button.Get();
    return button ? button->GetComponent<engine::Image>() : nullptr;
}

void ToggleButton::Clicked() {
    Toggle(!_isOn, true);
}

void ToggleButton::SetIsOn(bool value) {
    if (value)
        SetOn();
    else
        SetOff();
}

void ToggleButton::SetOn() {
    _isOn = true;
    if (engine::Image* image = Target()) image->SetSprite(_onSprite);
}

void ToggleButton::SetOff() {
    _isOn = false;
    if (engine::Image* image = Target()) image->SetSprite(_offSprite);
}

void ToggleButton::Toggle(bool value, bool isUserToggled) {
    // Set before the event, so a handler that reads `IsOn` sees the new state.
    SetIsOn(value);
    if (OnToggle) OnToggle(value, isUserToggled);
}

void ToggleButton::SetInteractable(bool value) {
    if (engine::Button* button = _button.Get()) button->SetInteractable(value);
}

}  // namespace core
