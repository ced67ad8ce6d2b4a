/*
 * Aims the object at a point mixed from the main camera's position and its own.
 */
#include "core/ui/effects/LookAtCameraConstraint.h"

#include "engine/render/Camera.h"

namespace core {

void LookAtCameraConstraint::EachFrame() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Transform* t = GetTransform();
    engine::Vector3 own = t->Position();
    engine::Vector3 cam = camera->GetTransform()->Position();
    // Using the object's own coordinate makes the look direction zero along that axis, so the
    // camera's movement along it has no effect.
    x = Constraint.X ? own.x : cam.x;
    y = Constraint.Y ? own.y : cam.y;
    z = Constraint.Z ? own.z : cam.z;
    t->LookAt(engine::Vector3(x, y, z));
}

}  // namespace core
