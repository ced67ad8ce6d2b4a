/*
 * Rebuilds the rotation from the direction to the parent, so the fixed turns do not build up over
 * frames.
 */
#include "core/ui/effects/TangentLooker.h"

namespace core {

void TangentLooker::EachFrame() {
    engine::Transform* t = GetTransform();
    engine::Transform* parent = t->Parent();
    if (!parent) return;
    t->LookAt(*parent);
    // Dropping pitch and roll first makes the next turn a pure change of heading: 30 degrees
    // becomes -60.
    t->SetRotation(engine::Quaternion::Euler(0, t->EulerAngles().y, 0));
    t->Rotate(engine::Vector3::Up(), -90, engine::Space::World);
    t->Rotate(engine::Vector3::Right(), 60, engine::Space::Self);
}

}  // namespace core
