/*
 * Declares a selector whose loading state lives in two counters, a subscription flag and two
 * callbacks, which are valid only together: a new load replaces them, and the end of the
 * subscription closes it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "avatar/creator/AvatarSelectorUI.h"

namespace engine {
class Texture2D;
}

namespace avatar {

class IAvatarPart;

// The record screen's strip of animations: one tile per animation part, thumbnails from the
// wardrobe's snapshot camera, the idle animation equipped and selected on every reset.
class AvatarAnimationSelectorUI : public AvatarSelectorUI {
public:
    void Cleanup() override;

    void LoadAnimations(engine::Delegate<void(int)> onLoad, engine::Delegate<void()> onComplete);
    void AddAnimationSelectorTile(IAvatarPart* part, const std::string& title);
    void RegisterToOnSnapshotReady();
    // When subscribed, this also runs the completion callback, so calling it early ends the load
    // for the caller too.
    void UnregisterFromOnSnapshotReady();
    void DoSnapshotReady(const std::shared_ptr<engine::Texture2D>& texture);
    void ResetToIdleAnimation();
    void DoClickTile(const std::string& id, AvatarSelectorTileUI* tile) override;
    void SelectLastTile();
    void UnSelectLastTile();
    void CleanupTiles();
    void ClearTiles();

    const std::vector<engine::Ref<AvatarSelectorTileUI>>& Tiles() const { return _tiles; }
    AvatarSelectorTileUI* LastSelectedTile() const { return _lastSelectedTile.Get(); }
    int PendingSnapshots() const { return _pendingSnapshots; }
    bool IsRegisteredToOnSnapshotReady() const { return _isRegisteredToOnSnapshotReady; }

protected:
    bool _activeShow() const override { return true; }
    bool _activeHide() const override { return true; }

private:
    // The refs are tested for null before use, as a tile may be gone while its entry remains.
    std::vector<engine::Ref<AvatarSelectorTileUI>> _tiles;
    engine::Ref<AvatarSelectorTileUI> _lastSelectedTile;
    // Falls from the total to 0 as thumbnails arrive; the progress callback gets the difference,
    // so 5 in total with 3 pending reports 2.
    int _pendingSnapshots = 0;
    int _totalSnapshots = 0;
    bool _isRegisteredToOnSnapshotReady = false;
    engine::Delegate<void()> _onAnimationsLoaded;
    engine::Delegate<void(int)> _onPartialAnimationsLoaded;
};

}  // namespace avatar
