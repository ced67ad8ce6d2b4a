/*
 * Taps audio blocks from either the global output or a single source and passes them to a media
 * recorder with a clock timestamp. The constructor chosen decides where the filter is hooked, and
 * Dispose removes it from that same place. Each block is recorded first and silenced afterwards if
 * muting is on.
 */
#include "engine/media/AudioInput.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

AudioInput::AudioInput(IMediaRecorder& recorder, IClock& clock, AudioListener&, bool mute)
    : _recorder(&recorder), _clock(&clock), _mute(mute) {
    _engine = &Engine::Current();
    // The callback captures this, so it has to be unhooked before the object goes away; the
    // destructor does that through Dispose.
    _filter = Filter([this](std::span<float> samples, int channels) { OnBlock(samples, channels); });
    AudioOutput::Instance().onAudioFilterRead += _filter;
}

AudioInput::AudioInput(IMediaRecorder& recorder, IClock& clock, AudioSource& source, bool mute)
    : _recorder(&recorder), _clock(&clock), _mute(mute), _source(&source) {
    _filter = Filter([this](std::span<float> samples, int channels) { OnBlock(samples, channels); });
    source.onAudioFilterRead += _filter;
}

AudioInput::~AudioInput() {
    Dispose();
}

void AudioInput::Dispose() {
    // An empty filter marks the object as disposed, so a repeated call, or the destructor after an
    // explicit Dispose, does nothing.
    if (!_filter) return;
    if (AudioSource* source = _source.Get()) source->onAudioFilterRead -= _filter;
    // A listener input outliving its engine has nothing left to unhook.
    if (_engine && Engine::CurrentOrNull() == _engine) AudioOutput::Instance().onAudioFilterRead -= _filter;
    _source = nullptr;
    _engine = nullptr;
    _filter = Filter();
}

void AudioInput::OnBlock(std::span<float> samples, int channels) {
    if (samples.empty() || channels <= 0) return;
    _recorder->CommitSamples(samples, _clock->Timestamp());
    // Counts frames rather than single values: 1024 samples in 2 channels add 512.
    _committed += static_cast<long long>(samples.size()) / channels;
    if (_mute) std::fill(samples.begin(), samples.end(), 0.0f);
}

}  // namespace engine
