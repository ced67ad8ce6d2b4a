#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace core {

// A rigid body that follows a transform: when it starts it moves under `newRoot` (keeping its
// world placement); each physics step it moves its body to `followTarget`'s position and rotation.
// Needs a rigid body on its object (logged).
class RigidBodyFollowTransform : public engine::Component {
public:
    engine::Ref<engine::Transform> newRoot;
    engine::Ref<engine::Transform> followTarget;

    RigidBodyFollowTransform() = default;
    RigidBodyFollowTransform(const RigidBodyFollowTransform& other);

    void WhenStarted() override;
    void EachFixedStep() override;

private:
    engine::Ref<engine::Rigidbody> _body;
};

}  // namespace core
