/*
 * Takes thumbnails by dressing an offscreen avatar in one part after another and rendering it over
 * several frames. The public TakeSnapshots overloads settle what happens to a batch under way,
 * then pass a TakeSnapshotsIE routine to Start, which keeps its handle in _takeSnapshotsCR. The
 * part-list routine goes round its list until every entry is shot or given up as failed; the range
 * routine steps one part through evenly spaced values. Both end by putting back the caller's
 * current choice, where one is given, clearing the handle and then reporting.
 */
#include "avatar/parts/AvatarWardrobeCam.h"

#include <algorithm>

#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarPartPresets.h"
#include "core/AsyncProcessor.h"
#include "engine/compat/Format.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"

namespace avatar {

namespace {
// Picks out the parts that are taken off again after their shot. A part without a primary slot
// does not count.
bool IsPoseSlot(const IAvatarPart* part) {
    const auto primary = part->PrimarySlot();
    if (!primary) return false;
    const AvatarPartSlot::AsEnum s = primary->Slot();
    return s == AvatarPartSlot::Animation || s == AvatarPartSlot::StickerFullShot ||
           s == AvatarPartSlot::StickerHalfShot;
}
}  // namespace

// True for an empty list too, so a batch without parts skips the loop in TakeSnapshotsIE, and its
// modulo by the part count, and completes at once.
bool AvatarWardrobeCam::IsAllTrue(const std::vector<bool>& flags) {
    return std::all_of(flags.begin(), flags.end(), [](bool f) { return f; });
}

void AvatarWardrobeCam::Start(engine::Routine routine) {
    // The handle is taken before the first step runs to its end: a batch that completes inside
    // StartCR clears it again.
    engine::RoutineHandle handle = core::AsyncProcessor::StartCR(std::move(routine));
    if (handle.IsRunning()) {
        _takeSnapshotsCR = handle;
        Track(handle);
    }
}

void AvatarWardrobeCam::TakeSnapshots(const std::vector<IAvatarPart*>& parts, SnapshotsComplete onComplete,
                                      int currentPart, bool refreshSelection, engine::TextureFormat textureFormat) {
    // The stopped batch does not reach its own `onComplete`.
    if (_takeSnapshotsCR) core::AsyncProcessor::StopCR(_takeSnapshotsCR);
    _takeSnapshotsCR = {};
    Start(TakeSnapshotsIE(parts, std::move(onComplete), {}, 0, currentPart, refreshSelection, textureFormat));
}

void AvatarWardrobeCam::TakeSnapshots(const std::vector<IAvatarPart*>& parts, SnapshotComplete onCompleteSnap,
                                      int fromIndex, bool abortCurrentSequences,
                                      engine::TextureFormat textureFormat) {
    if (abortCurrentSequences && _takeSnapshotsCR) {
        core::AsyncProcessor::StopCR(_takeSnapshotsCR);
        _takeSnapshotsCR = {};
    }
    // The -1 for `currentPart` fails the range check at the end of the routine, so no part is put
    // back on after such a batch.
    Start(TakeSnapshotsIE(parts, {}, std::move(onCompleteSnap), fromIndex, -1, true, textureFormat));
}

void AvatarWardrobeCam::TakeSnapshots(IAvatarPartRange* partsRange, SnapshotsComplete onComplete,
                                      float currentNormalizedValue, int shots, bool /*refreshSelection*/) {
    if (_takeSnapshotsCR) core::AsyncProcessor::StopCR(_takeSnapshotsCR);
    _takeSnapshotsCR = {};
    Start(TakeSnapshotsIE(partsRange, std::move(onComplete), currentNormalizedValue, shots));
}

// The list is copied into the routine, but its entries are plain pointers, so the parts must
// outlive the batch.
engine::Routine AvatarWardrobeCam::TakeSnapshotsIE(std::vector<IAvatarPart*> parts, SnapshotsComplete onComplete,
                                                   SnapshotComplete onCompleteSnap, int fromIndex, int currentPart,
                                                   bool refreshSelection, engine::TextureFormat textureFormat) {
    // The routine runs on the app-wide host: every step after a wait first checks that this
    // camera and the root are still there.
    engine::Ref<AvatarWardrobeCam> self = this;
    engine::Ref<engine::Transform> rootRef = _wardrobeAvatarRoot;
    const int n = static_cast<int>(parts.size());
    std::vector<std::shared_ptr<engine::Texture2D>> textures(static_cast<size_t>(n));
    std::vector<bool> shotTaken(static_cast<size_t>(n), false);
    bool unequipAfterShot = false;
    int skipOffset = 0;
    int totalShotsTaken = 0;

    while (!IsAllTrue(shotTaken)) {
        // Shots and skips both move the index on. The double modulo keeps it in 0..n-1 even for a
        // negative `fromIndex`: with n = 4 and -1, -1 % 4 is -1, plus 4 is 3, so the last part
        // comes first.
        const int index = ((fromIndex + skipOffset + totalShotsTaken) % n + n) % n;
        IAvatarPart* part = parts[static_cast<size_t>(index)];
        const size_t at = static_cast<size_t>(index);
        if (!shotTaken[at] && (!part || part->IsAssetBundlesFailed())) {
            // Nothing to photograph, and a failed download never arrives: done, with no texture.
            shotTaken[at] = true;
            // Neither counter moves here: the next turn finds this entry marked and steps past it
            // through the skip branch.
            continue;
        }
        if (!shotTaken[at] && part->IsAssetBundlesLoaded()) {
            for (int f = part->FramesToWaitBetweenThumbnailShots(); f > 0; --f) {
                co_await engine::NextFrame{};
                if (!self || !rootRef) co_return;
            }
            engine::Transform* root = rootRef.Get();
            part->Equip(root);
            part->ToggleTransformsToHide(root, false);
            // A sub-part is worn together with its owner; the comparison keeps a part that names
            // itself from being equipped twice.
            if (IAvatarPart* sub = part->SubPart(); sub && sub != part) sub->Equip(root);
            co_await engine::NextFrame{};
            if (!self || !rootRef) co_return;
            std::shared_ptr<engine::Texture2D> texture = RenderShot(textureFormat, part->Id());
            co_await engine::NextFrame{};
            if (!self || !rootRef) co_return;
            root = rootRef.Get();
            textures[at] = texture;
            if (onCompleteSnap) onCompleteSnap(texture);
            // The callback is outside code and may have destroyed the camera or the avatar, so
            // both are checked again although no frame has passed.
            if (!self || !rootRef) co_return;
            // The flag stays set for the rest of the batch: after the first pose part, later parts
            // are taken off too, whatever their slot.
            if (unequipAfterShot || IsPoseSlot(part)) {
                unequipAfterShot = true;
                part->Unequip(root);
            }
            part->ToggleTransformsToHide(root, true);
            ++totalShotsTaken;
            shotTaken[at] = true;
        } else {
            // Reached for a part already shot or still loading. The offset wraps to 0 after at
            // most n skips, and the frame given up there keeps the loop from spinning while
            // downloads are pending.
            skipOffset = (skipOffset + 1) % n;
            if (skipOffset == 0) {
                co_await engine::NextFrame{};
                if (!self || !rootRef) co_return;
            }
        }
    }

    if (currentPart >= 0 && currentPart < n)
        if (IAvatarPart* part = parts[static_cast<size_t>(currentPart)]) part->Equip(rootRef.Get());
    // Cleared before the callback, so an `onComplete` that starts a new batch does not try to stop
    // the routine it is called from.
    _takeSnapshotsCR = {};
    if (onComplete) onComplete(textures, refreshSelection);
}

engine::Routine AvatarWardrobeCam::TakeSnapshotsIE(IAvatarPartRange* partsRange, SnapshotsComplete onComplete,
                                                   float currentNormalizedValue, int shots) {
    engine::Ref<AvatarWardrobeCam> self = this;
    engine::Ref<engine::Transform> rootRef = _wardrobeAvatarRoot;
    const int count = std::max(shots, 0);
    std::vector<std::shared_ptr<engine::Texture2D>> textures(static_cast<size_t>(count));
    // A null range takes no shots, but `onComplete` still gets `count` empty textures.
    if (partsRange) {
        // The shots span 0 to 1 inclusive: five give an interval of 0.25 and the values 0, 0.25,
        // 0.5, 0.75 and 1. A single shot would divide by zero, so it uses 1.0 and is taken at
        // value 0.
        const float interval = count < 2 ? 1.0f : 1.0f / static_cast<float>(count - 1);
        for (int i = 0; i < count; ++i) {
            partsRange->SetNormalizedValue(interval * static_cast<float>(i));
            partsRange->Equip(rootRef.Get());
            co_await engine::NextFrame{};
            if (!self || !rootRef) co_return;
            std::shared_ptr<engine::Texture2D> texture =
                RenderShot(engine::TextureFormat::RGBA32, engine::compat::Format("{0} ({1})", partsRange->Id(), i));
            co_await engine::NextFrame{};
            if (!self || !rootRef) co_return;
            textures[static_cast<size_t>(i)] = texture;
        }
        partsRange->SetNormalizedValue(currentNormalizedValue);
        partsRange->Equip(rootRef.Get());
    }
    _takeSnapshotsCR = {};
    if (onComplete) onComplete(textures, false);
}

}  // namespace avatar
