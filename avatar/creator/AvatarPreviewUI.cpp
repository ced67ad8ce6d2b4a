/*
 * Runs the avatar preview and the question that follows its done button. Setup connects the
 * buttons, sets up the message box and fills in missing texts; Show and Hide switch the wardrobe's
 * camera. Done opens the box with two callbacks bound to this screen, and the answer is passed on
 * as OnClickShare or OnClickSkipShare. The screen itself does not navigate: its owner acts on the
 * delegates.
 */
#include "avatar/creator/AvatarPreviewUI.h"

#include "engine/core/DelegateAddOnce.h"

namespace avatar {

void AvatarPreviewUI::Setup() {
    core::SceneUI::Setup();
    if (engine::Button* b = _buttonDone.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarPreviewUI::DoClickDone));
    if (engine::Button* b = _buttonBack.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarPreviewUI::DoClickBack));
    // The question box is this screen's own: without its set-up its buttons would answer nothing.
    if (AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get()) box->Setup();
    if (!_textSharePromptMessage)
        _textSharePromptMessage =
            std::make_shared<host::LocString>("CORE_AVATAR_NEXT_PROMPT_MESSAGE", "ready to animate your avatar?");
    if (!_textSharePromptConfirm)
        _textSharePromptConfirm = std::make_shared<host::LocString>("CORE_AVATAR_SHARE_PROMPT_CONFIRM", "yes!");
    if (!_textSharePromptCancel)
        _textSharePromptCancel = std::make_shared<host::LocString>("CORE_AVATAR_SHARE_PROMPT_CANCEL", "maybe later");
}

void AvatarPreviewUI::Cleanup() {
    core::SceneUI::Cleanup();
    // Assigning an empty delegate drops all listeners of the button, including those added from
    // elsewhere, unlike a removal by owner.
    if (engine::Button* b = _buttonDone.Get()) b->onClick = {};
    if (engine::Button* b = _buttonBack.Get()) b->onClick = {};
    if (AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get()) {
        box->Cleanup();
        // The box may outlive this clean-up, so it must not keep callbacks bound to this screen.
        ClearBoxCallbacks();
    }
}

void AvatarPreviewUI::Show() {
    core::SceneUI::Show();
    if (AvatarWardrobe* wardrobe = _avatarWardrobe.Get()) wardrobe->ShowAvatarCamera("Preview");
}

void AvatarPreviewUI::Hide() {
    core::SceneUI::Hide();
    if (AvatarWardrobe* wardrobe = _avatarWardrobe.Get()) wardrobe->ShowAvatarCamera("Body");
}

void AvatarPreviewUI::DoClickBack() {
    if (OnClickBack) OnClickBack();
}

// While the box is visible, back is used up by closing it and the screen stays; neither share
// delegate is called. The next back, with the box gone, reaches OnClickBack.
void AvatarPreviewUI::GoBack() {
    AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get();
    if (box && box->IsVisible()) {
        box->HideTween();
        return;
    }
    if (OnClickBack) OnClickBack();
}

void AvatarPreviewUI::DoClickDone() {
    if (AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get()) {
        // Bound anew at each opening, because answering clears both callbacks.
        box->OnClickConfirm = engine::Bind(this, &AvatarPreviewUI::DoShareNow);
        box->OnClickCancel = engine::Bind(this, &AvatarPreviewUI::DoSkipShare);
        box->SetMessage(_textSharePromptMessage ? _textSharePromptMessage->ToString() : std::string(),
                        _textSharePromptConfirm ? _textSharePromptConfirm->ToString() : std::string(),
                        _textSharePromptCancel ? _textSharePromptCancel->ToString() : std::string());
        box->ShowTween();
    }
    // Told as soon as the question is opened, not when it is answered, and also when there is no
    // box.
    if (OnClickDone) OnClickDone();
}

void AvatarPreviewUI::ClearBoxCallbacks() {
    if (AvatarMessageBoxUI* box = _avatarMessageBoxUI.Get()) {
        box->OnClickConfirm = {};
        box->OnClickCancel = {};
    }
}

// Both callbacks go before the listener is told, so one opening of the question cannot report both
// share and skip.
void AvatarPreviewUI::DoShareNow() {
    ClearBoxCallbacks();
    if (OnClickShare) OnClickShare();
}

void AvatarPreviewUI::DoSkipShare() {
    ClearBoxCallbacks();
    if (OnClickSkipShare) OnClickSkipShare();
}

}  // namespace avatar
