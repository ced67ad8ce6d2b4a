/*
 * Drives a rigid body after a target from the physics step rather than the frame update. The body
 * is looked up once at start, and a step without a body or a target does nothing.
 */
#include "core/ui/effects/RigidBodyFollowTransform.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace core {

RigidBodyFollowTransform::RigidBodyFollowTransform(const RigidBodyFollowTransform& other) = default;

void RigidBodyFollowTransform::WhenStarted() {
    _body = GetComponent<engine::Rigidbody>();
    if (!_body) engine::Debug::LogError("RigidBodyFollowTransform: \"" + Name() + "\" has no rigid body");
    // Happens even when no body was found, so the object changes parent in either case.
    GetTransform()->SetParent(newRoot.Get(), true);
}

void RigidBodyFollowTransform::EachFixedStep() {
    engine::Rigidbody* body = _body.Get();
    engine::Transform* target = followTarget.Get();
    if (!body || !target) return;
    // Moves through the body instead of writing the transform, which leaves the motion to the
    // physics engine.
    body->MovePosition(target->Position());
    body->MoveRotation(target->Rotation());
}

}  // namespace core
