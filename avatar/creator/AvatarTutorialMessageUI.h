#pragma once
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace avatar {

// One bubble of an avatar tutorial: a title, a subtitle and a confirm button. It stays active while
// hidden and only fades.
class AvatarTutorialMessageUI : public core::TweenFadeUI {
public:
    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textSubtitle;
    engine::Ref<engine::Text> _textConfirm;
    engine::Ref<engine::Button> _buttonConfirm;

    engine::Delegate<void()> OnClickConfirm;

    void Setup() override;
    void Cleanup() override;
    void SetMessage(const std::string& title, const std::string& subtitle, const std::string& confirm);
    void DoClickConfirm();

protected:
    bool _activeHide() const override { return true; }
};

}  // namespace avatar
