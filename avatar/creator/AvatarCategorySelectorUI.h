#pragma once
#include <memory>
#include <string>
#include <vector>

#include "avatar/creator/AvatarSelectorUI.h"

namespace engine {
class Texture2D;
}

namespace avatar {

class ICategoryCollection;

// The strip of categories: the top level of eleven categories, and for a category with
// sub-categories a level of their tiles with a close button that climbs back up.
class AvatarCategorySelectorUI : public AvatarSelectorUI {
public:
    engine::Ref<engine::Button> _buttonClose;

    engine::Delegate<void(const std::string&)> OnClickComingSoon;
    engine::Delegate<void()> OnShowingAllCategories;

    void Setup() override;
    void Cleanup() override;
    void CleanupTiles();
    void CleanupCloseButton();

    void LoadCategories(engine::Delegate<void()> onComplete = {});
    void LoadCategory(const std::string& id, engine::Delegate<void()> onComplete = {});
    void AddCategorySelectorTile(ICategoryCollection* category);
    void AddComingSoonCategorySelectorTile(const std::string& id, std::shared_ptr<engine::Texture2D> texture,
                                           const std::string& text);
    void DoClickTile(const std::string& id, AvatarSelectorTileUI* tile) override;
    void DoClickComingSoonTile(const std::string& id, AvatarSelectorTileUI* tile);
    void DoCloseButtonClicked();
    // As a click on the shown tile of that category; nothing when no shown tile has its id.
    void EnterCategory(ICategoryCollection* category);
    void SelectLastTile();
    void UnSelectLastTile();
    void ClearTiles();

    bool IsShowingSubCategories() const { return _isShowingSubCategories; }
    const std::vector<engine::Ref<AvatarSelectorTileUI>>& Tiles() const { return _tiles; }
    AvatarSelectorTileUI* LastSelectedTile() const { return _lastSelectedTile.Get(); }
    const std::vector<std::string>& LoadedCategories() const { return _loadedCategories; }

protected:
    bool _activeShow() const override { return true; }
    bool _activeHide() const override { return true; }

private:
    std::vector<engine::Ref<AvatarSelectorTileUI>> _tiles;
    bool _hasTiles = false;
    engine::Ref<AvatarSelectorTileUI> _lastSelectedTile;
    // The path of entered levels, the one shown last.
    std::vector<std::string> _loadedCategories;
    bool _isShowingSubCategories = false;
};

}  // namespace avatar
