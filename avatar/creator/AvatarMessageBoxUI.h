#pragma once
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace avatar {

// The avatar scene's question box: a message with up to two buttons. A button runs its callback
// (assigned by the panel that opens the box) and fades the box out.
class AvatarMessageBoxUI : public core::TweenFadeUI {
public:
    engine::Ref<engine::Text> _textMessage;
    engine::Ref<engine::Button> _buttonConfirm;
    engine::Ref<engine::Text> _textConfirm;
    engine::Ref<engine::Button> _buttonCancel;
    engine::Ref<engine::Text> _textCancel;

    engine::Delegate<void()> OnClickConfirm;
    engine::Delegate<void()> OnClickCancel;

    void Setup() override;
    void Cleanup() override;
    // An empty button text hides that button.
    void SetMessage(const std::string& message, const std::string& confirm, const std::string& cancel);
    void DoClickConfirm();
    void DoClickCancel();
};

}  // namespace avatar
