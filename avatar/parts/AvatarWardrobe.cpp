/*
 * Keeps the record of which part each slot holds, applies the rules when a new part is equipped,
 * and drives the cameras that photograph parts and avatars. An equip arrives through the static
 * PartEquipped, whose internal event leads to DoPartEquipped; that updates the worn and last-worn
 * maps and the on-screen avatar, then repairs half-worn slots. Snapshots dress a second,
 * off-screen avatar from the same worn map, so trying on presets there does not alter the record.
 * Setup must run first, because it creates the map keys, the render targets and the subscription,
 * and Cleanup undoes the targets and the subscription.
 */
#include "avatar/parts/AvatarWardrobe.h"

#include <algorithm>

#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarPartCam.h"
#include "avatar/parts/AvatarPartPresets.h"
#include "avatar/parts/AvatarWardrobeCam.h"
#include "avatar/parts/CategoryCollection.h"
#include "avatar/parts/FullAvatarPreset.h"
#include "backend/payloads/PayloadAvatar.h"
#include "core/ColorExtension.h"
#include "engine/compat/Format.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Random.h"
#include "engine/tween/EaseFunctions.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace avatar {

using Slot = AvatarPartSlot;

namespace {
// Lives in the current engine's registry instead of in process-wide globals, so the events and the
// instance belong to one engine.
struct WardrobeStatics {
    AvatarWardrobe::PartEquippedEvent onPartEquipped;
    AvatarWardrobe::PartEquippedEvent onPartEquippedInternal;
    engine::Ref<AvatarWardrobe> instance;
};

// Null when there is no current engine. Instance, PartEquipped and Cleanup allow for that; the two
// event accessors return references and so need a current engine.
WardrobeStatics* Statics() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<WardrobeStatics>() : nullptr;
}

// NONE is not a key of the slot maps, so looking up the result for a null part, or one without a
// primary slot, simply finds nothing.
Slot::AsEnum PrimaryOf(const IAvatarPart* part) {
    const auto primary = part ? part->PrimarySlot() : std::nullopt;
    return primary ? primary->Slot() : Slot::NONE;
}

// Relies on a main slot being followed directly by its sub-slot: Hair 10 gives Hair_Sub 11.
Slot::AsEnum Next(Slot::AsEnum slot) { return Slot::FromInt(static_cast<int32_t>(slot) + 1); }

bool IsExpansion(Slot::AsEnum slot) { return slot >= Slot::STANDARD_SLOTS_COUNT; }
}  // namespace

// Gives what belongs in the sub-slot beside a part: the plain sub-part, or the currently chosen
// preset when the sub-part is a list of presets. Null when the part has no sub-part, which empties
// the sub-slot.
IAvatarPart* SubSlotEntry(const IAvatarPart* part) {
    if (!part) return nullptr;
    IAvatarPart* sub = part->SubPart();
    if (auto* list = dynamic_cast<IAvatarPartPresets*>(sub)) return list->CurrentPreset();
    return sub;
}

// --- statics --------------------------------------------------------------------------------

AvatarWardrobe* AvatarWardrobe::Instance() {
    WardrobeStatics* s = Statics();
    return s ? s->instance.Get() : nullptr;
}

AvatarWardrobe::PartEquippedEvent& AvatarWardrobe::OnPartEquipped() { return Statics()->onPartEquipped; }

AvatarWardrobe::PartEquippedEvent& AvatarWardrobe::_onPartEquippedInternal() {
    return Statics()->onPartEquippedInternal;
}

// The internal event goes first, so the wardrobe's maps are already up to date when the public
// listeners run and ask for worn parts.
void AvatarWardrobe::PartEquipped(IAvatarPart* part) {
    WardrobeStatics* s = Statics();
    if (!s) return;
    if (s->onPartEquippedInternal) s->onPartEquippedInternal(part);
    if (s->onPartEquipped) s->onPartEquipped(part);
}

// --- life cycle -----------------------------------------------------------------------------

void AvatarWardrobe::Setup() {
    core::ComponentSetup::Setup();
    Statics()->instance = this;
    // Remembered so that ResetFarClipDistance can undo OverrideFarClipDistance.
    if (engine::Camera* live = _liveCamera.Get()) _originalMaxClipDistance = live->FarClipPlane();
    _seenParts.clear();

    _wornParts.clear();
    _lastWornParts.clear();
    // These two loops fix the keys for good, since SetSlot ignores unknown ones: 0 to 21 for the
    // standard slots and 999 to 1020 for the expansion slots. NONE and 1021 stay outside.
    for (int32_t s = 0; s < Slot::STANDARD_SLOTS_COUNT; ++s) {
        _wornParts[Slot::FromInt(s)] = nullptr;
        _lastWornParts[Slot::FromInt(s)] = nullptr;
    }
    for (int32_t s = Slot::EXPANSION_SLOTS_START; s < Slot::EXPANSION_SLOTS_END; ++s) {
        _wornParts[Slot::FromInt(s)] = nullptr;
        _lastWornParts[Slot::FromInt(s)] = nullptr;
    }

    _targetTextures.clear();
    int created = 0;
    for (const WardrobeCam& entry : _thumbnailCameras) {
        const int r = entry.Resolution;
        // Targets are keyed by resolution, so two cameras of 256 share one 256 x 256 texture and
        // only the first creates it.
        auto& target = _targetTextures[r];
        if (!target) {
            target = std::make_shared<engine::RenderTexture>(r, r, 16, engine::TextureFormat::ARGB32);
            ++created;
            target->SetName(engine::compat::Format("{0}>> {1}x{2} Render Target", created, r, r));
            target->SetAntiAliasing(2);
        }
        if (AvatarWardrobeCam* cam = entry.Camera.Get()) {
            cam->SetTargetTexture(target.get());
            cam->Setup();
        }
    }

    if (AvatarPartCam* partCam = _partCamera.Get()) {
        // The part camera borrows a target from the map, so this must follow the loop that fills
        // it.
        engine::RenderTexture* target = GetTargetTexture(512);
        // Without a 512 target the part camera has nothing to draw into: its shots call back
        // with no texture.
        if (!target) engine::Debug::LogError("AvatarWardrobe: no thumbnail camera of resolution 512 for the part camera");
        partCam->SetTargetTexture(target);
        partCam->Setup();
    }

    // The flag keeps a repeated Setup from subscribing again, and tells Cleanup whether there is
    // anything to remove.
    if (!_subscribed) {
        engine::AddOnce(_onPartEquippedInternal(), engine::Bind(this, &AvatarWardrobe::DoPartEquipped));
        _subscribed = true;
    }
}

void AvatarWardrobe::Cleanup() {
    for (auto& [resolution, target] : _targetTextures) {
        if (!target) continue;
        target->Release();
        engine::Destroy(target.get());
    }
    _targetTextures.clear();
    for (const WardrobeCam& entry : _thumbnailCameras)
        if (AvatarWardrobeCam* cam = entry.Camera.Get()) cam->Cleanup();
    if (engine::Animator* animator = _animatorOnScreenAvatar.Get()) animator->SetEnabled(false);
    // The on-screen root is the animator's own transform, so without an animator there is no root
    // to hide.
    if (engine::Transform* root = RootOnScreenAvatar()) root->GetSceneObject()->SetActive(false);
    if (engine::Transform* root = RootOffScreenAvatar()) root->GetSceneObject()->SetActive(false);
    if (_subscribed) {
        if (WardrobeStatics* s = Statics()) s->onPartEquippedInternal -= engine::Bind(this, &AvatarWardrobe::DoPartEquipped);
        _subscribed = false;
    }
    // Only the registered wardrobe clears the entry; if another one was set up in the meantime,
    // that one stays registered.
    if (WardrobeStatics* s = Statics())
        if (s->instance.Get() == this) s->instance = nullptr;
    core::ComponentSetup::Cleanup();
}

// --- slots ----------------------------------------------------------------------------------

IAvatarPart* AvatarWardrobe::GetWornPart(Slot::AsEnum slot) const {
    // Null means either an empty slot or a slot that has no key; callers cannot tell the two
    // apart.
    auto it = _wornParts.find(slot);
    return it == _wornParts.end() ? nullptr : it->second;
}

IAvatarPart* AvatarWardrobe::GetLastWornPart(Slot::AsEnum slot) const {
    auto it = _lastWornParts.find(slot);
    return it == _lastWornParts.end() ? nullptr : it->second;
}

std::vector<std::pair<Slot::AsEnum, IAvatarPart*>> AvatarWardrobe::WornParts() const {
    // A copy with one pair per key, empty slots included, so callers must expect null parts. Later
    // equips do not change it.
    return {_wornParts.begin(), _wornParts.end()};
}

void AvatarWardrobe::SetSlot(SlotMap& map, Slot::AsEnum slot, IAvatarPart* part) {
    // Keys are fixed at set-up; a slot outside them has nothing to hold.
    auto it = map.find(slot);
    if (it != map.end()) it->second = part;
}

// Maps a slot to the catalogue collection that supplies its parts. Some slots share one: BodyArt
// uses Body's and Eyewear uses Eyes'. The result is null without a catalogue and for slots such as
// Animation or Background.
ICategoryCollection* AvatarWardrobe::GetCategory(Slot::AsEnum slot) const {
    AvatarCollection* c = _avatarCollection.get();
    if (!c) return nullptr;
    CategoryCollection* category = nullptr;
    switch (slot) {
        case Slot::Accessory:
        case Slot::Accessory_Sub: category = c->Accessories.get(); break;
        case Slot::Body:
        case Slot::Body_Sub:
        case Slot::BodyArt:
        case Slot::BodyArt_Sub: category = c->Body.get(); break;
        case Slot::Bottom:
        case Slot::Bottom_Sub: category = c->Bottom.get(); break;
        case Slot::Eyebrows:
        case Slot::Eyebrows_Sub: category = c->Eyebrows.get(); break;
        case Slot::Eyes:
        case Slot::Eyes_Sub:
        case Slot::Eyewear:
        case Slot::Eyewear_Sub: category = c->Eyes.get(); break;
        case Slot::Hair:
        case Slot::Hair_Sub: category = c->Hair.get(); break;
        case Slot::Face:
        case Slot::Face_Sub: category = c->Face.get(); break;
        case Slot::Shoes:
        case Slot::Shoes_Sub: category = c->Shoes.get(); break;
        case Slot::Top:
        case Slot::Top_Sub: category = c->Top.get(); break;
        case Slot::Costume:
        case Slot::Costume_Sub: category = c->Costume.get(); break;
        case Slot::Outfit:
        case Slot::Outfit_Sub: category = c->Outfit.get(); break;
        default: break;
    }
    return category;
}

// Null when the slot has no collection, so callers check before putting the result on.
IAvatarPart* AvatarWardrobe::GetFallbackPartFromCategory(Slot::AsEnum slot) const {
    ICategoryCollection* category = GetCategory(slot);
    return category ? category->GetFallbackPart() : nullptr;
}

IAvatarPart* AvatarWardrobe::GetRandomAvatarPartFromCategory(Slot::AsEnum slot) const {
    ICategoryCollection* category = GetCategory(slot);
    return category ? category->RandomPart() : nullptr;
}

// --- the equip rules ------------------------------------------------------------------------

void AvatarWardrobe::DoPartEquipped(IAvatarPart* part) {
    // Reached through the internal event. It works in stages: settle the conflicts with the part
    // leaving the primary slot, write the new part into its logical slots, then repair what became
    // half-worn. The map entries change between the stages, so their order matters.
    if (!part) return;
    engine::Transform* root = RootOnScreenAvatar();
    // The list is copied: the part's own slot lists never change here, but a copy keeps the walk
    // independent of whatever the equips below touch.
    const std::vector<AvatarPartSlot> logical = part->LogicalSlots();

    // During loading only the worn map is filled, with no conflicts, last-worn entries or repairs,
    // so parts arriving one after another do not push each other out.
    if (IsLoadingAvatar) {
        for (const AvatarPartSlot& s : logical) SetSlot(_wornParts, s.Slot(), part);
        part->ToggleTransformsToHide(false);
        return;
    }

    // Recorded before the early return below, so equipping a part that is already worn still marks
    // it as seen. CreatePayload sends the set.
    if (part->IsNew()) _seenParts.insert(part->Id());

    const Slot::AsEnum primary = PrimaryOf(part);
    // The part counts as worn only if its primary slot and all its logical slots hold it. If
    // another part has taken one of them, the equip runs in full.
    bool alreadyWorn = GetWornPart(primary) == part;
    for (const AvatarPartSlot& s : logical) alreadyWorn = alreadyWorn && GetWornPart(s.Slot()) == part;
    if (alreadyWorn) return;

    if (IAvatarPart* displaced = GetWornPart(primary)) {
        // The list is worked out once, while the maps still show the state before the change. Its
        // entries fall into three cases: the primary slot itself, an expansion slot, or a standard
        // slot that needs something put back.
        for (const AvatarPartSlot& conflict : displaced->GetConflictsWith(*part)) {
            const Slot::AsEnum c = conflict.Slot();
            if (c == primary) {
                // The map is written before Equip, and the sub-slot is overwritten even with null,
                // so no sub-part of the displaced part stays behind in it.
                SetSlot(_wornParts, c, part);
                SetSlot(_wornParts, Next(c), SubSlotEntry(part));
                part->SetRoot(root);
                part->Equip(root);
                if (IAvatarPart* entry = GetWornPart(Next(c))) entry->Equip(root);
                // The part that leaves gets true here; the part that stays gets false at the end
                // of the method.
                displaced->ToggleTransformsToHide(root, true);
            } else if (IsExpansion(c)) {
                // Expansion slots are never restored.
            } else {
                IAvatarPart* restored = GetLastWornPart(c);
                // A last-worn part is used only if this slot is its primary one; otherwise the
                // category's fallback is tried. For a conflict on Bottom, that means the last part
                // whose primary slot is Bottom, or else the fallback bottom.
                if (!restored || PrimaryOf(restored) != c) restored = GetFallbackPartFromCategory(c);
                // Nothing to put back (no last part, no fallback): the slot keeps what it holds.
                if (!restored || !restored->GetConflictsWith(*part).empty()) continue;
                // Reached only by a candidate that has no conflict with the new part, so the
                // restored part cannot push it out again.
                SetSlot(_wornParts, c, restored);
                SetSlot(_wornParts, Next(c), SubSlotEntry(restored));
                restored->SetRoot(root);
                restored->Equip(root);
                if (IAvatarPart* entry = GetWornPart(Next(c))) entry->Equip(root);
            }
        }
    }

    for (const AvatarPartSlot& s : logical) {
        const Slot::AsEnum slot = s.Slot();
        // If the conflict walk already wrote the primary slot, this finds the new part itself
        // there, and its own list of slots to unequip is the one applied.
        if (IAvatarPart* previous = GetWornPart(slot)) {
            previous->ToggleTransformsToHide(root, true);
            const auto* toUnequip = previous->SlotsToUnequip();
            // True when the old part's list names the category of the new one. UnequipSlots then
            // only clears the records and does not call Unequip on the parts in those slots.
            const bool blocksCategory =
                toUnequip && std::any_of(toUnequip->begin(), toUnequip->end(), [&](const AvatarPartSlot& u) {
                    return u.Slot() == part->CategorySlot();
                });
            UnequipSlots(previous, root, !blocksCategory);
            // Only the primary slot is remembered. A part that merely covers this slot as well
            // would be the wrong thing to restore here later.
            if (PrimaryOf(previous) == slot) {
                SetSlot(_lastWornParts, slot, previous);
                if (slot == Slot::Animation) previous->Unequip();
            }
        }
        // Must come after UnequipSlots, which may empty this very slot through OverridePart.
        SetSlot(_wornParts, slot, part);
    }

    part->ToggleTransformsToHide(false);
    // Writing the new part may have taken one slot from a part that covers several, so the check
    // runs once all slots are written.
    VerifyNoEmptyWornSlots();
}

// Clears the slots that a part asks to have emptied; a null list means it asks for none. With
// removeWornParts the occupants are also taken off the avatar, otherwise only the maps change.
void AvatarWardrobe::UnequipSlots(IAvatarPart* part, engine::Transform* root, bool removeWornParts) {
    if (!part) return;
    const auto* toUnequip = part->SlotsToUnequip();
    if (!toUnequip) return;
    const std::vector<AvatarPartSlot> slots = *toUnequip;
    for (const AvatarPartSlot& u : slots) {
        // Unequip has to come before OverridePart, which wipes the entry that GetWornPart reads.
        if (removeWornParts)
            if (IAvatarPart* worn = GetWornPart(u.Slot())) worn->Unequip(root);
        OverridePart(u.Slot());
    }
}

// Empties a slot and the one after it, so Hair 10 also clears Hair_Sub 11. If the part has its
// primary slot here, both entries are first saved as last worn; a part that only covers the slot
// is dropped without being remembered.
void AvatarWardrobe::OverridePart(Slot::AsEnum slot) {
    IAvatarPart* worn = GetWornPart(slot);
    if (!worn) return;
    if (PrimaryOf(worn) == slot) {
        SetSlot(_lastWornParts, slot, worn);
        SetSlot(_lastWornParts, Next(slot), GetWornPart(Next(slot)));
    }
    SetSlot(_wornParts, slot, nullptr);
    SetSlot(_wornParts, Next(slot), nullptr);
}

// Looks for parts that no longer hold all their logical slots. A part on Top 16 and Bottom 4 is
// half-worn once another part holds 4. The walk covers the main slots from Body 2 to Eyewear 20;
// Accessory 0 is not checked, and empty slots are passed over.
void AvatarWardrobe::VerifyNoEmptyWornSlots() {
    engine::Transform* root = RootOnScreenAvatar();
    for (int32_t k = Slot::Body; k <= Slot::Eyewear; k += 2) {
        const Slot::AsEnum slot = Slot::FromInt(k);
        const Slot::AsEnum sub = Next(slot);
        IAvatarPart* part = GetWornPart(slot);
        if (!part) continue;
        const std::vector<AvatarPartSlot> logical = part->LogicalSlots();
        const bool whole = std::all_of(logical.begin(), logical.end(),
                                       [&](const AvatarPartSlot& l) { return GetWornPart(l.Slot()) == part; });
        if (whole) continue;
        for (const AvatarPartSlot& l : logical) {
            // A half-worn part that also claims Outfit or a higher slot is cleared from this slot
            // without a replacement.
            if (l.Slot() >= Slot::Outfit) {
                SetSlot(_wornParts, slot, nullptr);
                SetSlot(_wornParts, sub, nullptr);
                continue;
            }
            IAvatarPart* last = GetLastWornPart(slot);
            if (last && PrimaryOf(last) == l.Slot()) {
                SetSlot(_wornParts, slot, last);
                IAvatarPart* lastSub = GetLastWornPart(sub);
                // The remembered sub-part goes back if there is one, otherwise the part's own.
                SetSlot(_wornParts, sub, lastSub ? lastSub : last->SubPart());
            } else if (IAvatarPart* fallback = GetFallbackPartFromCategory(slot)) {
                SetSlot(_wornParts, slot, fallback);
                SetSlot(_wornParts, sub, fallback->SubPart());
            } else {
                engine::Debug::LogWarning("AvatarWardrobe: no fallback part for slot " + Slot::Name(slot) +
                                          "; the half-worn " + part->Name() + " leaves it empty");
                SetSlot(_wornParts, slot, nullptr);
                SetSlot(_wornParts, sub, nullptr);
                continue;
            }
            // Not null here: both branches that reach this line have just written a part, and the
            // branch without one has left through continue.
            IAvatarPart* entry = GetWornPart(slot);
            entry->SetRoot(root);
            entry->Equip(root);
            if (IAvatarPart* entrySub = GetWornPart(sub)) entrySub->Equip(root);
        }
    }
    // Runs on each call, even when nothing was repaired, so the body is put on after any replaced
    // parts.
    if (IAvatarPart* body = GetWornPart(Slot::Body)) {
        body->SetRoot(root);
        body->Equip(root);
        if (IAvatarPart* sub = body->SubPart()) sub->Equip(root);
    }
}

// --- avatars and cameras --------------------------------------------------------------------

engine::Transform* AvatarWardrobe::RootOnScreenAvatar() const {
    // Callers must allow for null, which means that no animator is set.
    engine::Animator* animator = _animatorOnScreenAvatar.Get();
    return animator ? animator->GetTransform() : nullptr;
}

// Changes only the given avatar and leaves the worn map alone, which lets snapshots try on parts
// freely.
void AvatarWardrobe::PutOn(IAvatarPart* part, engine::Transform* root) const {
    if (!part) return;
    part->Equip(root);
    // A part without a sub-part (or that is its own) is put on alone.
    IAvatarPart* sub = part->SubPart();
    if (sub && sub != part) sub->Equip(root);
}

void AvatarWardrobe::EquipWornPartToOffscreen(Slot::AsEnum slot) { PutOn(GetWornPart(slot), RootOffScreenAvatar()); }

void AvatarWardrobe::RefreshOffscreenAvatar() {
    // The order is fixed by this list, not by GetEquipOrder. It names the eleven standard main
    // slots, with Body and BodyArt last; PutOn brings each part's sub-part along and ignores empty
    // slots.
    for (Slot::AsEnum slot : {Slot::Bottom, Slot::Top, Slot::Eyes, Slot::Eyewear, Slot::Hair, Slot::Eyebrows,
                              Slot::Face, Slot::Accessory, Slot::Shoes, Slot::Body, Slot::BodyArt})
        EquipWornPartToOffscreen(slot);
}

void AvatarWardrobe::SetAvatarTransformsVisibility(engine::Transform* root) {
    if (!root) return;
    auto apply = [root](const std::vector<Slot::AsEnum>& slots, bool active) {
        for (Slot::AsEnum slot : slots) {
            // Uses the lookup that does not log, because slots without a rig child, such as Body,
            // are acceptable here.
            const char* path = Slot::PhysicalPathOrNull(slot);
            if (!path) continue;
            if (engine::Transform* child = root->Find(path)) child->GetSceneObject()->SetActive(active);
        }
    };
    // Hiding comes second and so wins when a slot is in both lists, or when two slots share a
    // child: with Eyes visible and Head hidden, "Head" ends up off.
    apply(_visibleSlots, true);
    apply(_hiddenSlots, false);
}

// Removes the mesh but leaves the child active. A bottom without a skinned renderer is not
// touched.
void AvatarWardrobe::ForceNoMeshOnBottom(engine::Transform* root) {
    if (!root) return;
    engine::Transform* bottom = root->Find(Slot::PathBottom);
    if (!bottom) return;
    if (auto* skinned = bottom->GetSceneObject()->GetComponent<engine::SkinnedMeshRenderer>())
        skinned->SetSharedMesh(nullptr);
}

void AvatarWardrobe::RefreshAnimatorLayerWeights() {
    ApplyBlendweightToAnimation(0);
    ApplyBlendweightToAnimation(1);
}

// Blend shape 0 drives layer 1 and shape 1 drives layer 2, so layer 0 keeps its weight. Blend
// weights are in percent: 50 becomes a layer weight of 0.5.
void AvatarWardrobe::ApplyBlendweightToAnimation(int index) {
    engine::Animator* animator = _animatorOnScreenAvatar.Get();
    engine::SkinnedMeshRenderer* source = _avatarAnimWeightsSource.Get();
    if (!animator || !source) return;
    animator->SetLayerWeight(index + 1, source->GetBlendShapeWeight(index) * 0.01f);
}

void AvatarWardrobe::OverrideFarClipDistance(float distance) {
    if (engine::Camera* live = _liveCamera.Get()) live->SetFarClipPlane(distance);
}

// The stored distance is read in Setup, so Setup must have seen the live camera before this is
// called.
void AvatarWardrobe::ResetFarClipDistance() { OverrideFarClipDistance(_originalMaxClipDistance); }

namespace {
void LogMissingCamera(const std::string& name, const std::string& defaultName) {
    engine::Debug::LogError("Cannot find camera [" + name + "].\nUsing default camera: [" + defaultName + "]");
}
}  // namespace

// Finds a camera by its entry name and falls back to the first entry with an error. Null is still
// possible: with an empty list, or when the chosen entry's camera reference is empty.
AvatarWardrobeCam* AvatarWardrobe::GetWardrobeCamera(const std::string& cameraName) const {
    for (const WardrobeCam& entry : _thumbnailCameras)
        if (entry.Name == cameraName) return entry.Camera.Get();
    if (_thumbnailCameras.empty()) {
        engine::Debug::LogError("Cannot find camera [" + cameraName + "].\nNo thumbnail camera is set");
        return nullptr;
    }
    LogMissingCamera(cameraName, _thumbnailCameras.front().Name);
    return _thumbnailCameras.front().Camera.Get();
}

// Matches the name of the camera's scene object and skips empty references. The first camera in
// the list is the default, which ResetAvatarCamera also uses.
engine::Camera* AvatarWardrobe::GetAvatarCamera(const std::string& cameraName) const {
    for (const auto& camera : _avatarCameras)
        if (engine::Camera* c = camera.Get(); c && c->GetSceneObject()->Name() == cameraName) return c;
    if (_avatarCameras.empty()) {
        engine::Debug::LogError("Cannot find camera [" + cameraName + "].\nNo avatar camera is set");
        return nullptr;
    }
    engine::Camera* fallback = _avatarCameras.front().Get();
    LogMissingCamera(cameraName, fallback ? fallback->GetSceneObject()->Name() : std::string());
    return fallback;
}

void AvatarWardrobe::ShowAvatarCamera(const std::string& cameraId) { MoveToCameraPOV(GetAvatarCamera(cameraId)); }

void AvatarWardrobe::ResetAvatarCamera() {
    MoveToCameraPOV(_avatarCameras.empty() ? nullptr : _avatarCameras.front().Get());
}

// Glides the live camera to the target's position, rotation and field of view in half a second.
// Only the position has a tween; the other two are blended by hand in its update callback.
void AvatarWardrobe::MoveToCameraPOV(engine::Camera* targetCamera) {
    engine::Camera* live = _liveCamera.Get();
    if (!live || !targetCamera) return;
    engine::Transform* liveTransform = live->GetTransform();
    const float fromFov = live->FieldOfView();
    const engine::Quaternion fromRotation = liveTransform->LocalRotation();
    const double startTime = engine::Time::GameTime();
    // Ends a move still in progress, so two tweens do not pull at the same transform.
    engine::TweenManager::Kill(liveTransform);

    // The callbacks run later, when either camera may be gone, so they hold references and check
    // them each time.
    engine::Ref<engine::Camera> liveRef = live;
    engine::Ref<engine::Camera> targetRef = targetCamera;
    engine::TweenShortcuts::Move(*liveTransform, targetCamera->GetTransform()->Position(), 0.5f)
        ->SetEase(engine::Ease::InOutQuad)
        ->OnUpdate(engine::Bind(this, [liveRef, targetRef, fromFov, fromRotation, startTime] {
            engine::Camera* l = liveRef.Get();
            engine::Camera* t = targetRef.Get();
            if (!l || !t) return;
            // Doubling maps the half second onto 0 to 1, in step with the position tween: after
            // 0.125 s the value is 0.25, which InOutQuad eases to 0.125.
            const float elapsed = static_cast<float>(engine::Time::GameTime() - startTime) * 2.0f;
            const float eased = engine::Mathf::Clamp01(
                engine::EaseFunctions::Evaluate(engine::Ease::InOutQuad, engine::Mathf::Clamp01(elapsed)));
            l->SetFieldOfView(engine::Mathf::Lerp(fromFov, t->FieldOfView(), eased));
            l->GetTransform()->SetLocalRotation(
                engine::Quaternion::Lerp(fromRotation, t->GetTransform()->LocalRotation(), eased));
        }))
        ->OnComplete(engine::Bind(this, [liveRef, targetRef] {
            engine::Camera* l = liveRef.Get();
            engine::Camera* t = targetRef.Get();
            if (!l || !t) return;
            // The last update may stop just short of 1, so the end values are copied outright.
            l->SetFieldOfView(t->FieldOfView());
            l->GetTransform()->SetLocalPosition(t->GetTransform()->LocalPosition());
            l->GetTransform()->SetLocalRotation(t->GetTransform()->LocalRotation());
        }));
}

// --- snapshots ------------------------------------------------------------------------------

void AvatarWardrobe::TakeSnapshotOfPart(IAvatarPart* part, SnapshotComplete onComplete) {
    AvatarPartCam* cam = _partCamera.Get();
    // The callback is still called, with null, so a caller waiting for the picture is not left
    // hanging.
    if (!cam) {
        engine::Debug::LogError("AvatarWardrobe: no part camera");
        if (onComplete) onComplete(nullptr);
        return;
    }
    cam->CaptureSnapshot(part, std::move(onComplete));
}

void AvatarWardrobe::TakeSnapshots(const std::string& cameraName, const std::vector<IAvatarPart*>& presets,
                                   int currentIndex, SnapshotsComplete onComplete,
                                   engine::TextureFormat textureFormat) {
    // Dresses the off-screen avatar before the camera is looked up; the result is passed on as the
    // camera's refresh flag. If no camera is found, the method returns without calling onComplete.
    const bool refresh = PrepOffscreenAvatar(presets);
    AvatarWardrobeCam* cam = GetWardrobeCamera(cameraName);
    if (!cam) return;
    cam->TakeSnapshots(
        presets,
        SnapshotsComplete(engine::Bind(this, [this, onComplete](const Textures& textures, bool refreshSelection) {
            // The batch's receiver owns these textures; the event's listeners only look.
            if (onComplete) onComplete(textures, refreshSelection);
            const Textures* outer = _raisingTextures;
            // While this is null, TakeSnapshotTexture refuses every request, so a listener cannot
            // claim a texture that belongs to onComplete's receiver. The outer value is put back
            // for the case that this runs inside another raise.
            _raisingTextures = nullptr;
            if (OnShotsReady) OnShotsReady(textures, refreshSelection);
            _raisingTextures = outer;
        })),
        currentIndex, refresh, textureFormat);
}

void AvatarWardrobe::RefreshSnapshots(const std::string& cameraName, const std::vector<IAvatarPart*>& presets,
                                      int fromIndex) {
    // The result is not needed, because the camera is told to refresh in any case. Each picture
    // goes out on its own through RaiseSnapshotReady, which destroys it if no listener takes it.
    PrepOffscreenAvatar(presets);
    AvatarWardrobeCam* cam = GetWardrobeCamera(cameraName);
    if (!cam) return;
    cam->TakeSnapshots(presets,
                       SnapshotComplete(engine::Bind(
                           this, [this](const std::shared_ptr<engine::Texture2D>& t) { RaiseSnapshotReady(t); })),
                       fromIndex, true, engine::TextureFormat::ARGB32);
}

void AvatarWardrobe::TakeSnapshots(const std::string& cameraName, IAvatarPartRange* range,
                                   float currentNormalizedValue, int shots) {
    // A range is shot without PrepOffscreenAvatar, so the off-screen avatar keeps what it wears.
    // Textures that no listener takes are destroyed after the event.
    AvatarWardrobeCam* cam = GetWardrobeCamera(cameraName);
    if (!cam) return;
    cam->TakeSnapshots(range,
                       SnapshotsComplete(engine::Bind(
                           this, [this](const Textures& textures, bool) { RaiseShotsReady(textures, false); })),
                       currentNormalizedValue, shots, true);
}

// Dresses the off-screen avatar in the worn parts, then swaps out those that conflict with the
// presets to be shot. Returns true only if the part in the first preset's primary slot still holds
// all its logical slots. A false result does not undo the dressing.
bool AvatarWardrobe::PrepOffscreenAvatar(const std::vector<IAvatarPart*>& presets) {
    if (presets.empty()) return false;
    engine::Transform* root = RootOffScreenAvatar();
    SetAvatarTransformsVisibility(root);
    RefreshOffscreenAvatar();

    for (int32_t k = 0; k <= Slot::Eyewear; k += 2) {
        IAvatarPart* current = GetWornPart(Slot::FromInt(k));
        if (!current) continue;
        for (IAvatarPart* preset : presets) {
            if (!preset) continue;
            const Slot::AsEnum presetPrimary = PrimaryOf(preset);
            for (const AvatarPartSlot& conflict : preset->GetConflictsWith(*current)) {
                const Slot::AsEnum c = conflict.Slot();
                // The preset's own slot needs no replacement, because the preset is what will be
                // shown there.
                if (c == presetPrimary || IsExpansion(c)) continue;
                IAvatarPart* replacement = GetLastWornPart(c);
                // The last-worn part is used only if its category is the slot being walked;
                // otherwise the fallback for the conflicting slot is tried, and without one the
                // avatar stays as it is.
                if (!replacement || replacement->CategorySlot() != Slot::FromInt(k))
                    replacement = GetFallbackPartFromCategory(c);
                if (!replacement) continue;
                PutOn(replacement, root);
                // The following presets are compared with the replacement, since that is what the
                // avatar now wears.
                current = replacement;
            }
        }
        current->ToggleTransformsToHide(root, false);
    }

    IAvatarPart* worn = GetWornPart(PrimaryOf(presets.front()));
    if (!worn) return false;
    for (const AvatarPartSlot& l : worn->LogicalSlots())
        if (GetWornPart(l.Slot()) != worn) return false;
    if (IAvatarPart* body = GetWornPart(Slot::Body)) body->Equip(root);
    return true;
}

// Lets a listener claim a texture during a raise; true means that the listener now owns it.
// Outside a raise, for an unknown texture or for one already claimed, the answer is false, so a
// texture has at most one owner.
bool AvatarWardrobe::TakeSnapshotTexture(const engine::Texture2D* texture) {
    if (!texture || !_raisingTextures) return false;
    const bool raised = std::any_of(_raisingTextures->begin(), _raisingTextures->end(),
                                    [texture](const auto& t) { return t.get() == texture; });
    if (!raised) return false;
    if (std::find(_takenTextures.begin(), _takenTextures.end(), texture) != _takenTextures.end()) return false;
    _takenTextures.push_back(texture);
    return true;
}

void AvatarWardrobe::RaiseSnapshotReady(const std::shared_ptr<engine::Texture2D>& texture) {
    // The temporary list lives until this call returns, so the pointer kept to it during the raise
    // stays valid.
    RaiseShotsOrSnapshot(Textures{texture}, [&] {
        if (OnSnapshotReady) OnSnapshotReady(texture);
    });
}

void AvatarWardrobe::RaiseShotsReady(const Textures& textures, bool refreshSelection) {
    RaiseShotsOrSnapshot(textures, [&] {
        if (OnShotsReady) OnShotsReady(textures, refreshSelection);
    });
}

void AvatarWardrobe::RaiseShotsOrSnapshot(const Textures& textures, const std::function<void()>& raise) {
    // A listener may cause another raise, so the outer list and its claims are set aside here and
    // put back afterwards.
    const Textures* outerRaising = _raisingTextures;
    std::vector<const engine::Texture2D*> outerTaken = std::move(_takenTextures);
    _takenTextures.clear();
    _raisingTextures = &textures;
    raise();
    const std::vector<const engine::Texture2D*> taken = std::move(_takenTextures);
    _raisingTextures = outerRaising;
    _takenTextures = std::move(outerTaken);
    // What nobody claimed is destroyed: of three textures with one taken, two go. Listeners that
    // want to keep a texture must claim it before they return.
    for (const auto& t : textures)
        if (t && std::find(taken.begin(), taken.end(), t.get()) == taken.end()) engine::Destroy(t.get());
}

// --- outfit, photo, random avatar -----------------------------------------------------------

std::shared_ptr<backend::PayloadAvatar> AvatarWardrobe::CreatePayload() const {
    using backend::PayloadAvatarItem;
    // Reads the eleven standard main slots; an empty one passes null to FromPart. Sub-slots and
    // expansion slots are not read here.
    auto payload = std::make_shared<backend::PayloadAvatar>();
    payload->Body = PayloadAvatarItem::FromPart(GetWornPart(Slot::Body));
    payload->Top = PayloadAvatarItem::FromPart(GetWornPart(Slot::Top));
    payload->Bottom = PayloadAvatarItem::FromPart(GetWornPart(Slot::Bottom));
    payload->Shoes = PayloadAvatarItem::FromPart(GetWornPart(Slot::Shoes));
    payload->Eyes = PayloadAvatarItem::FromPart(GetWornPart(Slot::Eyes));
    payload->Eyewear = PayloadAvatarItem::FromPart(GetWornPart(Slot::Eyewear));
    payload->Eyebrows = PayloadAvatarItem::FromPart(GetWornPart(Slot::Eyebrows));
    payload->Accessories = PayloadAvatarItem::FromPart(GetWornPart(Slot::Accessory));
    payload->Hair = PayloadAvatarItem::FromPart(GetWornPart(Slot::Hair));
    payload->Face = PayloadAvatarItem::FromPart(GetWornPart(Slot::Face));
    payload->BodyArt = PayloadAvatarItem::FromPart(GetWornPart(Slot::BodyArt));
    payload->SeenParts = std::vector<std::string>(_seenParts.begin(), _seenParts.end());
    return payload;
}

std::shared_ptr<engine::Texture2D> AvatarWardrobe::CaptureProfileImage() {
    engine::Camera* camera = _profilePhotoCamera.Get();
    if (!camera) {
        engine::Debug::LogError("AvatarWardrobe: no profile photo camera");
        return nullptr;
    }
    // The camera has to draw first, because the next line copies whatever its target holds.
    camera->Render();
    return core::ColorExtension::RenderTexture2D(camera->GetTargetTexture(), engine::TextureFormat::RGBA32);
}

void AvatarWardrobe::CaptureProfileImage(ProfileImageCallback callback) {
    StartRoutine(CaptureProfileImageIE(std::move(callback)));
}

// The callback is taken by value, so it outlives the caller's frame while the routine is
// suspended.
engine::Routine AvatarWardrobe::CaptureProfileImageIE(ProfileImageCallback callback) {
    if (engine::Animator* animator = _animatorOnScreenAvatar.Get())
        animator->SetBool(AvatarConstants::AnimatorBools::IdleStill, true);
    // Gives the animator a frame to take up the still pose before the picture is drawn.
    co_await engine::NextFrame{};
    std::shared_ptr<engine::Texture2D> texture = CaptureProfileImage();
    if (callback) callback(texture);
    // The animator is fetched again, as it may have gone during the wait or in the callback.
    if (engine::Animator* animator = _animatorOnScreenAvatar.Get())
        animator->SetBool(AvatarConstants::AnimatorBools::IdleStill, false);
}

std::shared_ptr<FullAvatarPreset> AvatarWardrobe::DrawFullPreset() const {
    AvatarCollection* catalogue = _avatarCollection.get();
    if (!catalogue || catalogue->FullPresets.empty()) {
        engine::Debug::LogError("AvatarWardrobe: no full presets to draw a random avatar from");
        return nullptr;
    }
    const int n = static_cast<int>(catalogue->FullPresets.size());
    // The drawn number is used directly as an index, so it has to lie between 0 and n - 1.
    return catalogue->FullPresets[static_cast<size_t>(engine::Engine::Current().GetRandom().Range(0, n))];
}

void AvatarWardrobe::WearFullPreset(const FullAvatarPreset& preset) {
    AvatarCollection* catalogue = _avatarCollection.get();
    if (!catalogue) return;
    preset.ApplyFullPreset(*catalogue, RootOffScreenAvatar(), false);
    preset.ApplyFullPreset(*catalogue, RootOnScreenAvatar(), true);
    // Comes after both avatars are dressed, so the layers follow the blend weights that the preset
    // leaves behind.
    RefreshAnimatorLayerWeights();
}

void AvatarWardrobe::RandomizeCurrentWardrobe() {
    if (std::shared_ptr<FullAvatarPreset> preset = DrawFullPreset()) WearFullPreset(*preset);
}

void AvatarWardrobe::RandomizeCurrentWardrobe(engine::Handler<void()> onWorn) {
    // Drops an earlier draw that is still waiting for its downloads, so it cannot replace this one
    // later; its onWorn is not called.
    StopRoutine(_wearWhenLoaded);
    _wearWhenLoaded = {};
    std::shared_ptr<FullAvatarPreset> preset = DrawFullPreset();
    AvatarCollection* catalogue = _avatarCollection.get();
    if (preset && catalogue && !IsReadyToWear(*preset)) {
        // Moves this preset's downloads forward, then lets a routine wait for them instead of
        // wearing parts without assets.
        catalogue->PrioritizeDownloadsOf(preset->ToPayloadAvatar());
        _wearWhenLoaded = StartRoutine(WearFullPresetWhenLoaded(std::move(preset), std::move(onWorn)));
        return;
    }
    if (preset) WearFullPreset(*preset);
    // Called even when no preset could be drawn, so the caller always gets an answer on this path.
    if (onWorn) onWorn();
}

bool AvatarWardrobe::IsReadyToWear(const FullAvatarPreset& preset) const {
    AvatarCollection* catalogue = _avatarCollection.get();
    if (!catalogue) return true;
    const std::vector<IAvatarPart*>& queue = catalogue->DownloadQueue();
    for (IAvatarPart* part : preset.PartsToWear(*catalogue)) {
        // A failed part counts as ready, because waiting would not bring it.
        if (part->IsAssetBundlesLoaded() || part->IsAssetBundlesFailed()) continue;
        // An unloaded part holds the preset back only while it is queued. One outside the queue
        // may never load, and waiting for it could go on forever.
        if (std::find(queue.begin(), queue.end(), part) != queue.end()) return false;
    }
    return true;
}

// Checks once per frame and holds the preset by shared pointer, so it stays alive through the
// wait. If the catalogue disappears, IsReadyToWear returns true and the loop ends.
engine::Routine AvatarWardrobe::WearFullPresetWhenLoaded(std::shared_ptr<FullAvatarPreset> preset,
                                                         engine::Handler<void()> onWorn) {
    // Put on early, a part without its assets has nothing to show and logs an error.
    while (!IsReadyToWear(*preset)) co_await engine::NextFrame{};
    // Cleared before onWorn runs, so a new RandomizeCurrentWardrobe from there does not try to
    // stop this very routine.
    _wearWhenLoaded = {};
    WearFullPreset(*preset);
    if (onWorn) onWorn();
}

// The map keeps ownership, so the pointer is good only until Cleanup or the next Setup clears it.
// Null when no thumbnail camera has that resolution.
engine::RenderTexture* AvatarWardrobe::GetTargetTexture(int resolution) const {
    auto it = _targetTextures.find(resolution);
    return it == _targetTextures.end() ? nullptr : it->second.get();
}

}  // namespace avatar
