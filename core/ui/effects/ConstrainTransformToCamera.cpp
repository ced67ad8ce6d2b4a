/*
 * Keeps its object at the main camera's world pose, looking the camera up each frame so that a
 * change of main camera is followed.
 */
#include "core/ui/effects/ConstrainTransformToCamera.h"

#include "engine/render/Camera.h"

namespace core {

void ConstrainTransformToCamera::EachFrame() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Transform* cam = camera->GetTransform();
    GetTransform()->SetPositionAndRotation(cam->Position(), cam->Rotation());
}

}  // namespace core
