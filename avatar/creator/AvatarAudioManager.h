#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace avatar {

// The avatar scene's music and sounds, each on its own source. Playing without a clip replays the
// source's current one.
class AvatarAudioManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _audioSourceMusic;
    engine::Ref<engine::AudioSource> _audioSourceSound;

    void PlayMusic(std::shared_ptr<engine::AudioClip> clip, float delay, float volume, float pitch, bool loop);
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, float delay, float volume, float pitch, bool loop);
    // Only a playing source is stopped; `clear` then also forgets its clip.
    void StopMusic(bool clear);
    void StopSound(bool clear);
    void Clear();
    bool IsPlayingMusic() const;
    bool IsPlayingSound() const;
};

}  // namespace avatar
