/*
 * Brings a rigidbody to rest and hands back the same pointer, null included, so calls can be
 * chained.
 */
#include "core/PhysicsBodyExtensionMethods.h"

#include "engine/physics/Rigidbody.h"

namespace core {

engine::Rigidbody* PhysicsBodyExtensionMethods::ResetToNeutral(engine::Rigidbody* body) {
    if (!body) return body;
    body->SetUseGravity(false);
    body->SetVelocity(engine::Vector3{});
    body->SetAngularVelocity(engine::Vector3{});
    return body;
}

}  // namespace core
