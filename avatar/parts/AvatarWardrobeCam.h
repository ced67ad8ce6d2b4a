#pragma once
#include <memory>
#include <vector>

#include "avatar/parts/AvatarCaptureCam.h"
#include "engine/core/Transform.h"

namespace avatar {

class IAvatarPartRange;

// Photographs parts worn by the offscreen avatar: one thumbnail per part of a list, or a series
// of shots across a range part. The routines run on the app-wide routine host.
class AvatarWardrobeCam : public AvatarCaptureCam {
public:
    // Root of the offscreen avatar the shots dress.
    engine::Ref<engine::Transform> _wardrobeAvatarRoot;

    // Stops a running batch, then shoots every part; `onComplete` gets the batch.
    virtual void TakeSnapshots(const std::vector<IAvatarPart*>& parts, SnapshotsComplete onComplete,
                               int currentPart, bool refreshSelection,
                               engine::TextureFormat textureFormat = engine::TextureFormat::ARGB32);
    // Shoots from `fromIndex`, each shot going to `onCompleteSnap`; an earlier batch runs on
    // unless `abortCurrentSequences`.
    virtual void TakeSnapshots(const std::vector<IAvatarPart*>& parts, SnapshotComplete onCompleteSnap, int fromIndex,
                               bool abortCurrentSequences,
                               engine::TextureFormat textureFormat = engine::TextureFormat::ARGB32);
    // Stops a running batch, then shoots the range at `shots` values from 0 to 1.
    virtual void TakeSnapshots(IAvatarPartRange* partsRange, SnapshotsComplete onComplete,
                               float currentNormalizedValue, int shots, bool refreshSelection);

    static bool IsAllTrue(const std::vector<bool>& flags);

protected:
    virtual engine::Routine TakeSnapshotsIE(std::vector<IAvatarPart*> parts, SnapshotsComplete onComplete,
                                            SnapshotComplete onCompleteSnap, int fromIndex, int currentPart,
                                            bool refreshSelection, engine::TextureFormat textureFormat);
    virtual engine::Routine TakeSnapshotsIE(IAvatarPartRange* partsRange, SnapshotsComplete onComplete,
                                            float currentNormalizedValue, int shots);

private:
    void Start(engine::Routine routine);
};

}  // namespace avatar
