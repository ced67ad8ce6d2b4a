/*
 * Finds the audio source at start and keeps it in aSrc for later draws.
 */
#include "core/ui/widgets/RandomizeAudioSourcePitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/services/Random.h"

namespace core {

RandomizeAudioSourcePitch::RandomizeAudioSourcePitch(const RandomizeAudioSourcePitch& other) = default;

void RandomizeAudioSourcePitch::WhenStarted() {
    aSrc = GetComponent<engine::AudioSource>();
    if (RandomizeOnStart) RandomizePitch();
}

void RandomizeAudioSourcePitch::RandomizePitch() {
    // RandomizePitch is public and may be called before WhenStarted has filled aSrc, so an empty
    // reference is looked up again here.
    if (!aSrc) aSrc = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = aSrc.Get())
        source->SetPitch(engine::Engine::Current().GetRandom().Range(MinPitch, MaxPitch));
}

}  // namespace core
