#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class AudioSource;
}

namespace chapters {

// Plays one random clip from a random start point with a volume curve over `duration`, then
// removes its object.
class FadingOneShotSFX : public engine::Component {
public:
    bool playOnStart = true;
    engine::AnimationCurve volumeOverDuration;
    float duration = 1;
    float MinStartPoint = 0;
    float MaxStartPoint = 0;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    engine::Ref<engine::AudioSource> audioSrc;
    double timeStart = 0;

    void Play(float delay);
    bool IsPlayed() const { return _played; }

protected:
    void WhenStarted() override { SetEnabled(playOnStart); }
    void EachFrame() override;

private:
    bool _played = false;
};

}  // namespace chapters
