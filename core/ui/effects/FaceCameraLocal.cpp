/*
 * Turns its object so that its forward axis points away from the main camera, with `Offset` added
 * to the angles.
 */
#include "core/ui/effects/FaceCameraLocal.h"

#include "engine/render/Camera.h"

namespace core {

void FaceCameraLocal::Face() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Transform* t = GetTransform();
    engine::Vector3 forward = t->Position() - camera->GetTransform()->Position();
    // At the camera's own position there is no direction to look along, so the rotation stays.
    if (forward.SqrMagnitude() == 0) return;
    engine::Vector3 euler = engine::Quaternion::LookRotation(forward).EulerAngles() + Offset;
    // Written as the local rotation, so a parent's rotation comes on top.
    t->SetLocalRotation(engine::Quaternion::Euler(euler));
}

}  // namespace core
