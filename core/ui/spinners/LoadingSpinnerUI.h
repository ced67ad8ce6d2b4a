#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace host {
class LocString;
}

namespace core {

class MultiFrameImage;

// A fading spinner: a frame-by-frame animation with a line of text under it. The text changes
// every 6 s of game time, going through the texts of the showing in a random order; in each cycle
// it fades in over 0.5 s, holds 5 s, fades out over 0.5 s, and slides from x +50 to -50.
class LoadingSpinnerUI : public TweenFadeUI {
public:
    using Texts = std::vector<std::shared_ptr<host::LocString>>;

    static constexpr const char* TemplateName = "LoadingSpinnerUI";
    // Registers the builder of the laid-out spinner under `TemplateName` in the current engine.
    static void RegisterTemplate();
    // Lays a spinner out on `root` (a rect-transform object): its animation, its text and itself.
    static LoadingSpinnerUI* Build(engine::SceneObject& root);

    LoadingSpinnerUI() = default;
    // Defined where the referenced types are complete (clones copy the references).
    LoadingSpinnerUI(const LoadingSpinnerUI& other);

    // Laid out with the spinner.
    engine::Ref<MultiFrameImage> _image;
    engine::Ref<engine::Text> _text;

    // Panel set-up, the three default texts, the animation's set-up. Does not hide.
    void Setup() override;
    void Cleanup() override;
    void WhenDestroyed() override;

    // Starts with the default texts, then fades in.
    void ShowTween(Callback callback = {}) override;
    // Starts with the given texts (an empty list means the defaults), then fades in.
    void ShowWithCustomStrings(const Texts& texts);
    // Reshuffles the texts, starts the animation and the 6 s text cycle from now; without text
    // the label is switched off.
    void ShowSpinner(bool withText);
    // Stops the text cycle and the animation, then the fade panel's hide.
    void Hide() override;
    // A spinner never takes input.
    void SetInteractable(bool value) override;

    // The texts of this showing, in their shuffled order (empty before the first showing).
    const Texts& PossibleStrings() const;
    bool IsUpdating() const { return _isUpdating.on; }

protected:
    void HideTweenDone(Callback callback) override;

private:
    static constexpr float _textFadeDuration = 0.5f;
    static constexpr float _textHoldDuration = 5.0f;
    static constexpr float _textTotalDuration = 6.0f;
    static constexpr float _textFadeInPointPhase = 0.5f / 6.0f;
    static constexpr float _textFadeOutPointPhase = 5.5f / 6.0f;
    static constexpr float _textTranslateX = -100;

    void ShuffleStrings();
    void StartUpdating();
    void StopUpdating();
    void UpdateSpinner();

    // Whether `UpdateSpinner` is registered with the update dispatcher; a copy is not.
    struct Registration {
        bool on = false;
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) { return *this; }
    };

    Registration _isUpdating;
    float _showStartTime = 0;
    float _lastPhase = 0;
    std::optional<Texts> _possibleStrings;
    std::optional<Texts> _customStrings;
    std::shared_ptr<host::LocString> _strOption0;
    std::shared_ptr<host::LocString> _strOption1;
    std::shared_ptr<host::LocString> _strOption2;
};

}  // namespace core
