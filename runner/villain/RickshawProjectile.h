#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace runner {

// A thrown projectile: it flies along the track with a spinning part and goes back to its pool
// 5 s after every spawn, hit or not.
class RickshawProjectile : public engine::Component {
public:
    static constexpr float SpinFactor = 7;

    RickshawProjectile() = default;
    // A copy keeps the scene values; its body and children are found again at its creation.
    RickshawProjectile(const RickshawProjectile& other);

    float _despawnTime = 5;
    engine::Ref<engine::Rigidbody> _spinningBody;
    engine::Vector3 _rotationSpeed;

    void Fire(const engine::Vector3& trackDirection, float trackSpeed, float additionalSpeed);
    void DespawnAfterXSeconds();
    void ResetProjectile();
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }

    void WhenCreated() override;
    bool HandleMessage(std::string_view message, std::string_view argument) override;

private:
    engine::Routine DespawnRoutine();

    engine::Ref<engine::Rigidbody> _rigidbody;
    // Each direct child with its local position at creation.
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> _childrenPositions;
    engine::RoutineHandle _despawnCr;
};

}  // namespace runner
