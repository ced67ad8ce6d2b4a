#pragma once
#include <memory>
#include <string>
#include <vector>

#include "avatar/creator/AvatarSelectorUI.h"
#include "engine/core/Routine.h"

namespace engine {
class ScrollRect;
class Texture2D;
}  // namespace engine

namespace avatar {

class AvatarColorTileUI;
class AvatarRotator;
class AvatarSubSelectorUI;
class ICategoryCollection;
class IAvatarPart;

// The strip of one category's parts the player may use, the worn part first, with thumbnails
// rendered on demand; a click puts the part on the offscreen avatar and opens its sub-part strip.
class AvatarPartSelectorUI : public AvatarSelectorUI {
public:
    engine::Ref<AvatarSubSelectorUI> _avatarSubSelectorUI;
    engine::Ref<AvatarRotator> _avatarRotator;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::Button> _buttonClose;

    engine::Delegate<void(const std::string&, bool)> _onClickColor;
    engine::Delegate<void()> _onSliderEndDrag;
    engine::Delegate<void(bool)> _onClose;

    void Setup() override;
    void Cleanup() override;
    void SetupTiles();
    void SetupSubSelectorUI();
    void SetupCloseButton();

    void LoadParts(const std::string& categoryId, bool refreshSelection, engine::Delegate<void()> onComplete = {});
    // Removes, in place and in order, the parts the player may not use; returns the same list.
    std::vector<IAvatarPart*>& ExcludeLockedParts(std::vector<IAvatarPart*>& parts) const;
    bool WasRedeemed(IAvatarPart* part) const;
    bool WasChallengeCompleted(IAvatarPart*) const { return false; }
    bool IsInSeason(IAvatarPart*) const { return true; }
    AvatarSelectorTileUI* AddPartsSelectorTile(IAvatarPart* part, std::shared_ptr<engine::Texture2D> texture);

    void RequestFreshThumbnails();
    // The thumbnail goes to the tile named like it, and is taken from the wardrobe then; without
    // such a tile it is left to the wardrobe, which destroys it.
    void RefreshPartsThumbnail(const std::shared_ptr<engine::Texture2D>& texture);
    void RefreshPartsThumbnails(const std::vector<std::shared_ptr<engine::Texture2D>>& textures);

    void DoClickTile(const std::string& id, AvatarSelectorTileUI* tile) override;
    void LoadSubSelector(IAvatarPart* part, engine::Delegate<void()> onComplete = {});
    void ClosePartSelector(bool isClick);
    void ScrollToPart(IAvatarPart* part);
    void DoClickClose() { ClosePartSelector(true); }
    void DoClickColor(const std::string& id, AvatarColorTileUI* tile, bool isClick);
    void DoSliderEndDrag();
    void ResetAvatarOrientation();
    void SelectLastTile();
    void UnSelectLastTile();
    void ShowAvatarSubSelector();
    void HideAvatarSubSelectorUI();
    void ClearSubSelectorTiles();
    void ClearPartSelectorTiles();

    float NormalizedHorizontalScroll() const;
    const std::vector<IAvatarPart*>& Parts() const { return _parts; }
    const std::vector<engine::Ref<AvatarSelectorTileUI>>& Tiles() const { return _tiles; }
    AvatarSelectorTileUI* LastSelectedTile() const { return _lastSelectedTile.Get(); }
    ICategoryCollection* Category() const { return _category; }
    AvatarSubSelectorUI* SubSelector() const { return _avatarSubSelectorUI.Get(); }

protected:
    bool _activeShow() const override { return true; }
    bool _activeHide() const override { return true; }

private:
    engine::Routine ScrollRoutine(float start, float dest);

    std::vector<IAvatarPart*> _parts;
    std::vector<engine::Ref<AvatarSelectorTileUI>> _tiles;
    engine::Ref<AvatarSelectorTileUI> _lastSelectedTile;
    ICategoryCollection* _category = nullptr;
    std::string _wardrobeCameraId;
    engine::RoutineHandle _scrollRoutine;
};

}  // namespace avatar
