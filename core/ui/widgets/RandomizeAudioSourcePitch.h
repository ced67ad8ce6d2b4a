#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace core {

// Gives the audio source on its own object a pitch drawn uniformly between `MinPitch` and
// `MaxPitch` (both included), when it starts with `RandomizeOnStart`, or on `RandomizePitch`.
class RandomizeAudioSourcePitch : public engine::Component {
public:
    RandomizeAudioSourcePitch() = default;
    // Defined where the referenced types are complete (clones copy the references).
    RandomizeAudioSourcePitch(const RandomizeAudioSourcePitch& other);

    float MinPitch = 0.75f;
    float MaxPitch = 1.3333334f;
    bool RandomizeOnStart = false;

    void RandomizePitch();

    void WhenStarted() override;

private:
    engine::Ref<engine::AudioSource> aSrc;
};

}  // namespace core
