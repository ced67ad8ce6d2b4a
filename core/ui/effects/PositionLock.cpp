/*
 * Pins chosen world axes while the others stay free. The flags are read each frame, so a lock set
 * later returns that axis to its starting value.
 */
#include "core/ui/effects/PositionLock.h"

namespace core {

void PositionLock::WhenStarted() {
    _startPosition = GetTransform()->Position();
}

void PositionLock::EachFrame() {
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    if (LockX) p.x = _startPosition.x;
    if (LockY) p.y = _startPosition.y;
    if (LockZ) p.z = _startPosition.z;
    t->SetPosition(p);
}

}  // namespace core
