#pragma once
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace core {

// The app's shared one-button message box (owned by the prompt manager): a message, a continue
// button with a dimming curtain behind the box, a close target around the box (a press counts as
// a tap outside it) and an optional automatic dismissal after a time of game time. Owners fill it
// with a `Parameters` record, assign the callbacks, fade it in and hide it from their callbacks:
// the box never hides itself on a press.
class MessageBoxUI : public TweenFadeUI {
public:
    // One use of the box; a fresh record resets every setting (the callbacks are not part of it).
    struct Parameters {
        Parameters();
        float fontSize;  // the layout's font size of the message, once a box was set up; else 0
        std::string message;
        std::string buttonText;  // "BUTTON_GOTIT" in the current language, "got it!" without one
        bool flagBackgroundVisible = true;
        bool flagContinueButtonVisible = true;
        float TimeToAutoDismiss = -1;  // seconds of game time; <= 0: never
    };

    MessageBoxUI() = default;
    MessageBoxUI(const MessageBoxUI& other);

    // The message font size found in the layout by the last set-up (per engine; 0 before).
    static float DefaultFontSize();

    // Builds the box's layout under `parent` (hidden until set up and shown).
    static MessageBoxUI* Create(engine::Transform* parent);

    // Fade set-up, reads the layout's font size, subscribes the two buttons.
    void Setup() override;
    // Fade clean-up, then every click listener of both buttons is removed.
    void Cleanup() override;
    // Shown at once; with a dismissal time above 0 a fresh wait starts, then `HideTween`.
    void Show() override;
    // Hidden at once; a pending dismissal is cancelled.
    void Hide() override;

    void SetParameters(const Parameters& parameters);
    // The app's standard failure box: `message` over the background, no continue button, closed
    // with its tween by a tap outside; shown with its tween.
    void ShowClosedByTapOutside(const std::string& message);
    // The message's font size and its largest auto-size.
    void SetFontSize(float size);
    void SetMessageText(const std::string& text);
    void SetButtonText(const std::string& text);
    // The box's background and border.
    void SetBackgroundVisible(bool visible);
    // The continue button and the curtain together.
    void SetContinueButtonVisible(bool visible);
    void SetTimeToAutoDismiss(float seconds) { _timeToDismiss = seconds; }
    float TimeToAutoDismiss() const { return _timeToDismiss; }

    engine::Delegate<void()> OnContinue;
    engine::Delegate<void()> OnTappedOutside;

private:
    void DoClickedButtonContinue();
    void DoClickedButtonClose();
    engine::Routine AutoDismiss(float seconds);

    engine::Ref<engine::Image> _imageCurtain;
    engine::Ref<engine::Image> _imageBackground;
    engine::Ref<engine::Image> _imageBorder;  // optional
    engine::Ref<engine::Text> _textMessage;
    engine::Ref<engine::Text> _textButton;
    engine::Ref<engine::Button> _buttonContinue;
    engine::Ref<engine::Button> _buttonClose;
    float _timeToDismiss = 0;
};

}  // namespace core
