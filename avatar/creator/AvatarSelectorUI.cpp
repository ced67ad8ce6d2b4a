/*
 * Gives a strip its arrow buttons and the making and destroying of its tiles.
 * InstantiateSelectorTile builds on InstantiateTile and returns a tile that is set up but still
 * has no content or click listener. DestroyTiles is the matching end for tiles kept in a list.
 * Clicks leave through OnClick, which carries only the id.
 */
#include "avatar/creator/AvatarSelectorUI.h"

#include "avatar/creator/AvatarSelectorTileUI.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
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
    if (engine::Button* left = _buttonLeft.Get())
        engine::AddOnce(left->onClick, engine::Bind(this, &AvatarSelectorUI::DoClickLeft));
    if (engine::Button* right = _buttonRight.Get())
        engine::AddOnce(right->onClick, engine::Bind(this, &AvatarSelectorUI::DoClickRight));
}

void AvatarSelectorUI::CleanupButtons() {
    if (engine::Button* left = _buttonLeft.Get()) left->onClick = {};
    if (engine::Button* right = _buttonRight.Get()) right->onClick = {};
    // Forgetting the arrows means a later Setup attaches no listeners until both references are
    // assigned again.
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

AvatarSelectorTileUI* AvatarSelectorUI::InstantiateSelectorTile() const {
    engine::SceneObject* object = InstantiateTile(_templateTile);
    AvatarSelectorTileUI* tile = object ? object->GetComponent<AvatarSelectorTileUI>() : nullptr;
    if (!tile) {
        // The instance already sits under the content, so one without the tile component is
        // destroyed rather than left in the strip.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    tile->Setup();
    return tile;
}

void AvatarSelectorUI::DestroyTiles(std::vector<engine::Ref<AvatarSelectorTileUI>>& tiles) {
    // Taken out first: a tile's clean-up may reach back into its strip.
    auto taken = std::move(tiles);
    // A moved-from vector has no guaranteed contents, so the clear makes sure the caller's list is
    // empty before any tile is cleaned up.
    tiles.clear();
    for (const auto& ref : taken)
        if (AvatarSelectorTileUI* tile = ref.Get()) {
            // The tile's own Cleanup resets the button's listener but not this delegate, so it is
            // dropped here, before clean-up can raise it.
            tile->_onClick = {};
            tile->Cleanup();
            engine::Destroy(tile->GetSceneObject());
        }
}

}  // namespace avatar
