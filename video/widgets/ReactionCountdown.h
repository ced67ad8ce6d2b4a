#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace video {

// A whole-second countdown label that plays a sound each second. Hidden unless counting.
class ReactionCountdown : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    std::shared_ptr<engine::AudioClip> countdownAudioClip;

    // Restarts the countdown from `time` seconds; `onCountdownFinished` (may be unset) runs once
    // it reaches 0, at once for 0. A countdown replaced by another never calls back.
    void StartCountdown(int time, engine::Delegate<void()> onCountdownFinished = {});
    void StopCountdown();

    void WhenCreated() override;

private:
    engine::Routine CountdownCR(int time, engine::Delegate<void()> onCountdownFinished);

    engine::RoutineHandle CR_Countdown;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace video
