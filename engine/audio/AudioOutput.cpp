#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioOutput::~AudioOutput() {
    if (_engine && _hookKey) _engine->RemovePhaseHook(_hookKey);
}

AudioOutput& AudioOutput::Of(Engine& engine) {
    auto& out = engine.GetRegistry().Get<AudioOutput>();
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
    _frameDebt = 0;
    _unread.clear();
    _last.clear();
}

void AudioOutput::SetMasterVolume(float volume) {
    _masterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

int AudioOutput::ReadMixed(std::vector<float>& out) {
    out.swap(_unread);
    _unread.clear();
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
    for (long long i = 0; i < n; ++i) {
        long long frame = frames - n + i;
        if (frame >= 0)
            samples[static_cast<size_t>(i)] = _last[static_cast<size_t>(frame * channels + channel)];
    }
}

void AudioOutput::Register(AudioSource* source) {
    if (source->_registered) return;
    source->_registered = true;
    _sources.emplace_back(source);
}

void AudioOutput::Advance() {
    _frameDebt += static_cast<double>(_engine->UnscaledDeltaTime()) * _sampleRate;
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
    std::erase_if(_sources, [](const Ref<AudioSource>& r) { return !r || !r->_registered; });
    _mixedFrames += frames;
    if (onAudioFilterRead) onAudioFilterRead(std::span<float>(_block), channels);
    _last = _block;

    _unread.insert(_unread.end(), _block.begin(), _block.end());
    // Unread audio is bounded; trimming at twice the bound keeps the copying rare.
    size_t limit = static_cast<size_t>(_bufferSeconds * _sampleRate) * channels;
    if (_unread.size() > 2 * limit + _block.size())
        _unread.erase(_unread.begin(), _unread.begin() + static_cast<std::ptrdiff_t>(_unread.size() - limit));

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
    return 2;
}

}  // namespace engine
