#pragma once
#include <span>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class AudioSource;

// The current engine's mixer. Each frame (in the Render phase) it advances every playing
// source by the frame's unscaled delta and mixes them into an interleaved float stream at the
// output rate and speaker layout. Nothing reaches a device: a recorder listens to each block
// through onAudioFilterRead or onMixed, or asks for the stream to be kept and reads it with
// ReadMixed. The sum is not clipped.
class AudioOutput {
public:
    // Unread seconds kept for ReadMixed while keeping is on; older samples are dropped.
    static constexpr double DefaultBufferSeconds = 10.0;

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // The current engine's output, hooked into its frame on first use.
    static AudioOutput& Instance();

    int SampleRate() const { return _sampleRate; }
    AudioSpeakerMode SpeakerMode() const { return _speakerMode; }
    int Channels() const { return AudioSettings::Channels(_speakerMode); }
    void SetFormat(int sampleRate, AudioSpeakerMode mode);

    // Whether the mix is kept for ReadMixed. Off until a reader turns it on: nothing else reads
    // the kept stream, which would otherwise hold the buffer's seconds for nobody. Turning it off
    // drops what was kept.
    void SetKeepsMixed(bool keep);
    bool KeepsMixed() const { return _keep; }
    // Moves every sample kept since the last read into `out` (replacing its content,
    // interleaved); returns the number of frames.
    int ReadMixed(std::vector<float>& out);
    // How many seconds of unread mix are kept at most (the latest ones).
    void SetBufferSeconds(double seconds);
    // Frames mixed since the engine started.
    long long MixedFrames() const { return _mixedFrames; }
    // The last `samples.size()` frames of one output channel (zeros where there are none yet).
    void GetOutputData(std::span<float> samples, int channel) const;

    // Raised with each frame's mixed block before it is stored or announced: handlers may change
    // the samples in place (a recorder that taps the whole mix and mutes it). Then onMixed.
    Delegate<void(std::span<float>, int)> onAudioFilterRead;
    // Raised with each frame's mixed block (interleaved) and the channel count.
    Delegate<void(std::span<const float>, int)> onMixed;

    // Master volume and global pause (AudioListener's statics).
    float MasterVolume() const { return _masterVolume; }
    void SetMasterVolume(float volume);
    bool Paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }

private:
    friend class AudioSource;

    static AudioOutput& Of(Engine& engine);
    void Register(AudioSource* source);
    void Advance();
    void Mix(int frames);

    Engine* _engine = nullptr;
    int _hookKey = 0;
    int _sampleRate = 48000;
    AudioSpeakerMode _speakerMode = AudioSpeakerMode::Stereo;
    double _frameDebt = 0;
    long long _mixedFrames = 0;
    double _bufferSeconds = DefaultBufferSeconds;
    float _masterVolume = 1;
    bool _paused = false;
    std::vector<Ref<AudioSource>> _sources;
    std::vector<float> _block;
    // The unread mix while keeping: a ring of the buffer's seconds, allocated once, so a long
    // play neither grows it nor copies it.
    bool _keep = false;
    std::vector<float> _kept;
    size_t _keptStart = 0, _keptCount = 0;  // samples
    std::vector<float> _last;  // the latest block, for GetOutputData

    size_t KeptCapacity() const;
    void Keep(std::span<const float> samples);
    void TakeKept(std::vector<float>& out);
};

}  // namespace engine
