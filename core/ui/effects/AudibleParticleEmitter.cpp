/*
 * Turns rises in a particle system's count into sound. The start caches the particle system, the
 * audio sources and the current count; each frame then compares the count with the previous one
 * and, on a rise, calls on the source whose turn it is.
 */
#include "core/ui/effects/AudibleParticleEmitter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Random.h"

namespace core {

AudibleParticleEmitter::AudibleParticleEmitter(const AudibleParticleEmitter& other) = default;

void AudibleParticleEmitter::WhenStarted() {
    _particles = GetComponent<engine::ParticleSystem>();
    if (!_particles)
        engine::Debug::LogError("AudibleParticleEmitter: \"" + Name() + "\" has no particle system");
    _sources.clear();
    for (engine::AudioSource* source : GetComponents<engine::AudioSource>()) _sources.emplace_back(source);
    _sourceIndex = 0;
    // Particles already alive at the start count as seen, so they make no sound.
    _lastCount = _particles ? _particles->ParticleCount() : 0;
}

void AudibleParticleEmitter::EachFrame() {
    engine::ParticleSystem* particles = _particles.Get();
    if (!particles) return;
    int count = particles->ParticleCount();
    if (count > _lastCount) PlayAudio();
    _lastCount = count;
}

void AudibleParticleEmitter::PlayAudio() {
    if (_sources.empty()) return;
    engine::AudioSource* source = _sources[static_cast<size_t>(_sourceIndex)].Get();
    // A busy source keeps its turn: the index stays, and the same source is asked at the next
    // rise.
    if (source && source->IsPlaying()) return;
    if (source) {
        source->SetPitch(engine::Engine::Current().GetRandom().Range(MinPitch, MaxPitch));
        source->Play();
    }
    // An entry whose source is gone still passes its turn on, so it cannot block the others. With
    // 3 sources the index runs 0, 1, 2, 0.
    _sourceIndex = (_sourceIndex + 1) % static_cast<int>(_sources.size());
}

}  // namespace core
