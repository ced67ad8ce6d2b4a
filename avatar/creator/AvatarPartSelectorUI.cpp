/*
 * Runs the strip of part tiles for one category. LoadParts collects, filters and orders the
 * category's parts and makes a tile for each preset; a tap reaches DoClickTile, which equips the
 * part and opens or hides the sub-selector. Rendered thumbnails are requested from the wardrobe by
 * RequestFreshThumbnails and are matched to tiles by name in RefreshPartsThumbnail. Setup hooks up
 * the sub-selector and close button before use, ClosePartSelector empties the strip for the next
 * category, and Cleanup also lets go of the wired widgets.
 */
#include "avatar/creator/AvatarPartSelectorUI.h"

#include <algorithm>
#include <cmath>

#include "avatar/creator/AvatarRotator.h"
#include "avatar/creator/AvatarSelectorTileUI.h"
#include "avatar/creator/AvatarSubSelectorUI.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/CategoryCollection.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace avatar {

namespace {
// Progress per second, not distance: every scroll takes about 1 / 0.7666 = 1.3 seconds, however
// far it goes.
constexpr float ScrollSpeed = 0.7666f;

// Accelerates over the first half and slows over the second, with phase from 0 to 1. From 0 to 1
// it gives 0.125 at phase 0.25, 0.5 at 0.5, where the two formulas meet, 0.875 at 0.75 and exactly
// 1 at the end.
float EaseInOutQuad(float start, float dest, float phase) {
    const float u = 2 * phase;
    const float change = dest - start;
    if (u < 1) return start + change / 2 * u * u;
    return start - change / 2 * ((u - 1) * (u - 3) - 1);
}

// Keeps the order of the input and applies the same preset test as LoadParts, so parts without a
// tile are not sent for rendering.
std::vector<IAvatarPart*> SinglePresets(const std::vector<IAvatarPart*>& parts) {
    std::vector<IAvatarPart*> presets;
    for (IAvatarPart* part : parts)
        if (dynamic_cast<IAvatarPartPreset*>(part)) presets.push_back(part);
    return presets;
}
}  // namespace

void AvatarPartSelectorUI::Setup() {
    AvatarSelectorUI::Setup();
    SetupSubSelectorUI();
    SetupTiles();
    SetupCloseButton();
}

void AvatarPartSelectorUI::SetupTiles() {
    // Only forgets the references; destroying the tiles is left to ClearPartSelectorTiles.
    _tiles.clear();
}

void AvatarPartSelectorUI::SetupSubSelectorUI() {
    AvatarSubSelectorUI* sub = _avatarSubSelectorUI.Get();
    if (!sub) return;
    sub->Setup();
    engine::AddOnce(sub->_onClickColor, engine::Bind(this, &AvatarPartSelectorUI::DoClickColor));
    engine::AddOnce(sub->_onSliderEndDrag, engine::Bind(this, &AvatarPartSelectorUI::DoSliderEndDrag));
}

void AvatarPartSelectorUI::SetupCloseButton() {
    if (engine::Button* close = _buttonClose.Get())
        engine::AddOnce(close->onClick, engine::Bind(this, &AvatarPartSelectorUI::DoClickClose));
}

void AvatarPartSelectorUI::Cleanup() {
    AvatarSelectorUI::Cleanup();
    if (AvatarSubSelectorUI* sub = _avatarSubSelectorUI.Get()) {
        sub->_onClickColor = {};
        sub->_onSliderEndDrag = {};
    }
    // Cleared only after the handlers above are removed, since they are reached through it. A
    // later Setup skips the sub-selector and close button until both references are wired again.
    _avatarSubSelectorUI = nullptr;
    ClearPartSelectorTiles();
    if (engine::Button* close = _buttonClose.Get()) close->onClick = {};
    _buttonClose = nullptr;
    _lastSelectedTile = nullptr;
    _avatarCollection = nullptr;
}

// Without a collection nothing counts as redeemed, so code-locked parts are then left out of the
// strip.
bool AvatarPartSelectorUI::WasRedeemed(IAvatarPart* part) const {
    return part && _avatarCollection && _avatarCollection->IsPartUnlocked(part->Id());
}

// Edits the given vector in place and returns that same vector. Only the three lock states tested
// here can remove a part; one in any other state stays. Entries must not be null.
std::vector<IAvatarPart*>& AvatarPartSelectorUI::ExcludeLockedParts(std::vector<IAvatarPart*>& parts) const {
    std::erase_if(parts, [this](IAvatarPart* part) {
        const auto lock = part->LockState();
        if (lock == AvatarPart::LockStates::CodeRedemptionText) return !WasRedeemed(part);
        if (lock == AvatarPart::LockStates::ChallengeText) return !WasChallengeCompleted(part);
        if (lock == AvatarPart::LockStates::SeasonalText) return !IsInSeason(part);
        return false;
    });
    return parts;
}

// Appends to _tiles without emptying it, so the tiles of an earlier category must be cleared
// first, as ClosePartSelector does. An unknown category gives an empty strip, which is still shown
// and still runs onComplete.
void AvatarPartSelectorUI::LoadParts(const std::string& categoryId, bool refreshSelection,
                                     engine::Delegate<void()> onComplete) {
    AvatarCollection* catalogue = _avatarCollection;
    _category = catalogue ? catalogue->GetCategory(categoryId) : nullptr;
    _wardrobeCameraId = _category ? _category->WardrobeCameraId() : std::string();
    _parts.clear();
    if (_category)
        for (const auto& [id, part] : _category->Parts())
            if (part) _parts.push_back(part);
    ExcludeLockedParts(_parts);
    // Stable, so parts that compare as equal keep the order in which the category lists them.
    std::stable_sort(_parts.begin(), _parts.end(),
                     [](const IAvatarPart* a, const IAvatarPart* b) { return a->CompareTo(*b) < 0; });

    // The part worn in its own primary slot comes first.
    IAvatarPart* worn = nullptr;
    if (AvatarWardrobe* wardrobe = Wardrobe())
        for (auto it = _parts.begin(); it != _parts.end(); ++it) {
            const auto primary = (*it)->PrimarySlot();
            const AvatarPartSlot::AsEnum slot = AvatarPartSlot::ValueOf(primary ? &*primary : nullptr);
            if (wardrobe->GetWornPart(slot) == *it) {
                worn = *it;
                // Erasing invalidates the iterator, so the loop must stop right after the move.
                // With the third part worn, a, b, c, d becomes c, a, b, d.
                _parts.erase(it);
                _parts.insert(_parts.begin(), worn);
                break;
            }
        }

    AvatarSelectorTileUI* wornTile = nullptr;
    for (IAvatarPart* part : _parts) {
        // Parts that are not presets stay in _parts without a tile, so indexes into _parts and
        // _tiles need not agree.
        if (!dynamic_cast<IAvatarPartPreset*>(part)) continue;
        AvatarSelectorTileUI* tile = AddPartsSelectorTile(part, part->Image());
        if (!tile) continue;
        if (part == worn) wornTile = tile;
        // Code-locked parts that were not redeemed are already filtered out, so the icon marks
        // redeemed ones.
        if (part->LockState() == AvatarPart::LockStates::CodeRedemptionText) tile->ShowRedeemIcon();
    }
    Show();
    // Runs before the worn tile is clicked, so the callback sees the strip without that selection.
    if (onComplete) onComplete();
    if (refreshSelection && wornTile) {
        _lastSelectedTile = wornTile;
        // Goes through the tile's own click event, so the worn part is equipped and its
        // sub-selector loaded just as after a tap.
        if (wornTile->_onClick) wornTile->_onClick(wornTile->Id(), wornTile);
    }
}

AvatarSelectorTileUI* AvatarPartSelectorUI::AddPartsSelectorTile(IAvatarPart* part,
                                                                 std::shared_ptr<engine::Texture2D> texture) {
    AvatarSelectorTileUI* tile = InstantiateSelectorTile();
    if (!tile) return nullptr;
    engine::SceneObject* object = tile->GetSceneObject();
    tile->_onClick += engine::Bind(this, &AvatarPartSelectorUI::DoClickTile);
    // The part's own picture is content data: only a rendered thumbnail belongs to the tile.
    const bool isDynamic = texture && texture != part->Image();
    tile->SetTile(part, std::move(texture), isDynamic, std::string());
    object->SetName(part->Id());
    _tiles.push_back(tile);
    return tile;
}

void AvatarPartSelectorUI::RequestFreshThumbnails() {
    AvatarWardrobe* wardrobe = Wardrobe();
    if (!wardrobe) return;
    const float pos = NormalizedHorizontalScroll();
    const int count = static_cast<int>(_parts.size());
    // Starts somewhat before the scroll position. With 20 parts, position 0.5 gives 10 - 2 - 1 = 7
    // and position 1 gives 20 - 4 - 1 = 15; position 0 gives -1, which is raised to 0.
    const int from = std::max(0, static_cast<int>(std::floor(pos * static_cast<float>(count))) -
                                     static_cast<int>(std::floor(pos * 4)) - 1);
    wardrobe->RefreshSnapshots(_wardrobeCameraId, SinglePresets(_parts), from);
}

// A rendered texture carries the part id as its name. When no tile matches, the texture is not
// taken from the wardrobe and remains available to others.
void AvatarPartSelectorUI::RefreshPartsThumbnail(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) return;
    for (const auto& ref : _tiles)
        if (AvatarSelectorTileUI* tile = ref.Get(); tile && tile->Id() == texture->Name()) {
            AvatarWardrobe* wardrobe = Wardrobe();
            // Taken once: a texture another listener took is not this strip's to keep.
            if (wardrobe && !wardrobe->TakeSnapshotTexture(texture.get())) return;
            tile->SetTile(tile->Id(), texture, true, std::string());
            return;
        }
}

void AvatarPartSelectorUI::RefreshPartsThumbnails(const std::vector<std::shared_ptr<engine::Texture2D>>& textures) {
    for (const auto& texture : textures) RefreshPartsThumbnail(texture);
}

void AvatarPartSelectorUI::DoClickTile(const std::string& id, AvatarSelectorTileUI* tile) {
    AvatarSelectorUI::DoClickTile(id, tile);
    // The old tile is unselected before the new one is selected. When the same tile is tapped
    // twice, the reverse order would leave it without its highlight.
    if (AvatarSelectorTileUI* last = _lastSelectedTile.Get()) last->UnSelect();
    _lastSelectedTile = tile;
    if (tile) tile->Select();
    IAvatarPart* part = _avatarCollection ? _avatarCollection->GetPart(id) : nullptr;
    if (!part) return;
    // The part is put on the off-screen avatar, while LoadSubSelector points the sub part at the
    // on-screen one.
    if (AvatarWardrobe* wardrobe = Wardrobe()) part->Equip(wardrobe->RootOffScreenAvatar());
    IAvatarPart* sub = part->SubPart();
    // A part that names itself as its sub part counts as having none.
    if (sub && sub != part) LoadSubSelector(sub);
    else HideAvatarSubSelectorUI();
}

// onComplete is handed on to the sub-selector's Load, so it does not run when the part is null or
// no sub-selector is wired.
void AvatarPartSelectorUI::LoadSubSelector(IAvatarPart* part, engine::Delegate<void()> onComplete) {
    if (!part) return;
    if (AvatarWardrobe* wardrobe = Wardrobe()) part->SetRoot(wardrobe->RootOnScreenAvatar());
    if (AvatarSubSelectorUI* sub = _avatarSubSelectorUI.Get())
        sub->Load(part, _category ? _category->WardrobeCameraId() : std::string(), std::move(onComplete));
    if (_avatarCollection && _category) _avatarCollection->ActiveCategory = _category->PrimarySlot();
}

void AvatarPartSelectorUI::ClosePartSelector(bool isClick) {
    if (AvatarWardrobe* wardrobe = Wardrobe()) wardrobe->ShowAvatarCamera("Body");
    ResetAvatarOrientation();
    ClearPartSelectorTiles();
    if (AvatarSubSelectorUI* sub = _avatarSubSelectorUI.Get()) {
        sub->ClearSubSelector();
        sub->Hide();
    }
    Hide();
    // Raised last, so the listener finds the strip already emptied and hidden and may open another
    // one.
    if (_onClose) _onClose(isClick);
}

void AvatarPartSelectorUI::ScrollToPart(IAvatarPart* part) {
    const std::string id = part ? part->Id() : std::string();
    int index = -1;
    for (size_t i = 0; i < _tiles.size(); ++i)
        if (AvatarSelectorTileUI* tile = _tiles[i].Get(); tile && tile->Id() == id) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0) {
        engine::Debug::LogWarning("Could not find tile with part id [" + id + "]");
        return;
    }
    // The glow comes before the distance check, so a part already at the scroll position is still
    // pointed out.
    _tiles[static_cast<size_t>(index)]->ShowGlow();
    // The tile's share of the strip: index 3 of 12 gives 0.25, and the last one gives 11 / 12,
    // about 0.92, so the target stays below 1.
    const float dest = static_cast<float>(index) / static_cast<float>(_tiles.size());
    const float start = NormalizedHorizontalScroll();
    if (dest == start) return;
    // Two running routines would write competing positions each frame, so the earlier one is
    // stopped first.
    if (_scrollRoutine) StopRoutine(_scrollRoutine);
    _scrollRoutine = StartRoutine(ScrollRoutine(start, dest));
}

engine::Routine AvatarPartSelectorUI::ScrollRoutine(float start, float dest) {
    float phase = 0;
    while (true) {
        // Capped at 1 so that a long frame cannot overshoot: a 2 second frame would otherwise give
        // 1.53.
        phase = std::min(1.0f, phase + engine::Time::DeltaTime() * ScrollSpeed);
        if (engine::ScrollRect* scroll = _scrollRect.Get())
            scroll->SetHorizontalNormalizedPosition(EaseInOutQuad(start, dest, phase));
        co_await engine::NextFrame{};
        // Tested after the position is written, so the last step at phase 1 lands exactly on dest.
        if (phase >= 1) break;
    }
    // Resets the handle so that the next ScrollToPart does not try to stop a finished routine.
    _scrollRoutine = {};
}

// The tile pointer is dropped here; listeners get only the id and the click flag.
void AvatarPartSelectorUI::DoClickColor(const std::string& id, AvatarColorTileUI*, bool isClick) {
    if (_onClickColor) _onClickColor(id, isClick);
}

void AvatarPartSelectorUI::DoSliderEndDrag() {
    if (_onSliderEndDrag) _onSliderEndDrag();
}

void AvatarPartSelectorUI::ResetAvatarOrientation() {
    if (AvatarRotator* rotator = _avatarRotator.Get()) rotator->ResetOrientation(false);
}

void AvatarPartSelectorUI::SelectLastTile() {
    if (AvatarSelectorTileUI* last = _lastSelectedTile.Get()) last->Select();
}

// Removes only the highlight; _lastSelectedTile is kept, so SelectLastTile can bring it back.
void AvatarPartSelectorUI::UnSelectLastTile() {
    if (AvatarSelectorTileUI* last = _lastSelectedTile.Get()) last->UnSelect();
}

void AvatarPartSelectorUI::ShowAvatarSubSelector() {
    if (AvatarSubSelectorUI* sub = _avatarSubSelectorUI.Get()) sub->Show();
}

void AvatarPartSelectorUI::HideAvatarSubSelectorUI() {
    if (AvatarSubSelectorUI* sub = _avatarSubSelectorUI.Get()) sub->Hide();
}

void AvatarPartSelectorUI::ClearSubSelectorTiles() {
    if (AvatarSubSelectorUI* sub = _avatarSubSelectorUI.Get()) sub->ClearSubSelector();
}

void AvatarPartSelectorUI::ClearPartSelectorTiles() {
    DestroyTiles(_tiles);
}

// Without a scroll area the position counts as 0, so thumbnail requests start from the first part.
float AvatarPartSelectorUI::NormalizedHorizontalScroll() const {
    engine::ScrollRect* scroll = _scrollRect.Get();
    return scroll ? scroll->HorizontalNormalizedPosition() : 0;
}

}  // namespace avatar
