#pragma once
#include <string>
#include <vector>

#include "core/ui/scenes/SceneUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace avatar {

class AvatarCollection;
class AvatarSelectorTileUI;
class AvatarWardrobe;

class IAvatarSelectorUI {
public:
    virtual ~IAvatarSelectorUI() = default;
};

// The panel base of the creator's strips: the wardrobe, the content the tiles are made under, the
// tile template (a template key) and the catalogue; raises `OnClick` with a clicked tile's id.
class AvatarSelectorUI : public core::SceneUI, public IAvatarSelectorUI {
public:
    engine::Ref<AvatarWardrobe> _avatarWardrobe;
    engine::Ref<engine::RectTransform> _rectContent;
    engine::Ref<engine::Button> _buttonLeft;
    engine::Ref<engine::Button> _buttonRight;
    std::string _templateTile;

    engine::Delegate<void(const std::string&)> OnClick;

    // The panel set-up, the arrow listeners, then hidden.
    void Setup() override;
    // The panel clean-up, the arrow listeners removed and the arrows and catalogue forgotten.
    void Cleanup() override;
    void SetupButtons();
    void CleanupButtons();

    void SetAvatarCollection(AvatarCollection* collection) { _avatarCollection = collection; }
    AvatarCollection* GetAvatarCollection() const { return _avatarCollection; }
    AvatarWardrobe* Wardrobe() const { return _avatarWardrobe.Get(); }

    // Raises `OnClick` with the id.
    virtual void DoClickTile(const std::string& id, AvatarSelectorTileUI* tile);
    virtual void DoClickLeft() {}
    virtual void DoClickRight() {}

protected:
    // A new instance of the tile template under the content; null (logged) without a template.
    engine::SceneObject* InstantiateTile(const std::string& templateKey) const;
    // A set-up selector tile from `_templateTile`; null (nothing left behind) when the template
    // has no such tile.
    AvatarSelectorTileUI* InstantiateSelectorTile() const;
    // Drops each tile's click event, cleans it up and destroys its object; empties the list.
    static void DestroyTiles(std::vector<engine::Ref<AvatarSelectorTileUI>>& tiles);

    AvatarCollection* _avatarCollection = nullptr;
};

}  // namespace avatar
