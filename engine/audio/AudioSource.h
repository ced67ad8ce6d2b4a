#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTrace.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector3.h"

namespace engine {

// Plays a clip (and any number of one-shot clips) into the engine's audio output. Playback
// advances with the mixer, on unscaled time. There is no 3D attenuation headless: spatial
// blend is kept for the game's reads only. Every play/stop/pause call is recorded in the
// AudioTrace.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // Copies the settings; the copy is not playing.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& GetClip() const { return _clip; }
    // A different clip stops the source and rewinds it.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Plays the clip: from the start when already playing or paused, else from Time() (0 after
    // Stop or the clip's end). A disabled source logs a warning and stays silent.
    void Play();
    void PlayDelayed(float seconds);
    // Plays `clip` over whatever plays, at Volume() x volumeScale, without touching the clip.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // True while the clip or a one-shot plays (also while waiting on PlayDelayed), and not
    // paused. The listener's global pause does not change it.
    bool IsPlaying() const;

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    // Playback position of the clip, in seconds and in samples.
    float Time() const;
    void SetTime(float seconds);
    int TimeSamples() const { return static_cast<int>(_position); }
    void SetTimeSamples(int samples);
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    int Priority() const { return _priority; }
    void SetPriority(int priority);
    bool IgnoreListenerPause() const { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore) { _ignoreListenerPause = ignore; }
    bool IgnoreListenerVolume() const { return _ignoreListenerVolume; }
    void SetIgnoreListenerVolume(bool ignore) { _ignoreListenerVolume = ignore; }

    // Raised as the mixer renders this source, with the source's own samples (its clips at its
    // volume, interleaved at the output's channel count) before mute and the listener volume are
    // applied. Handlers may change the samples in place; what they leave is what is heard.
    // Recorders tap the source here. Not copied.
    Delegate<void(std::span<float>, int)> onAudioFilterRead;

    // Plays `clip` once from a new object at `position`, destroyed when the clip has played.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                float volume = 1);

protected:
    // The first enable plays the clip when PlayOnAwake is set.
    void WhenEnabled() override;
    // Disabling stops playback.
    void WhenDisabled() override;

private:
    friend class AudioOutput;

    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // in clip frames
        float volumeScale = 1;
    };

    void Record(AudioTraceAction action, const AudioClip* clip);
    bool CanPlay();
    void StartMain(float delay);
    // Adds `frames` output frames into `out` and advances; false once nothing is left to play.
    bool MixInto(float* out, int frames, int channels, int rate, float master, bool listenerPaused);
    // Adds one voice; false when it ended.
    bool MixVoice(Voice& v, bool loop, float gain, float* out, int from, int frames, int channels, int rate);

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    float _spatialBlend = 0;
    bool _playOnAwake = true;
    int _priority = 128;
    bool _ignoreListenerPause = false;
    bool _ignoreListenerVolume = false;

    // Playback state (never copied).
    bool _playing = false;
    bool _paused = false;
    bool _awoken = false;
    bool _registered = false;
    double _position = 0;  // clip frames
    double _delay = 0;     // seconds before the clip starts
    std::vector<Voice> _oneShots;
    std::vector<float> _tapBlock;  // the source's own samples while a filter is attached
};

}  // namespace engine
