/*
 * Runs an avatar rig inside a game: places and hides it at set-up, equips the parts it is given,
 * reveals it after a delay and, in one subclass, speaks a greeting. LoadAvatarParts requests the
 * show, sorts the parts and passes them to EquipPart, which records what is worn in _wornParts.
 * Setup resets that map, so it belongs before any loading. _showCR is the pending show shared by
 * ShowAvatar and ShowCR.
 */
#include "avatar/parts/InGameAvatar.h"

#include <algorithm>

#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPart.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "host/localization/LocTranslations.h"

namespace avatar {

engine::SceneObject* InGameAvatar::RootGO() const {
    engine::Transform* root = Root();
    return root ? root->GetSceneObject() : nullptr;
}

void InGameAvatar::Setup() {
    Character::Setup();
    GetTransform()->SetLocalPosition(_startPosition());
    GetTransform()->SetLocalEulerAngles(_startRotation());
    _wornParts.clear();
    for (int s = 0; s < AvatarPartSlot::STANDARD_SLOTS_COUNT; ++s) _wornParts[AvatarPartSlot::FromInt(s)] = nullptr;
    HideAvatar();
    if (_avatarCollection) _avatarCollection->Initialize({}, false, nullptr);
}

void InGameAvatar::Cleanup() {
    Character::Cleanup();
    // Dropping the handle keeps a later ShowAvatar from seeing a pending show.
    _showCR = {};
    CleanupAvatarCollection();
}

void InGameAvatar::CleanupAvatarCollection() {
    if (_avatarCollection) _avatarCollection->Cleanup();
}

void InGameAvatar::HideAvatar() {
    if (engine::SceneObject* root = RootGO()) root->SetActive(false);
}

void InGameAvatar::ShowAvatar(float showDelay) {
    engine::SceneObject* root = RootGO();
    if (_showCR && _showCR.IsRunning()) {
        // With ShowAvatar(2) pending, ShowAvatar(1) changes nothing, while ShowAvatar(0) stops the
        // wait and shows the rig now.
        if (showDelay != 0) return;
        StopRoutine(_showCR);
        _showCR = {};
        if (root) root->SetActive(true);
        return;
    }
    if (root && !root->ActiveSelf()) _showCR = StartRoutine(ShowCR(showDelay));
}

engine::Routine InGameAvatar::ShowCR(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    _showCR = {};
    if (engine::SceneObject* root = RootGO()) root->SetActive(true);
}

void InGameAvatar::LoadAvatarParts(const std::vector<AvatarPart*>& parts, float showDelay) {
    ShowAvatar(showDelay);
    std::vector<AvatarPart*> sorted = parts;
    // A stable sort keeps parts that compare equal in the caller's order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const AvatarPart* a, const AvatarPart* b) {
        return AvatarPart::EquipSorter.Compare(a, b) < 0;
    });
    AvatarPart* outfit = nullptr;
    auto equip = [this](AvatarPart* part) {
        part->SetRoot(Root());
        EquipPart(part);
        // A part can be its own sub-part; the check keeps it from being equipped twice.
        if (IAvatarPart* sub = part->SubPart(); sub && sub != part) EquipPart(sub);
    };
    for (AvatarPart* part : sorted) {
        if (!part) continue;
        const auto primary = part->PrimarySlot();
        if (primary && primary->Slot() == AvatarPartSlot::Outfit) {
            // Held back until the other parts are on. With several outfits, only the last in
            // sorted order is equipped.
            outfit = part;
            continue;
        }
        equip(part);
    }
    if (outfit) equip(outfit);
}

IAvatarPart* InGameAvatar::WornPart(AvatarPartSlot::AsEnum slot) const {
    auto it = _wornParts.find(slot);
    return it == _wornParts.end() ? nullptr : it->second;
}

void InGameAvatar::EquipPart(IAvatarPart* part) {
    if (!part) return;
    const auto primary = part->PrimarySlot();
    // Parts without a primary slot share the key just past the standard slots, so each displaces
    // the one before.
    const AvatarPartSlot::AsEnum s = primary ? primary->Slot() : AvatarPartSlot::STANDARD_SLOTS_COUNT;
    if (IAvatarPart* previous = WornPart(s); previous && previous != part) previous->ToggleTransformsToHide(true);
    part->Equip();
    _wornParts[s] = part;  // a missing key is added
    // Only the key s was recorded above, so a part that also covers another logical slot finds a
    // different part or null there, and the toggle is called once.
    for (const AvatarPartSlot& slot : part->LogicalSlots()) {
        if (WornPart(slot.Slot()) != part) {
            part->ToggleTransformsToHide(false);
            break;
        }
    }
}

// --- the chapter game's greeting ------------------------------------------------------------------

void AvatarInGameTumbra::GreetPlayer() {
    StartRoutine(GreetCR());
}

engine::Routine AvatarInGameTumbra::GreetCR() {
    // The wait is 5 seconds by default. DoGreetPlayerDone, passed as the callback, speaks the
    // second line and passes none itself, which ends the chain.
    co_await engine::WaitForSeconds{_startDelay()};
    SpeakToPlayer(host::LocTranslations::GetTranslation("AVATARINGAME_HELLO", "hello!"), 3, FaceAnimation::Happy,
                  ActionAnimation::Wave, engine::Bind(this, &AvatarInGameTumbra::DoGreetPlayerDone));
}

void AvatarInGameTumbra::DoGreetPlayerDone() {
    SpeakToPlayer(host::LocTranslations::GetTranslation("AVATARINGAME_TAP_RESOURCE_TO_COLLECT",
                                                        "tap on the resource to collect it!"),
                  3, FaceAnimation::Happy, ActionAnimation::None);
}

}  // namespace avatar
