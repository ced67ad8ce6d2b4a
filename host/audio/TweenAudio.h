#pragma once
#include <memory>

#include "core/ComponentSetup.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class AudioSource;
class Sequence;
}  // namespace engine

namespace host {

// Starts and stops one audio source with short volume fades (one fade sequence at a time, on the
// tweening library's default, scaled update). A fade-in raises the volume from where it is to the
// volume the source had at set-up while the source is still silent, and starts the source from
// the beginning when it ends; a fade-out lowers it to 0 and then stops the source, which keeps
// volume 0 until the next fade-in. Every request first ends a running fade where it is, without
// completing it; a request for the state the source is already in finishes at once and still
// calls its callback.
class TweenAudio : public core::ComponentSetup {
public:
    using Callback = engine::Delegate<void()>;

    // Raised when a fade starts (not when a request finishes at once).
    Callback OnPlayTween;
    Callback OnStopTween;

    engine::AudioSource* GetAudio() const;
    void SetAudio(engine::AudioSource* audio);
    float InitialVolume() const { return _initialVolume; }
    bool IsTweening() const { return _tween.sequence != nullptr; }

    // Takes the source's volume as the fade-in's target, unless the volume is one that this
    // component's own fades left behind (so a set-up after a fade-out does not make the music
    // silent for good).
    void Setup() override;
    void Cleanup() override;

    virtual void PlayTween(Callback callback = {});
    virtual void PlayTweenDone(Callback callback);
    // Ends a fade, then starts the source from the beginning.
    virtual void Play();
    virtual void StopTween(Callback callback = {});
    virtual void StopTweenDone(Callback callback);
    // Ends a fade, then stops the source.
    virtual void Stop();
    virtual void KillTween();
    virtual bool IsPlaying() const;
    virtual void Pause();
    virtual void UnPause();
    virtual float GetVolume() const;
    virtual void SetVolume(float volume);

protected:
    virtual engine::Ease _playTweenEase() const { return engine::Ease::Linear; }
    virtual engine::Ease _stopTweenEase() const { return engine::Ease::Linear; }
    virtual float _playTweenDuration() const { return 0.3f; }
    virtual float _stopTweenDuration() const { return 0.3f; }
    virtual float _playTweenDelay() const { return 0; }
    virtual float _stopTweenDelay() const { return 0; }

    virtual void PlayTweenSequence(const std::shared_ptr<engine::Sequence>& sequence);
    virtual void StopTweenSequence(const std::shared_ptr<engine::Sequence>& sequence);

    // Appends a volume fade to `volume`; without a source, an interval of the same length.
    void AppendFade(const std::shared_ptr<engine::Sequence>& sequence, float volume, float duration, float delay,
                    engine::Ease ease);

private:
    // A new sequence held as the running one, targeting this component, completing with
    // `onComplete`.
    std::shared_ptr<engine::Sequence> StartSequence(Callback onComplete);

    // The running fade belongs to this instance: a copy starts without one.
    struct HeldSequence {
        std::shared_ptr<engine::Sequence> sequence;
        HeldSequence() = default;
        HeldSequence(const HeldSequence&) {}
        HeldSequence& operator=(const HeldSequence&) { return *this; }
    };

    engine::Ref<engine::AudioSource> _audio;
    HeldSequence _tween;
    float _initialVolume = 1;
    // The source's volume is what a fade of ours left (cleared by SetVolume).
    bool _volumeFromFade = false;
};

}  // namespace host
