#pragma once

namespace engine {
class Rigidbody;
}

namespace core {

struct PhysicsBodyExtensionMethods {
    // Gravity off, velocity and angular velocity zero; returns the body.
    static engine::Rigidbody* ResetToNeutral(engine::Rigidbody* body);
};

}  // namespace core
