/*
 * Delays the heroine's walk to the bridge tip: a request cancels the pending one and starts a
 * routine that waits, then selects the point in her parent's space.
 */
#include "chapters/bridge/NiraMovementBridge.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace chapters {

void NiraMovementBridge::MoveToBridgeTip(engine::Vector3 position, engine::Transform* nira) {
    StopMoveToBridgeTip();
    if (!IsAlive() || !GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) return;
    crMoveToBridgeTip = StartRoutine(MoveToBridgeTipRoutine(position, engine::Ref<engine::Transform>(nira)));
}

void NiraMovementBridge::StopMoveToBridgeTip() {
    if (crMoveToBridgeTip && IsAlive()) StopRoutine(crMoveToBridgeTip);
    crMoveToBridgeTip = {};
}

engine::Routine NiraMovementBridge::MoveToBridgeTipRoutine(engine::Vector3 position, engine::Ref<engine::Transform> nira) {
    co_await engine::WaitForSeconds{FIND_NEXT_TARGET_DELAY};
    // Cleared before the selection, so a listener that asks finds nothing pending.
    crMoveToBridgeTip = {};
    engine::Transform* heroine = nira.Get();
    // She may have gone during the wait.
    if (!heroine) co_return;
    engine::Transform* parent = heroine->Parent();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(position) : position;
    const engine::Vector3 direction = position - heroine->Position();
    // A zero direction gives nothing to look along, so she keeps her rotation.
    const engine::Quaternion rotation =
        direction == engine::Vector3::Zero() ? heroine->Rotation() : engine::Quaternion::LookRotation(direction);
    TargetSelected(local, rotation);
}

}  // namespace chapters
