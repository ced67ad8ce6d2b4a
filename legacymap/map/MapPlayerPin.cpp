/*
 * Moves the pin through a transform handle taken in `WhenCreated`; while that handle is empty,
 * reads give the world origin and moves are ignored.
 */
#include "legacymap/map/MapPlayerPin.h"

#include "engine/core/Transform.h"

namespace legacymap {

void MapPlayerPin::WhenCreated() {
    _transform = GetTransform();
}

engine::Vector3 MapPlayerPin::GetPosition() const {
    engine::Transform* t = _transform.Get();
    return t ? t->Position() : engine::Vector3::Zero();
}

void MapPlayerPin::SetPositon(const engine::Vector3& position) {
    engine::Transform* t = _transform.Get();
    if (_useManualPosition || !t) return;
    t->SetPosition(engine::Vector3(position.x, t->Position().y, position.z));
}

}  // namespace legacymap
