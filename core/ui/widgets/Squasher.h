#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace core {

// Flattens its object as `Target` comes near: height scale `MaximumSquashing` within `Near` units,
// full height from `Far` units on, linear between.
class Squasher : public engine::Component {
public:
    Squasher() = default;
    // Defined where the referenced types are complete (clones copy the references).
    Squasher(const Squasher& other);

    engine::Ref<engine::Transform> Target;
    float Far = 200;
    float Near = 20;
    float MaximumSquashing = 0.1f;

    // The height scale at `distance` from the target.
    float SquashAt(float distance) const;

    void EachFrame() override;
};

}  // namespace core
