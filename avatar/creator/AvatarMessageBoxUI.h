#pragma once
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"

namespace avatar {

// The avatar scene's question box: a message with up to two buttons. A button runs its callback
// (assigned by the panel that opens the box) and fades the box out; a tap on the box anywhere
// else fades it out and runs neither.
class AvatarMessageBoxUI : public core::TweenFadeUI, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> _textMessage;
    engine::Ref<engine::Button> _buttonConfirm;
    engine::Ref<engine::Text> _textConfirm;
    engine::Ref<engine::Button> _buttonCancel;
    engine::Ref<engine::Text> _textCancel;

    // Assigned, not added to, by the panel that opens the box.
    engine::Delegate<void()> OnClickConfirm;
    engine::Delegate<void()> OnClickCancel;

    void Setup() override;
    void Cleanup() override;
    // An empty button text hides that button.
    void SetMessage(const std::string& message, const std::string& confirm, const std::string& cancel);
    void DoClickConfirm();
    void DoClickCancel();
    // Fades out without running either callback.
    void HideSilently();

    // A tap on the box's own area (the buttons take their own taps).
    virtual void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace avatar
