#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace core {

// Gives a particle burst a sound: each frame in which the particle count rose, the next of its
// object's audio sources plays at a random pitch, unless the current one still plays (those
// particles stay silent). Needs a particle system on its object (logged when missing).
class AudibleParticleEmitter : public engine::Component {
public:
    float MinPitch = 1;
    float MaxPitch = 1;

    AudibleParticleEmitter() = default;
    AudibleParticleEmitter(const AudibleParticleEmitter& other);

    void WhenStarted() override;
    void EachFrame() override;

private:
    void PlayAudio();

    engine::Ref<engine::ParticleSystem> _particles;
    std::vector<engine::Ref<engine::AudioSource>> _sources;
    int _lastCount = 0;
    int _sourceIndex = 0;
};

}  // namespace core
