#pragma once
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace core {

// A sliding on/off switch panel: a slider on its own object (dragged past half way it switches),
// a handle button (a click flips it), a background painted in the state's colour, the state shown
// as one of two labels or one of two images, and a switch sound (an audio source on its own
// object). Set up and cleaned up by the panel that owns it; between them it listens to its slider
// and button. A missing slider, audio source or handle button is logged at `Setup` and skipped.
class ToggleSliderUI : public TweenFadeUI {
public:
    ToggleSliderUI() = default;
    // Defined where the referenced types are complete (clones copy the references).
    ToggleSliderUI(const ToggleSliderUI& other);

    enum class VisualType { Text = 0, Image = 1 };

    // (new state, changed by the user); raised on every switch.
    engine::Delegate<void(bool, bool)> OnToggle;

    void Setup() override;
    void Cleanup() override;

    void SetText() { _visualType = VisualType::Text; }
    void SetTexts(const std::string& on, const std::string& off);
    void SetImages(std::shared_ptr<engine::Sprite> on, std::shared_ptr<engine::Sprite> off);
    // Stores both colours and paints the background in the current state's colour.
    void SetColors(const engine::Color& on, const engine::Color& off);
    // Switches to `state` when it differs from the current one.
    void Toggle(bool state, bool userToggled);
    // Switches to the other state as a user action.
    void SwitchState();

    bool IsOn() const { return _isOn; }
    VisualType GetVisualType() const { return _visualType; }

    // Layout.
    void SetParts(engine::Image* background, engine::Text* onText, engine::Text* offText,
                  engine::Image* onImage, engine::Image* offImage, engine::Button* buttonHandle);
    void SetOn(bool isOn) { _isOn = isOn; }

private:
    void On(bool userToggled);
    void Off(bool userToggled);
    void Apply(bool on, bool userToggled);
    void SliderChanged(float value);

    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::Text> _onText;
    engine::Ref<engine::Text> _offText;
    engine::Color _onColor = engine::Color::White();
    engine::Color _offColor = engine::Color::White();
    engine::Ref<engine::Image> _onImage;
    engine::Ref<engine::Image> _offImage;
    engine::Ref<engine::Button> _buttonHandle;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::AudioSource> _audioSource;
    bool _isOn = false;
    VisualType _visualType = VisualType::Text;
};

}  // namespace core
