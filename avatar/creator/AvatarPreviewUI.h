#pragma once
#include <memory>

#include "avatar/creator/AvatarMessageBoxUI.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "core/ui/scenes/SceneUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "host/localization/LocString.h"

namespace avatar {

// The preview between the creator and the record screen: the finished avatar through the
// "Preview" camera, and the question whether to animate it now (share) or later.
class AvatarPreviewUI : public core::SceneUI {
public:
    engine::Ref<AvatarWardrobe> _avatarWardrobe;
    engine::Ref<AvatarMessageBoxUI> _avatarMessageBoxUI;
    engine::Ref<engine::Button> _buttonDone;
    engine::Ref<engine::Button> _buttonBack;

    engine::Delegate<void()> OnClickShare;
    engine::Delegate<void()> OnClickSkipShare;
    engine::Delegate<void()> OnClickBack;
    engine::Delegate<void()> OnClickDone;

    // Made at set-up from their keys when the scene does not set them.
    std::shared_ptr<host::LocString> _textSharePromptMessage;
    std::shared_ptr<host::LocString> _textSharePromptConfirm;
    std::shared_ptr<host::LocString> _textSharePromptCancel;

    void Setup() override;
    void Cleanup() override;
    // Then the live camera moves to "Preview".
    void Show() override;
    // Then the live camera moves to "Body".
    void Hide() override;

    void DoClickBack();
    // The device back button: closes the question when it shows, else goes back.
    void GoBack();

private:
    void DoClickDone();
    void DoShareNow();
    void DoSkipShare();
    void ClearBoxCallbacks();
};

}  // namespace avatar
