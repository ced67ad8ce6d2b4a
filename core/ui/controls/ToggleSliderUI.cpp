/*
 * Keeps one on/off state in step across a slider, a handle button, a background colour and a pair
 * of texts or images. Slider changes and handle clicks both go through `Toggle` to `On` or `Off`,
 * which drop a request for the state already held, and then to `Apply`, which updates the visuals,
 * plays the sound and raises the event. `SetParts` has to come before `Setup`, which subscribes to
 * the handle button stored there.
 */
#include "core/ui/controls/ToggleSliderUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace core {

ToggleSliderUI::ToggleSliderUI(const ToggleSliderUI& other) = default;

namespace {
void SetShown(engine::Component* c, bool shown) {
    if (c && c->GetSceneObject()) c->GetSceneObject()->SetActive(shown);
}
}  // namespace

void ToggleSliderUI::SetParts(engine::Image* background, engine::Text* onText, engine::Text* offText,
                              engine::Image* onImage, engine::Image* offImage, engine::Button* buttonHandle) {
    _backgroundImage = background;
    _onText = onText;
    _offText = offText;
    _onImage = onImage;
    _offImage = offImage;
    _buttonHandle = buttonHandle;
}

void ToggleSliderUI::Setup() {
    TweenFadeUI::Setup();
    _audioSource = GetComponent<engine::AudioSource>();
    _slider = GetComponent<engine::Slider>();
    if (!_audioSource) engine::Debug::LogError("ToggleSliderUI: \"" + Name() + "\" has no audio source");
    // Adding once keeps a repeated `Setup` from handling each change twice.
    if (engine::Slider* slider = _slider.Get())
        engine::AddOnce(slider->onValueChanged, engine::Bind(this, &ToggleSliderUI::SliderChanged));
    else
        engine::Debug::LogError("ToggleSliderUI: \"" + Name() + "\" has no slider");
    if (engine::Button* button = _buttonHandle.Get())
        engine::AddOnce(button->onClick, engine::Bind(this, &ToggleSliderUI::SwitchState));
    else
        engine::Debug::LogError("ToggleSliderUI: \"" + Name() + "\" has no handle button");
}

// Undoes the subscriptions while the slider reference is still set; clearing it first would leave
// the handler attached. The handle button reference is kept, so a later `Setup` can subscribe
// again.
void ToggleSliderUI::Cleanup() {
    TweenFadeUI::Cleanup();
    if (engine::Slider* slider = _slider.Get())
        slider->onValueChanged -= engine::Bind(this, &ToggleSliderUI::SliderChanged);
    if (engine::Button* button = _buttonHandle.Get())
        button->onClick -= engine::Bind(this, &ToggleSliderUI::SwitchState);
    _slider = nullptr;
    _audioSource = nullptr;
    if (engine::Image* image = _onImage.Get()) image->SetSprite(nullptr);
    if (engine::Image* image = _offImage.Get()) image->SetSprite(nullptr);
}

// Selects the text pair, but which objects are shown changes only at the next `Apply`.
void ToggleSliderUI::SetTexts(const std::string& on, const std::string& off) {
    if (engine::Text* t = _onText.Get()) t->SetText(on);
    if (engine::Text* t = _offText.Get()) t->SetText(off);
    _visualType = VisualType::Text;
}

void ToggleSliderUI::SetImages(std::shared_ptr<engine::Sprite> on, std::shared_ptr<engine::Sprite> off) {
    if (engine::Image* image = _onImage.Get()) image->SetSprite(std::move(on));
    if (engine::Image* image = _offImage.Get()) image->SetSprite(std::move(off));
    _visualType = VisualType::Image;
}

void ToggleSliderUI::SetColors(const engine::Color& on, const engine::Color& off) {
    _onColor = on;
    _offColor = off;
    // Recolours at once for the current state, without a toggle, sound or event.
    if (engine::Image* background = _backgroundImage.Get())
        background->SetColor(_isOn ? _onColor : _offColor);
}

// The halfway point counts as on: 0.7 while off switches on, and `Apply` then moves the slider to
// 1.
void ToggleSliderUI::SliderChanged(float value) {
    Toggle(value >= 0.5f, true);
}

void ToggleSliderUI::SwitchState() {
    Toggle(!_isOn, true);
}

void ToggleSliderUI::Toggle(bool state, bool userToggled) {
    if (state)
        On(userToggled);
    else
        Off(userToggled);
}

void ToggleSliderUI::On(bool userToggled) {
    // Without this check, repeating the same state would replay the sound and raise the event
    // again.
    if (_isOn) return;
    Apply(true, userToggled);
}

void ToggleSliderUI::Off(bool userToggled) {
    if (!_isOn) return;
    Apply(false, userToggled);
}

void ToggleSliderUI::Apply(bool on, bool userToggled) {
    _isOn = on;
    // Set without notifying, because a normal change would come back through `SliderChanged` as a
    // user action.
    if (engine::Slider* slider = _slider.Get()) slider->SetValueWithoutNotify(on ? 1.0f : 0.0f);
    if (engine::Image* background = _backgroundImage.Get()) background->SetColor(on ? _onColor : _offColor);
    engine::SceneObject* object = GetSceneObject();
    // The sound plays only while the object is active in the hierarchy, so setting the state of a
    // hidden control is silent.
    if (engine::AudioSource* sound = _audioSource.Get(); sound && object && object->ActiveInHierarchy())
        sound->Play();
    bool images = _visualType == VisualType::Image;
    // Exactly one of the four conditions holds: with images in use and the state off, only the off
    // image is shown.
    SetShown(_onText.Get(), !images && on);
    SetShown(_offText.Get(), !images && !on);
    SetShown(_onImage.Get(), images && on);
    SetShown(_offImage.Get(), images && !on);
    // Raised last, so a handler finds the state, slider and visuals already updated.
    if (OnToggle) OnToggle(on, userToggled);
}

}  // namespace core
