#pragma once
#include <cstdint>
#include <span>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/media/IClock.h"
#include "engine/media/IMediaRecorder.h"

namespace engine {

class AudioListener;
class Engine;
class AudioSource;

// Records sound: every block the engine's mixer makes (each frame, main thread) is committed to
// the recorder, interleaved at the output's sample rate and channel count, with the clock's
// timestamp. From a source: that source's own samples (its clip at its volume), taken before
// its mute. From the listener: the whole mix. With `mute` the tapped sound is recorded but not
// heard (the source's part, or the whole output, is silenced after the tap).
//
// Recorder and clock are not owned and must outlive the input or its `Dispose`; make the
// recorder with the output's rate and channels (AudioSettings). Disposal (or destruction) stops
// the commits and unmutes.
class AudioInput {
public:
    AudioInput(IMediaRecorder& recorder, IClock& clock, AudioListener& listener, bool mute = false);
    AudioInput(IMediaRecorder& recorder, IClock& clock, AudioSource& source, bool mute = false);
    ~AudioInput();
    AudioInput(const AudioInput&) = delete;
    AudioInput& operator=(const AudioInput&) = delete;

    bool Mute() const { return _mute; }
    // Sample frames committed so far.
    long long CommittedFrames() const { return _committed; }
    void Dispose();

private:
    using Filter = Handler<void(std::span<float>, int)>;
    void OnBlock(std::span<float> samples, int channels);

    IMediaRecorder* _recorder;
    IClock* _clock;
    bool _mute;
    Engine* _engine = nullptr;  // of the listener's output; null once disposed
    Ref<AudioSource> _source;
    Filter _filter;
    long long _committed = 0;
};

}  // namespace engine
