#pragma once
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace core {

// The entry panel of a promotion code: what is typed appears upper-cased at once, and the code can
// be submitted only at its full length (the input's character limit, counted in characters, not
// bytes). Each show clears it: empty input, submit disabled, no check mark, idle colour, no status.
class CodeRedemptionUI : public TweenFadeUI {
public:
    static constexpr const char* TemplateName = "CodeRedemptionUI";
    // The code length of the built layout.
    static constexpr int DefaultCodeLength = 6;
    // Registers the builder of the laid-out panel under `TemplateName` in the current engine.
    static void RegisterTemplate();

    CodeRedemptionUI() = default;
    // Defined where the referenced types are complete (clones copy the references).
    CodeRedemptionUI(const CodeRedemptionUI& other);

    // Laid out with the panel.
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Image> _inputFieldImage;
    engine::Ref<engine::Image> _imageInputFieldCheckMark;
    engine::Ref<engine::Button> _buttonSubmit;
    engine::Ref<engine::Button> _buttonClose;
    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textPromoCode;
    engine::Ref<engine::Text> _textStatus;
    engine::Ref<engine::Text> _textSubmitButton;
    engine::Ref<engine::Text> _textEnterCodePlaceholder;
    engine::Ref<engine::SceneObject> _statusContainer;
    engine::Color _colorInputFieldIdle = engine::Color::White();
    engine::Color _colorInputFieldValid{0.55f, 0.9f, 0.55f, 1};
    engine::Color _colorInputFieldInvalid{1, 0.55f, 0.55f, 1};

    // The code as shown (upper case).
    engine::Delegate<void(const std::string& code)> OnClickSubmit;
    engine::Delegate<void()> OnClickClose;

    // Fade set-up; the two buttons and the input's changes are subscribed; the device keyboard
    // hides its own input line.
    void Setup() override;
    // Fade clean-up; every click listener of both buttons and this panel's input handler removed.
    void Cleanup() override;
    void ShowTween(Callback callback = {}) override;
    void HideTween(Callback callback = {}) override;

    void SetMessage(const std::string& title, const std::string& promoCode, const std::string& submit,
                    const std::string& enterCode);
    void Clear();
    // Shows the status line with `message` and turns the input's background to the invalid colour.
    void ShowStatusMessage(const std::string& message);
    void HideStatusMessage();
    void EnableSubmitButton();
    void DisableSubmitButton();
    void EnableInputFieldCheckMark();
    void DisableInputFieldCheckMark();
    void SetInputFieldColor(const engine::Color& color);
    // The input's text becomes `text` upper-cased (ASCII letters only, the same on every device);
    // nothing is set, and no change raised, when it already reads so.
    void ValidateCodeInput(const std::string& text);
    // At the full code length: submit enabled, check mark shown, valid colour; otherwise disabled,
    // hidden, idle. A field without a limit never counts as complete.
    void UpdateCodeCharacterLimit();

    void DoUpdateInputField(const std::string& text);
    void DoClickSubmit();
    void DoClickClose();

    // The input's current text; "" without an input.
    std::string Code() const;
};

}  // namespace core
