/*
 * Rebuilds the rotation from a stored base each frame, so nothing accumulates.
 */
#include "location/ui/GyroCameraAddOn.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace location {

void GyroCameraAddOn::WhenStarted() {
    _baseRotation = GetTransform()->Rotation();
    _hasBase = true;
}

void GyroCameraAddOn::EachFrame() {
    // Captures the base now if a frame comes before the start hook.
    if (!_hasBase) WhenStarted();
    GetTransform()->SetRotation(_baseRotation * engine::Input::Gyro().Attitude());
}

}  // namespace location
