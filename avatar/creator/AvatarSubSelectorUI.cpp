/*
 * Fills the strip from one part: `Load` empties it, then lets the part's interface decide between
 * a slider and colour tiles. A blend-shape slider also asks the wardrobe for two shots and waits
 * for them on `OnShotsReady`, while a material slider gets a gradient and equips its range at
 * once. Tile clicks and drag ends are passed on through `_onClickColor` and `_onSliderEndDrag`.
 * The waiting flag and the awaited range id belong together: they are set just before the shots
 * are requested and reset by `StopWaitingForShots`.
 */
#include "avatar/creator/AvatarSubSelectorUI.h"

#include "avatar/creator/AvatarColorTileUI.h"
#include "avatar/creator/AvatarPartSliderUI.h"
#include "avatar/parts/AvatarMaterialPreset.h"
#include "avatar/parts/AvatarMeshPreset.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace avatar {

void AvatarSubSelectorUI::Setup() {
    AvatarSelectorUI::Setup();
    _tiles.clear();
}

void AvatarSubSelectorUI::Cleanup() {
    AvatarSelectorUI::Cleanup();
    CleanupTiles();
    _lastSelectedTile = nullptr;
}

void AvatarSubSelectorUI::CleanupTiles() {
    ClearSubSelector();
    _tiles.clear();
}

void AvatarSubSelectorUI::Load(IAvatarPart* part, const std::string& wardrobeCameraId,
                               engine::Delegate<void()> onComplete) {
    ClearSubSelector();
    _wardrobeCameraId = wardrobeCameraId;
    // The range test comes first, so a part with both interfaces gets a slider. A part with
    // neither leaves the strip empty, yet the strip is still shown and `onComplete` still runs.
    if (dynamic_cast<IAvatarPartRange*>(part)) LoadSlider(part);
    else if (dynamic_cast<IAvatarPartPresets*>(part)) LoadOptions(part);
    Show();
    if (onComplete) onComplete();
}

void AvatarSubSelectorUI::LoadSlider(IAvatarPart* part) {
    if (auto* blendShapes = dynamic_cast<AvatarBlendShapeRange*>(part)) LoadBlendShapeRange(blendShapes);
    else if (auto* material = dynamic_cast<AvatarMaterialRange*>(part)) LoadMaterialRange(material);
}

void AvatarSubSelectorUI::LoadOptions(IAvatarPart* part) {
    if (auto* colours = dynamic_cast<AvatarMaterialPresets*>(part)) LoadMaterialPresets(colours);
}

// Returns null when the template yields no slider component. The object made from it is then
// destroyed, so nothing unusable stays in the content.
AvatarPartSliderUI* AvatarSubSelectorUI::MakeSlider(IAvatarPartRange* range) {
    engine::SceneObject* object = InstantiateTile(_templateSlider);
    AvatarPartSliderUI* slider = object ? object->GetComponent<AvatarPartSliderUI>() : nullptr;
    if (!slider) {
        if (object) engine::Destroy(object);
        return nullptr;
    }
    _activeSlider = slider;
    // Without a wardrobe both avatar roots are passed as null and the slider is still built.
    AvatarWardrobe* wardrobe = Wardrobe();
    engine::Transform* onScreen = wardrobe ? wardrobe->RootOnScreenAvatar() : nullptr;
    if (IAvatarPartPreset* value = range->ValuePreset()) value->SetRoot(onScreen);
    slider->InitNormalizedValue(range->NormalizedValue());
    slider->SetPart(range, onScreen, wardrobe ? wardrobe->RootOffScreenAvatar() : nullptr);
    slider->SetBG(nullptr);
    slider->OnEndDrag += engine::Bind(this, &AvatarSubSelectorUI::DoSliderEndDrag);
    return slider;
}

void AvatarSubSelectorUI::LoadBlendShapeRange(IAvatarPartRange* range) {
    if (!range || !MakeSlider(range)) return;
    AvatarWardrobe* wardrobe = Wardrobe();
    if (!wardrobe) return;
    // Flag and id are set before the request, so shots delivered during `TakeSnapshots` itself
    // would already be recognised. The 2 must match the batch size that `DoRangeShotsReady`
    // accepts.
    _waitingForShots = true;
    _awaitedRangeId = range->Id();
    wardrobe->OnShotsReady += engine::Bind(this, &AvatarSubSelectorUI::DoRangeShotsReady);
    wardrobe->TakeSnapshots(_wardrobeCameraId, range, range->NormalizedValue(), 2);
}

// Needs no shots: the background is the first gradient lookup. Without lookups the null background
// from `MakeSlider` stays.
void AvatarSubSelectorUI::LoadMaterialRange(IAvatarPartRange* range) {
    AvatarPartSliderUI* slider = range ? MakeSlider(range) : nullptr;
    if (!slider) return;
    if (auto* material = dynamic_cast<AvatarMaterialRange*>(range))
        if (const auto* lookups = material->MaterialGradientLookups(); lookups && !lookups->empty())
            slider->SetBG(lookups->front().Lookup());
    range->Equip();
}

void AvatarSubSelectorUI::DoRangeShotsReady(const std::vector<std::shared_ptr<engine::Texture2D>>& textures,
                                            bool) {
    // Only the two shots of this slider's range: sticker and other batches go by.
    if (!_waitingForShots || textures.size() != 2 || !textures[0] || !textures[1]) return;
    // For the range id "nose" the pair must be "nose (0)" then "nose (1)". Any other names or
    // order leave the wait running.
    if (textures[0]->Name() != _awaitedRangeId + " (0)" || textures[1]->Name() != _awaitedRangeId + " (1)") return;
    AvatarWardrobe* wardrobe = Wardrobe();
    AvatarPartSliderUI* slider = _activeSlider.Get();
    // The wait ends before the later checks, so a matching pair is handled once even if the slider
    // or wardrobe is gone.
    StopWaitingForShots();
    if (!wardrobe || !slider) return;
    if (!wardrobe->TakeSnapshotTexture(textures[0].get()) || !wardrobe->TakeSnapshotTexture(textures[1].get()))
        return;
    slider->SetMinMaxTextures(textures[0], textures[1]);
    // Listeners get the drag-end call here too, without any drag, once the slider has its end
    // pictures.
    if (_onSliderEndDrag) _onSliderEndDrag();
}

void AvatarSubSelectorUI::StopWaitingForShots() {
    if (_waitingForShots)
        if (AvatarWardrobe* wardrobe = Wardrobe()) wardrobe->OnShotsReady.RemoveAll(this);
    _waitingForShots = false;
    _awaitedRangeId.clear();
}

// Text-locked presets get no tile, so a tile's position can differ from its preset index: with
// preset 1 of 0 to 3 locked, the third tile stands for preset 3. That is why `i` is handed on. A
// null preset has no lock state and is not skipped.
void AvatarSubSelectorUI::LoadMaterialPresets(AvatarMaterialPresets* presets) {
    if (!presets) return;
    AvatarColorTileUI* first = nullptr;
    AvatarColorTileUI* current = nullptr;
    for (int i = 0; i < presets->Count(); ++i) {
        const AvatarMaterialPreset* preset = (*presets)[i];
        const auto lock = preset ? preset->LockState() : std::nullopt;
        if (lock == AvatarPart::LockStates::CodeRedemptionText || lock == AvatarPart::LockStates::ChallengeText ||
            lock == AvatarPart::LockStates::SeasonalText)
            continue;
        AvatarColorTileUI* tile = AddColorsTile(presets, i);
        if (!tile) continue;
        if (!first) first = tile;
        // If the current preset was skipped, `current` stays null and the first tile is selected
        // and equipped instead. That automatic choice passes false for `isClick`, so listeners can
        // tell it from a tap.
        if (i == presets->CurrentPresetIndex()) current = tile;
    }
    // A list whose presets are all locked makes no tile and selects nothing.
    if (AvatarColorTileUI* chosen = current ? current : first) DoClickTile(presets->Id(), chosen, false);
}

AvatarColorTileUI* AvatarSubSelectorUI::AddColorsTile(AvatarMaterialPresets* presets, int presetIndex) {
    engine::SceneObject* object = InstantiateTile(_templateTile);
    AvatarColorTileUI* tile = object ? object->GetComponent<AvatarColorTileUI>() : nullptr;
    if (!tile) {
        if (object) engine::Destroy(object);
        return nullptr;
    }
    tile->Setup();
    tile->OnClick += engine::Bind(this, &AvatarSubSelectorUI::DoClickTile);
    tile->SetPreset(presets, presetIndex);
    _tiles.push_back(object);
    return tile;
}

// The old tile is unselected before the new one is selected, so choosing the same tile twice
// leaves it selected. A null tile only clears the selection, and listeners are still told.
void AvatarSubSelectorUI::DoClickTile(const std::string& id, AvatarColorTileUI* tile, bool isClick) {
    if (AvatarColorTileUI* last = _lastSelectedTile.Get()) last->UnSelect();
    _lastSelectedTile = tile;
    if (tile) {
        AvatarWardrobe* wardrobe = Wardrobe();
        tile->EquipPart(wardrobe ? wardrobe->RootOffScreenAvatar() : nullptr);
        tile->Select();
    }
    if (_onClickColor) _onClickColor(id, tile, isClick);
}

void AvatarSubSelectorUI::DoSliderEndDrag() {
    if (_onSliderEndDrag) _onSliderEndDrag();
}

void AvatarSubSelectorUI::ClearSubSelector() {
    // Shots of a slider that is going away are left to the wardrobe, which destroys them.
    StopWaitingForShots();
    // Runs from the last child to the first, so the indexes still to visit hold even if a
    // destroyed child leaves the list at once. Going through the content also catches the slider,
    // which is not in `_tiles`.
    if (engine::RectTransform* content = _rectContent.Get())
        for (int i = content->ChildCount() - 1; i >= 0; --i)
            engine::Destroy(content->GetChild(i)->GetSceneObject());
    _tiles.clear();
    _activeSlider = nullptr;
}

}  // namespace avatar
