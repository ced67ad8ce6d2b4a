/*
 * Plays and stops music and sounds through two shared helpers, one call per source, so both kinds
 * follow the same rules. The public methods differ only in the source they pick and the warning
 * they give.
 */
#include "avatar/creator/AvatarAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace avatar {

namespace {

void PlayOnSource(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip, float delay, float volume,
          float pitch, bool loop, const char* warning) {
    // A call needs a source and a clip from either side: the one passed in or the one the source
    // already holds. Otherwise it only logs, and leaves the source as it was.
    if (!source || (!clip && !source->GetClip())) {
        engine::Debug::LogWarning(warning);
        return;
    }
    if (clip) source->SetClip(std::move(clip));
    // Loop, volume and pitch are set anew before each start, so a replayed clip does not keep the
    // values of its last run.
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->PlayDelayed(delay);
}

void StopOnSource(engine::AudioSource* source, bool clear) {
    // A source that is not playing is left alone, so it keeps its clip even when `clear` is true,
    // and a later play without a clip can still use it.
    if (!source || !source->IsPlaying()) return;
    source->Stop();
    if (clear) source->SetClip(nullptr);
}

}  // namespace

void AvatarAudioManager::PlayMusic(std::shared_ptr<engine::AudioClip> clip, float delay, float volume, float pitch,
                                   bool loop) {
    PlayOnSource(_audioSourceMusic.Get(), std::move(clip), delay, volume, pitch, loop,
         "Failed to play avatar music: no clip found.");
}

void AvatarAudioManager::PlaySound(std::shared_ptr<engine::AudioClip> clip, float delay, float volume, float pitch,
                                   bool loop) {
    PlayOnSource(_audioSourceSound.Get(), std::move(clip), delay, volume, pitch, loop,
         "Failed to play avatar sound: no clip found.");
}

void AvatarAudioManager::StopMusic(bool clear) { StopOnSource(_audioSourceMusic.Get(), clear); }
void AvatarAudioManager::StopSound(bool clear) { StopOnSource(_audioSourceSound.Get(), clear); }

void AvatarAudioManager::Clear() {
    StopSound(true);
    StopMusic(true);
}

bool AvatarAudioManager::IsPlayingMusic() const {
    const engine::AudioSource* s = _audioSourceMusic.Get();
    return s && s->IsPlaying();
}

bool AvatarAudioManager::IsPlayingSound() const {
    const engine::AudioSource* s = _audioSourceSound.Get();
    return s && s->IsPlaying();
}

}  // namespace avatar
