#pragma once
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace core {

// The app's shared two-button message box (owned by the prompt manager): a message with a yes
// and a no button. As with the one-button box, owners fill it, assign `OnYes` / `OnNo`, fade it
// in and hide it themselves; a press only raises the callback.
class MessageBoxYesNoUI : public TweenFadeUI {
public:
    struct Parameters {
        Parameters();
        float fontSize;  // the layout's font size of this box's message, once set up; else 0
        std::string message;
        bool flagBackgroundVisible = true;
        std::string yesText;
        std::string noText;
    };

    MessageBoxYesNoUI() = default;
    MessageBoxYesNoUI(const MessageBoxYesNoUI& other);

    // The message font size found in this box's layout by the last set-up (per engine; 0 before).
    static float DefaultFontSize();

    // Builds the box's layout under `parent`.
    static MessageBoxYesNoUI* Create(engine::Transform* parent);

    void Setup() override;
    void Cleanup() override;

    void SetParameters(const Parameters& parameters);
    void SetFontSize(float size);
    void SetMessageText(const std::string& text);
    void SetBackgroundVisible(bool visible);
    void SetYesText(const std::string& text);
    void SetNoText(const std::string& text);

    engine::Delegate<void()> OnYes;
    engine::Delegate<void()> OnNo;

private:
    void DoClickedButtonYes();
    void DoClickedButtonNo();

    engine::Ref<engine::Image> _imageBackground;
    engine::Ref<engine::Image> _imageBorder;  // optional
    engine::Ref<engine::Text> _textMessage;
    engine::Ref<engine::Button> _buttonYes;
    engine::Ref<engine::Text> _textYes;
    engine::Ref<engine::Button> _buttonNo;
    engine::Ref<engine::Text> _textNo;
};

}  // namespace core
