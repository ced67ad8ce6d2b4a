#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureFormat.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace avatar {

class IAvatarPart;

// Base of the thumbnail cameras: a camera that never renders on its own; each shot renders it
// once into its target and reads the target back into a new texture, which belongs to whoever
// the callback hands it to.
class AvatarCaptureCam : public core::ComponentSetup {
public:
    // One finished shot; none when no shot could be taken.
    using SnapshotComplete = engine::Delegate<void(const std::shared_ptr<engine::Texture2D>&)>;
    // A finished batch, one entry per requested part, with the request's refresh flag.
    using SnapshotsComplete =
        engine::Delegate<void(const std::vector<std::shared_ptr<engine::Texture2D>>&, bool refreshSelection)>;

    // The target the camera draws into.
    engine::Ref<engine::RenderTexture> _targetTexture;

    // Takes the camera of its own object and points it at the target.
    void Setup() override;
    // Stops every snapshot routine this camera started, wherever it runs.
    void Cleanup() override;
    // Used from the next Setup.
    void SetTargetTexture(engine::RenderTexture* renderTexture) { _targetTexture = renderTexture; }
    engine::Camera* GetCamera() const { return _camera.Get(); }
    engine::RenderTexture* TargetTexture() const { return _targetTexture.Get(); }
    // Whether a snapshot routine this camera tracks still runs.
    bool IsTakingSnapshots() const;

    // Development export of a thumbnail under "PartImages/" in the working folder.
    static void SaveTexture(const IAvatarPart& part, const engine::Texture2D& texture);

protected:
    // Renders the camera once into its target and reads the target into a new texture of the
    // format, named `name`; none without a camera or target.
    std::shared_ptr<engine::Texture2D> RenderShot(engine::TextureFormat format, const std::string& name);
    // Keeps the handle for Cleanup; started routines that ended are dropped here.
    void Track(const engine::RoutineHandle& handle);
    void StopTracked();

    engine::Ref<engine::Camera> _camera;
    engine::RoutineHandle _takeSnapshotsCR;
    // Every routine started and not yet known to have ended (two batches may run side by side).
    std::vector<engine::RoutineHandle> _startedRoutines;
};

}  // namespace avatar
