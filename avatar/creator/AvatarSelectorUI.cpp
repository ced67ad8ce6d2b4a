#include "avatar/creator/AvatarSelectorUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace avatar {

void AvatarSelectorUI::Setup() {
    core::SceneUI::Setup();
    SetupButtons();
    Hide();
}

void AvatarSelectorUI::Cleanup() {
    core::SceneUI::Cleanup();
    CleanupButtons();
    _avatarCollection = nullptr;
}

void AvatarSelectorUI::SetupButtons() {
    if (engine::Button* left = _buttonLeft.Get()) left->onClick += engine::Bind(this, &AvatarSelectorUI::DoClickLeft);
    if (engine::Button* right = _buttonRight.Get())
        right->onClick += engine::Bind(this, &AvatarSelectorUI::DoClickRight);
}

void AvatarSelectorUI::CleanupButtons() {
    if (engine::Button* left = _buttonLeft.Get()) left->onClick = {};
    if (engine::Button* right = _buttonRight.Get()) right->onClick = {};
    _buttonLeft = nullptr;
    _buttonRight = nullptr;
}

void AvatarSelectorUI::DoClickTile(const std::string& id, AvatarSelectorTileUI*) {
    if (OnClick) OnClick(id);
}

engine::SceneObject* AvatarSelectorUI::InstantiateTile(const std::string& templateKey) const {
    engine::RectTransform* content = _rectContent.Get();
    if (templateKey.empty() || !content) {
        engine::Debug::LogError("The strip " + (GetSceneObject() ? GetSceneObject()->Name() : std::string()) +
                                " has no tile template or content.");
        return nullptr;
    }
    return engine::InstantiateTemplate(templateKey, content);
}

}  // namespace avatar
