/*
 * Ties the question box's buttons to its two callbacks between Setup and Cleanup. The opener fills
 * in the texts with SetMessage and assigns the callbacks; a click then runs the matching one, if
 * set, and starts the fade.
 */
#include "avatar/creator/AvatarMessageBoxUI.h"

#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"

namespace avatar {

void AvatarMessageBoxUI::Setup() {
    core::TweenUI::Setup();
    Hide();
    if (engine::Button* b = _buttonConfirm.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarMessageBoxUI::DoClickConfirm));
    if (engine::Button* b = _buttonCancel.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarMessageBoxUI::DoClickCancel));
}

void AvatarMessageBoxUI::Cleanup() {
    core::TweenUI::Cleanup();
    // Drops every listener on the button, including those added by others.
    if (engine::Button* b = _buttonConfirm.Get()) b->onClick = {};
    if (engine::Button* b = _buttonCancel.Get()) b->onClick = {};
}

void AvatarMessageBoxUI::SetMessage(const std::string& message, const std::string& confirm,
                                    const std::string& cancel) {
    if (engine::Text* t = _textMessage.Get()) t->SetText(message);
    if (engine::Text* t = _textConfirm.Get()) t->SetText(confirm);
    if (engine::Text* t = _textCancel.Get()) t->SetText(cancel);
    if (engine::Button* b = _buttonConfirm.Get()) b->GetSceneObject()->SetActive(!confirm.empty());
    if (engine::Button* b = _buttonCancel.Get()) b->GetSceneObject()->SetActive(!cancel.empty());
}

void AvatarMessageBoxUI::DoClickConfirm() {
    // Runs before the fade starts, so a callback must not reopen this same box within the call:
    // the HideTween below would fade the new question out.
    if (OnClickConfirm) OnClickConfirm();
    HideTween();
}

void AvatarMessageBoxUI::DoClickCancel() {
    if (OnClickCancel) OnClickCancel();
    HideTween();
}

void AvatarMessageBoxUI::HideSilently() { HideTween(); }

void AvatarMessageBoxUI::OnPointerClick(engine::PointerEventData&) { HideSilently(); }

}  // namespace avatar
