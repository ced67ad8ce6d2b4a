/*
 * Mixes the registered sources once per frame: the unscaled delta becomes a whole number of output
 * frames, and each source adds itself into one shared interleaved block. The block then goes to
 * the filter handlers, the copy of the latest block, the optional ring and finally the onMixed
 * handlers. Sources join through Register and drop out when their mix call reports nothing left.
 * The settings functions at the end read and change this same mixer.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The hook holds a raw pointer to this object, so it must go first. An output that was never
// hooked has a null engine and skips this.
AudioOutput::~AudioOutput() {
    if (_engine && _hookKey) _engine->RemovePhaseHook(_hookKey);
}

AudioOutput& AudioOutput::Of(Engine& engine) {
    auto& out = engine.GetRegistry().Get<AudioOutput>();
    // A null engine marks the first use, so the hook is added once and a frame is not mixed twice.
    if (!out._engine) {
        out._engine = &engine;
        AudioOutput* self = &out;
        // After the tweens and late callbacks, so this frame's volume fades are heard.
        out._hookKey = engine.AddPhaseHook(FramePhase::Render, [self] { self->Advance(); });
    }
    return out;
}

AudioOutput& AudioOutput::Instance() {
    return Of(Engine::Current());
}

void AudioOutput::SetFormat(int sampleRate, AudioSpeakerMode mode) {
    if (sampleRate < 1000 || sampleRate > 768000) {
        Debug::LogError("Audio output sample rate " + std::to_string(sampleRate) + " is not supported");
        return;
    }
    _sampleRate = sampleRate;
    _speakerMode = mode;
    // The debt is counted in frames of the old rate, and the stored samples are interleaved for
    // the old layout, so none of them can outlive the change. The next Keep allocates the ring
    // anew.
    _frameDebt = 0;
    _kept.clear();
    _keptStart = _keptCount = 0;
    _last.clear();
}

void AudioOutput::SetMasterVolume(float volume) {
    // std::clamp returns NaN unchanged, and a NaN gain would spoil every sample it scales.
    _masterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioOutput::SetKeepsMixed(bool keep) {
    _keep = keep;
    if (!keep) {
        // Swapping with an empty vector frees the memory, which clear() would hold on to.
        std::vector<float>().swap(_kept);
        _keptStart = _keptCount = 0;
    }
}

void AudioOutput::SetBufferSeconds(double seconds) {
    _bufferSeconds = seconds > 0 ? seconds : 0;
    if (_kept.empty()) return;
    // Keep the latest of what is there in a ring of the new size.
    std::vector<float> unread;
    // The unread samples must be copied out before the ring is released. Keep then allocates the
    // new size, or drops them all when the buffer is 0 seconds.
    TakeKept(unread);
    std::vector<float>().swap(_kept);
    Keep(unread);
}

size_t AudioOutput::KeptCapacity() const {
    // Counted in floats: 10 s at 48000 Hz stereo gives 960000. Truncating before the channel
    // factor keeps the ring a whole number of frames.
    return static_cast<size_t>(_bufferSeconds * _sampleRate) * static_cast<size_t>(Channels());
}

void AudioOutput::Keep(std::span<const float> samples) {
    size_t capacity = KeptCapacity();
    if (capacity == 0) return;
    if (_kept.size() != capacity) {
        _kept.assign(capacity, 0.0f);
        _keptStart = _keptCount = 0;
    }
    // Only the latest `capacity` samples can stay; the ones they push out are the oldest.
    if (samples.size() > capacity) samples = samples.last(capacity);
    // The write may wrap. With capacity 8, start 2 and count 4, six new samples fill slots 6-7 and
    // then 0-3. The count reaches 10, so the start moves to (2 + 10 - 8) % 8 = 4, the oldest
    // sample not overwritten.
    size_t end = (_keptStart + _keptCount) % capacity;
    size_t first = std::min(samples.size(), capacity - end);
    std::copy_n(samples.begin(), first, _kept.begin() + static_cast<std::ptrdiff_t>(end));
    std::copy(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.end(), _kept.begin());
    _keptCount += samples.size();
    if (_keptCount > capacity) {
        _keptStart = (_keptStart + _keptCount - capacity) % capacity;
        _keptCount = capacity;
    }
}

void AudioOutput::TakeKept(std::vector<float>& out) {
    out.clear();
    if (_keptCount == 0) return;
    size_t capacity = _kept.size();
    // The unread samples lie in up to two runs: from the start to the ring's end, then from slot
    // 0. Resetting the counters empties the ring but keeps its storage.
    size_t first = std::min(_keptCount, capacity - _keptStart);
    auto begin = _kept.begin() + static_cast<std::ptrdiff_t>(_keptStart);
    out.assign(begin, begin + static_cast<std::ptrdiff_t>(first));
    out.insert(out.end(), _kept.begin(), _kept.begin() + static_cast<std::ptrdiff_t>(_keptCount - first));
    _keptStart = _keptCount = 0;
}

int AudioOutput::ReadMixed(std::vector<float>& out) {
    TakeKept(out);
    return static_cast<int>(out.size() / static_cast<size_t>(Channels()));
}

void AudioOutput::GetOutputData(std::span<float> samples, int channel) const {
    std::fill(samples.begin(), samples.end(), 0.0f);
    int channels = Channels();
    if (channel < 0 || channel >= channels) {
        Debug::LogError("GetOutputData: the output has no channel " + std::to_string(channel));
        return;
    }
    long long frames = static_cast<long long>(_last.size() / static_cast<size_t>(channels));
    long long n = static_cast<long long>(samples.size());
    // The request is aligned to the end of the latest block. With 800 frames there, asking for
    // 1000 leaves the first 200 zero, and asking for 256 starts at frame 544.
    for (long long i = 0; i < n; ++i) {
        long long frame = frames - n + i;
        if (frame >= 0)
            samples[static_cast<size_t>(i)] = _last[static_cast<size_t>(frame * channels + channel)];
    }
}

void AudioOutput::Register(AudioSource* source) {
    // A second entry in the list would mix the source twice per block.
    if (source->_registered) return;
    source->_registered = true;
    _sources.emplace_back(source);
}

void AudioOutput::Advance() {
    _frameDebt += static_cast<double>(_engine->UnscaledDeltaTime()) * _sampleRate;
    // The fraction is carried over: 1/1024 s at 48000 Hz is 46.875 frames, so the first call mixes
    // 46 and the second, at 47.75, mixes 47. The small epsilon stops rounding error from losing a
    // frame, and can leave the debt just below zero, hence the max.
    int frames = static_cast<int>(std::floor(_frameDebt + 1e-6));
    if (frames <= 0) return;
    _frameDebt = std::max(0.0, _frameDebt - frames);
    Mix(frames);
}

void AudioOutput::Mix(int frames) {
    int channels = Channels();
    _block.assign(static_cast<size_t>(frames) * channels, 0.0f);
    // By index over the sources known at the start: a source's filter may start another source,
    // which joins the list (and plays from the next block).
    for (size_t i = 0, n = _sources.size(); i < n; ++i) {
        AudioSource* s = _sources[i].Get();
        if (!s) continue;
        if (!s->MixInto(_block.data(), frames, channels, _sampleRate, _masterVolume, _paused))
            s->_registered = false;
    }
    // Removal waits until the loop is done so that the indices hold. A cleared flag lets a
    // finished source register again.
    std::erase_if(_sources, [](const Ref<AudioSource>& r) { return !r || !r->_registered; });
    _mixedFrames += frames;
    if (onAudioFilterRead) onAudioFilterRead(std::span<float>(_block), channels);
    _last = _block;
    if (_keep) Keep(_block);

    if (onMixed) onMixed(std::span<const float>(_block), channels);
}

// --- AudioSettings ----------------------------------------------------------------------------

int AudioSettings::OutputSampleRate() {
    return AudioOutput::Instance().SampleRate();
}
AudioSpeakerMode AudioSettings::SpeakerMode() {
    return AudioOutput::Instance().SpeakerMode();
}
void AudioSettings::SetOutputSampleRate(int rate) {
    auto& out = AudioOutput::Instance();
    out.SetFormat(rate, out.SpeakerMode());
}
void AudioSettings::SetSpeakerMode(AudioSpeakerMode mode) {
    auto& out = AudioOutput::Instance();
    out.SetFormat(out.SampleRate(), mode);
}
double AudioSettings::DspTime() {
    auto& out = AudioOutput::Instance();
    // Moves in steps of whole blocks, so it stands still between two mixes.
    return static_cast<double>(out.MixedFrames()) / out.SampleRate();
}
int AudioSettings::Channels(AudioSpeakerMode mode) {
    switch (mode) {
        case AudioSpeakerMode::Mono:
            return 1;
        case AudioSpeakerMode::Stereo:
            return 2;
        case AudioSpeakerMode::Quad:
            return 4;
        case AudioSpeakerMode::Surround:
            return 5;
        case AudioSpeakerMode::Mode5point1:
            return 6;
        case AudioSpeakerMode::Mode7point1:
            return 8;
        case AudioSpeakerMode::Prologic:
            return 2;
    }
    // A value outside the enum counts as stereo, so code dividing by the channel count never gets
    // zero.
    return 2;
}

}  // namespace engine
