/*
 * Returns a pooled object by two routes that meet in `Despawn`: the particle system's stop
 * message, and a timer begun by the pool's spawn message. The stop message has to be requested
 * first, which happens on creation.
 */
#include "core/ui/effects/AutoDespawnParticleSystem.h"

#include "core/SimplePool.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"

namespace core {

AutoDespawnParticleSystem::AutoDespawnParticleSystem(const AutoDespawnParticleSystem& other) = default;

void AutoDespawnParticleSystem::WhenCreated() {
    _particles = GetComponent<engine::ParticleSystem>();
    // The stop is reported to the object as "OnParticleSystemStopped" only with this stop action.
    if (engine::ParticleSystem* particles = _particles.Get())
        particles->SetStopAction(engine::ParticleSystemStopAction::Callback);
}

bool AutoDespawnParticleSystem::HandleMessage(std::string_view message, std::string_view) {
    if (message == "OnParticleSystemStopped") {
        Despawn();
        return true;
    }
    if (message == SimplePool::SpawnMessage) {
        // A `TimeToDespawn` of 0.2 waits 1 second, while 5 stays 5.
        if (TimeBasedDespawn) StartRoutine(DespawnLater(engine::Mathf::Max(1.0f, TimeToDespawn)));
        // The spawn message counts as handled even when no timer was started.
        return true;
    }
    return false;
}

engine::Routine AutoDespawnParticleSystem::DespawnLater(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Despawn();
}

void AutoDespawnParticleSystem::Despawn() {
    SimplePool::Despawn(GetSceneObject());
}

}  // namespace core
