/*
 * Fills a strip with animation tiles and completes them as their thumbnails arrive. LoadAnimations
 * creates the tiles, subscribes to the wardrobe's snapshot event, sets the counters and only then
 * requests the snapshots. DoSnapshotReady matches each texture to a tile by name and counts down;
 * at zero it unsubscribes, and the unsubscribing is what runs the completion callback. Selection
 * is separate from loading and rests on one ref to the last selected tile.
 */
#include "avatar/creator/AvatarAnimationSelectorUI.h"

#include <algorithm>

#include "avatar/creator/AvatarSelectorTileUI.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/CategoryCollection.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace avatar {

void AvatarAnimationSelectorUI::Cleanup() {
    AvatarSelectorUI::Cleanup();
    CleanupTiles();
    // If a load is still waiting for snapshots, this also runs its completion callback.
    UnregisterFromOnSnapshotReady();
}

void AvatarAnimationSelectorUI::LoadAnimations(engine::Delegate<void(int)> onLoad,
                                               engine::Delegate<void()> onComplete) {
    AvatarCollection* catalogue = _avatarCollection;
    // Without a catalogue the old tiles stay and neither callback is stored or run.
    if (!catalogue) return;
    ClearTiles();
    catalogue->ActiveCategory = AvatarPartSlot::Animation;
    _onAnimationsLoaded = std::move(onComplete);
    _onPartialAnimationsLoaded = std::move(onLoad);
    std::vector<IAvatarPart*> animations;
    for (IAvatarPart* part : catalogue->AllParts())
        if (part && part->CategorySlot() == AvatarPartSlot::Animation && dynamic_cast<IAvatarPartPreset*>(part))
            animations.push_back(part);
    // The sort is stable, so parts with equal order keep the catalogue's sequence: A(2), B(1),
    // C(1) becomes B, C, A.
    std::stable_sort(animations.begin(), animations.end(),
                     [](const IAvatarPart* a, const IAvatarPart* b) { return a->SortOrder() < b->SortOrder(); });
    for (IAvatarPart* part : animations) AddAnimationSelectorTile(part, part->Name());
    RegisterToOnSnapshotReady();
    // Set before the request, so a snapshot delivered during RefreshSnapshots is already counted
    // against the right total.
    _pendingSnapshots = _totalSnapshots = static_cast<int>(animations.size());
    if (AvatarWardrobe* wardrobe = Wardrobe())
        wardrobe->RefreshSnapshots(catalogue->Animations ? catalogue->Animations->WardrobeCameraId() : std::string(),
                                   animations, 0);
    ResetToIdleAnimation();
    Show();
}

void AvatarAnimationSelectorUI::AddAnimationSelectorTile(IAvatarPart* part, const std::string& title) {
    AvatarSelectorTileUI* tile = InstantiateSelectorTile();
    if (!tile) return;
    // The object's name is the key by which DoSnapshotReady finds the tile, so it must stay equal
    // to the snapshot texture's name.
    tile->GetSceneObject()->SetName(part->Id());
    // The tile can't be clicked until its thumbnail is there; DoSnapshotReady turns it on.
    tile->SetInteractable(false);
    tile->_onClick += engine::Bind(this, &AvatarAnimationSelectorUI::DoClickTile);
    tile->SetTile(part, nullptr, false, title);
    _tiles.push_back(tile);
}

void AvatarAnimationSelectorUI::RegisterToOnSnapshotReady() {
    // The flag prevents a second subscription, which would count each snapshot twice.
    if (_isRegisteredToOnSnapshotReady) return;
    AvatarWardrobe* wardrobe = Wardrobe();
    if (!wardrobe) return;
    wardrobe->OnSnapshotReady += engine::Bind(this, &AvatarAnimationSelectorUI::DoSnapshotReady);
    _isRegisteredToOnSnapshotReady = true;
}

void AvatarAnimationSelectorUI::UnregisterFromOnSnapshotReady() {
    if (!_isRegisteredToOnSnapshotReady) return;
    if (AvatarWardrobe* wardrobe = Wardrobe())
        wardrobe->OnSnapshotReady -= engine::Bind(this, &AvatarAnimationSelectorUI::DoSnapshotReady);
    // Cleared before the callback, so a further call stops at the guard and completion runs once
    // per subscription.
    _isRegisteredToOnSnapshotReady = false;
    if (_onAnimationsLoaded) _onAnimationsLoaded();
}

void AvatarAnimationSelectorUI::DoSnapshotReady(const std::shared_ptr<engine::Texture2D>& texture) {
    const std::string name = texture ? texture->Name() : std::string();
    AvatarSelectorTileUI* found = nullptr;
    for (const auto& ref : _tiles)
        if (AvatarSelectorTileUI* tile = ref.Get(); tile && tile->GetSceneObject()->Name() == name) {
            found = tile;
            break;
        }
    AvatarWardrobe* wardrobe = Wardrobe();
    // The tile keeps the thumbnail only when no other listener took it first.
    if (found && (!wardrobe || wardrobe->TakeSnapshotTexture(texture.get()))) {
        found->SetInteractable(true);
        found->SetTileTexture(texture, true);
        --_pendingSnapshots;
    } else {
        engine::Debug::LogWarning("Tried to load texture " + name + ", but couldn't find a tile for it.");
        // A texture without a tile, or one taken elsewhere, ends the waiting. With 5 tiles and 2
        // done, pending goes from 3 to 0, progress reports 5 and completion follows.
        _pendingSnapshots = 0;
    }
    if (_onPartialAnimationsLoaded) _onPartialAnimationsLoaded(_totalSnapshots - _pendingSnapshots);
    // Comes after the progress callback, so the last progress value is reported before completion.
    if (_pendingSnapshots == 0) UnregisterFromOnSnapshotReady();
}

void AvatarAnimationSelectorUI::ResetToIdleAnimation() {
    // The scroll view sits two levels above the content, past the viewport; position 0 is the left
    // end of the strip.
    if (engine::RectTransform* content = _rectContent.Get())
        if (engine::Transform* viewport = content->Parent())
            if (engine::Transform* view = viewport->Parent())
                if (auto* scroll = view->GetSceneObject()->GetComponent<engine::ScrollRect>())
                    scroll->SetHorizontalNormalizedPosition(0);
    AvatarWardrobe* wardrobe = Wardrobe();
    AvatarCollection* catalogue = wardrobe ? wardrobe->GetAvatarCollection() : nullptr;
    IAvatarPart* idle = catalogue ? catalogue->GetPart(AvatarConstants::Ids::Animations::Idle) : nullptr;
    // A found idle part implies a wardrobe, since the catalogue came from it. The part is equipped
    // here directly because DoClickTile skips the base click when idle was already the last
    // selected tile.
    if (idle) {
        idle->SetRoot(wardrobe->RootOnScreenAvatar());
        idle->Equip(wardrobe->RootOnScreenAvatar());
        idle->Equip(wardrobe->RootOffScreenAvatar());
    }
    for (const auto& ref : _tiles)
        if (AvatarSelectorTileUI* tile = ref.Get(); tile && tile->Id() == AvatarConstants::Ids::Animations::Idle) {
            DoClickTile(tile->Id(), tile);
            break;
        }
}

void AvatarAnimationSelectorUI::DoClickTile(const std::string& id, AvatarSelectorTileUI* tile) {
    // The base class handles the click only for a change of tile. Clicking the same tile again
    // just unselects and reselects it.
    if (tile != _lastSelectedTile.Get()) AvatarSelectorUI::DoClickTile(id, tile);
    if (AvatarSelectorTileUI* last = _lastSelectedTile.Get()) last->UnSelect();
    _lastSelectedTile = tile;
    if (tile) tile->Select();
}

void AvatarAnimationSelectorUI::SelectLastTile() {
    if (AvatarSelectorTileUI* last = _lastSelectedTile.Get()) last->Select();
}

void AvatarAnimationSelectorUI::UnSelectLastTile() {
    if (AvatarSelectorTileUI* last = _lastSelectedTile.Get()) last->UnSelect();
}

void AvatarAnimationSelectorUI::CleanupTiles() {
    ClearTiles();
}

void AvatarAnimationSelectorUI::ClearTiles() {
    DestroyTiles(_tiles);
}

}  // namespace avatar
