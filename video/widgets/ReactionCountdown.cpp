/*
 * Shows a countdown with a routine that sets the label, plays the sound and waits a second per
 * number, then calls back and hides the object. CR_Countdown holds the running routine, so that a
 * restart or stop can end it before it calls back.
 */
#include "video/widgets/ReactionCountdown.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace video {

void ReactionCountdown::WhenCreated() {
    _audioSource = GetSceneObject()->GetComponent<engine::AudioSource>();
    GetSceneObject()->SetActive(false);
}

void ReactionCountdown::StartCountdown(int time, engine::Delegate<void()> onCountdownFinished) {
    StopCountdown();
    GetSceneObject()->SetActive(true);
    CR_Countdown = StartRoutine(CountdownCR(time, std::move(onCountdownFinished)));
}

engine::Routine ReactionCountdown::CountdownCR(int time, engine::Delegate<void()> onCountdownFinished) {
    // A time of 3 shows 3, 2 and 1 with three waits. Zero or less goes straight to the callback.
    while (time >= 1) {
        if (engine::Text* label = text.Get()) label->SetText(std::to_string(time));
        if (engine::AudioSource* source = _audioSource.Get(); source && countdownAudioClip)
            source->PlayOneShot(countdownAudioClip);
        co_await engine::WaitForSeconds{1};
        --time;
    }
    // Forgotten before the callback, so that a StopCountdown made from there does not stop the
    // routine that is running it.
    CR_Countdown = {};
    if (onCountdownFinished) onCountdownFinished();
    GetSceneObject()->SetActive(false);
}

void ReactionCountdown::StopCountdown() {
    if (CR_Countdown) StopRoutine(CR_Countdown);
    CR_Countdown = {};
    GetSceneObject()->SetActive(false);
}

}  // namespace video
