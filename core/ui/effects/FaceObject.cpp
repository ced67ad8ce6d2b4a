/*
 * Aims the object afresh on each call, so the offset turn does not build up from frame to frame.
 */
#include "core/ui/effects/FaceObject.h"

namespace core {

void FaceObject::Face() {
    engine::Transform* target = Target.Get();
    if (!target) return;
    engine::Transform* t = GetTransform();
    t->LookAt(*target, engine::Vector3::Up());
    t->Rotate(rotationOffset, engine::Space::Self);
}

}  // namespace core
