#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace core {

// Hands its object back to the pool (SimplePool) when its particle system stops, and, when spawned
// from the pool with `TimeBasedDespawn`, also after `TimeToDespawn` seconds (at least 1) of game
// time. Makes its particle system report its stop.
class AutoDespawnParticleSystem : public engine::Component {
public:
    bool TimeBasedDespawn = false;
    float TimeToDespawn = 5;

    AutoDespawnParticleSystem() = default;
    AutoDespawnParticleSystem(const AutoDespawnParticleSystem& other);

    void Despawn();

    void WhenCreated() override;
    bool HandleMessage(std::string_view message, std::string_view argument) override;

private:
    engine::Routine DespawnLater(float seconds);

    engine::Ref<engine::ParticleSystem> _particles;
};

}  // namespace core
