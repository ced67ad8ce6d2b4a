#pragma once
#include <memory>
#include <string>
#include <vector>

#include "avatar/creator/AvatarSelectorUI.h"

namespace engine {
class Texture2D;
}

namespace avatar {

class AvatarColorTileUI;
class AvatarMaterialPresets;
class AvatarPartSliderUI;
class IAvatarPart;
class IAvatarPartRange;

// The sub-part strip: colour swatches for a part's colour list, or one slider for its range. Its
// base tile template is the colour tile's; hiding it deactivates its object.
class AvatarSubSelectorUI : public AvatarSelectorUI {
public:
    std::string _templateSlider;

    engine::Delegate<void(const std::string&, AvatarColorTileUI*, bool)> _onClickColor;
    engine::Delegate<void()> _onSliderEndDrag;

    void Setup() override;
    void Cleanup() override;
    void CleanupTiles();

    void Load(IAvatarPart* part, const std::string& wardrobeCameraId, engine::Delegate<void()> onComplete = {});
    void LoadSlider(IAvatarPart* part);
    void LoadOptions(IAvatarPart* part);
    void LoadBlendShapeRange(IAvatarPartRange* range);
    void LoadMaterialRange(IAvatarPartRange* range);
    void LoadMaterialPresets(AvatarMaterialPresets* presets);
    AvatarColorTileUI* AddColorsTile(AvatarMaterialPresets* presets, int presetIndex);
    void DoClickTile(const std::string& id, AvatarColorTileUI* tile, bool isClick);
    void DoSliderEndDrag();
    // Destroys every child of the content (colour tiles and slider).
    void ClearSubSelector();

    bool WasRedeemed(IAvatarPart*) const { return false; }
    bool WasChallengeCompleted(IAvatarPart*) const { return false; }
    bool IsInSeason(IAvatarPart*) const { return false; }

    const std::vector<engine::Ref<engine::SceneObject>>& Tiles() const { return _tiles; }
    AvatarColorTileUI* LastSelectedTile() const { return _lastSelectedTile.Get(); }
    AvatarPartSliderUI* ActiveSlider() const { return _activeSlider.Get(); }
    // Whether the strip waits for the two range shots of its slider.
    bool IsWaitingForRangeShots() const { return _waitingForShots; }

private:
    AvatarPartSliderUI* MakeSlider(IAvatarPartRange* range);
    void DoRangeShotsReady(const std::vector<std::shared_ptr<engine::Texture2D>>& textures, bool refreshSelection);
    void StopWaitingForShots();

    std::vector<engine::Ref<engine::SceneObject>> _tiles;
    engine::Ref<AvatarColorTileUI> _lastSelectedTile;
    engine::Ref<AvatarPartSliderUI> _activeSlider;
    std::string _wardrobeCameraId;
    bool _waitingForShots = false;
    // The range whose two shots are awaited: shots of any other batch are not this slider's.
    std::string _awaitedRangeId;
};

}  // namespace avatar
