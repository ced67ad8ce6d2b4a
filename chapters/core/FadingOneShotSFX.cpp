/*
 * Runs a sound against the game clock: Play chooses a clip and start point and notes when to
 * begin, and EachFrame waits for that time, starts the source, follows the volume curve and
 * finally destroys the object.
 */
#include "chapters/core/FadingOneShotSFX.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"

namespace chapters {

void FadingOneShotSFX::Play(float delay) {
    engine::Engine& e = engine::Engine::Current();
    timeStart = e.GameTime() + delay;
    audioSrc = GetSceneObject()->GetComponent<engine::AudioSource>();
    if (audioSrc) {
        // With no clips listed the source keeps the clip it already has.
        if (!clips.empty()) audioSrc->SetClip(clips[static_cast<size_t>(e.GetRandom().Range(0, static_cast<int>(clips.size())))]);
        audioSrc->SetLoop(false);
        audioSrc->SetTime(e.GetRandom().Range(MinStartPoint, MaxStartPoint));
    }
    _played = true;
    SetEnabled(true);
}

void FadingOneShotSFX::EachFrame() {
    if (!_played) return;
    const double now = engine::Engine::Current().GameTime();
    if (now < timeStart) return;
    // Tested on each frame, so a clip that ends before `duration` is over starts again.
    if (audioSrc && !audioSrc->IsPlaying()) audioSrc->Play();
    // A zero duration ends at once.
    const float p = duration > 0 ? std::min(1.0f, static_cast<float>(now - timeStart) / duration) : 1.0f;
    if (audioSrc) audioSrc->SetVolume(volumeOverDuration.Evaluate(p));
    if (p >= 1) engine::Destroy(GetSceneObject());
}

}  // namespace chapters
