/*
 * Fills one tutorial bubble with text and forwards its button's click to whoever set
 * `OnClickConfirm`.
 */
#include "avatar/creator/AvatarTutorialMessageUI.h"

#include "engine/core/DelegateAddOnce.h"

namespace avatar {

void AvatarTutorialMessageUI::Setup() {
    core::TweenFadeUI::Setup();
    // Hidden after the base set-up, so a bubble stays unseen until its page is shown.
    Hide();
    // `AddOnce` keeps a repeated `Setup` from making one tap confirm twice; `Cleanup` removes the
    // same binding.
    if (engine::Button* b = _buttonConfirm.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarTutorialMessageUI::DoClickConfirm));
}

void AvatarTutorialMessageUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _buttonConfirm.Get()) b->onClick -= engine::Bind(this, &AvatarTutorialMessageUI::DoClickConfirm);
}

void AvatarTutorialMessageUI::SetMessage(const std::string& title, const std::string& subtitle,
                                         const std::string& confirm) {
    if (engine::Text* t = _textTitle.Get()) t->SetText(title);
    if (engine::Text* t = _textSubtitle.Get()) t->SetText(subtitle);
    if (engine::Text* t = _textConfirm.Get()) t->SetText(confirm);
}

void AvatarTutorialMessageUI::DoClickConfirm() {
    if (OnClickConfirm) OnClickConfirm();
}

}  // namespace avatar
