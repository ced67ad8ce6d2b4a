#pragma once
#include <memory>

#include "avatar/parts/AvatarCaptureCam.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {
class Material;
}  // namespace engine

namespace avatar {

// Photographs one mesh preset shown on a stand-alone mesh (the part's own thumbnail).
class AvatarPartCam : public AvatarCaptureCam {
public:
    float _dollyConstant = 1;
    // Replaces every skin material of the photographed mesh.
    std::shared_ptr<engine::Material> _materialHidden;
    // Carries the mesh filter and the renderer that show the part.
    engine::Ref<engine::Transform> _rootToDress;

    void Setup() override;
    // The distance that frames `width`. The field of view goes to the tangent as it stands
    // (degrees read as radians): the dolly constant and the field of view are tuned to it.
    float CalcDollyZ(float width) const;
    // Moves the camera back along its forward axis until the shown mesh fills the view.
    void FocusOnTarget();
    // Shows the part's mesh and photographs it in a routine on this camera; none (and the
    // callback with no texture) when the part is not a mesh preset.
    engine::RoutineHandle CaptureSnapshot(IAvatarPart* part, SnapshotComplete onComplete);

private:
    engine::Routine CaptureRoutine(IAvatarPart* part, SnapshotComplete onComplete);

    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace avatar
