/*
 * Resamples clips by linear interpolation and adds them to the mixer's block. The play calls only
 * set state and register the source; sound is made later, when the mixer calls MixInto, which
 * applies pause and delay and runs the main clip and then the one-shots through MixVoice.
 * Positions are fractional clip frames, and MixInto's result tells the mixer whether to keep the
 * source listed. One pause flag holds back the main clip and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// NaN becomes the lower bound, since std::clamp would let it through into the sample arithmetic.
float Clean(float v, float lo, float hi) {
    return std::isnan(v) ? lo : std::clamp(v, lo, hi);
}
}  // namespace

// Members not listed take their defaults, so the copy is not registered with the mixer and its own
// first enable can still start the clip.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _volume(other._volume),
      _pitch(other._pitch),
      _loop(other._loop),
      _mute(other._mute),
      _spatialBlend(other._spatialBlend),
      _playOnAwake(other._playOnAwake),
      _priority(other._priority),
      _ignoreListenerPause(other._ignoreListenerPause),
      _ignoreListenerVolume(other._ignoreListenerVolume) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the clip it already has must not interrupt playback.
    if (clip == _clip) return;
    _clip = std::move(clip);
    _playing = false;
    _paused = false;
    _position = 0;
    _delay = 0;
}

// Callers record before they check anything, so refused calls show up in the trace too. Without a
// current engine nothing is recorded.
void AudioSource::Record(AudioTraceAction action, const AudioClip* clip) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    e->GetRegistry().Get<AudioTrace>().Add(
        {Name(), action, clip ? clip->Name() : std::string(), e->FrameCount()});
}

bool AudioSource::CanPlay() {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return false;
    }
    return true;
}

void AudioSource::StartMain(float delay) {
    if (!CanPlay() || !_clip) return;
    // A stopped source keeps its position, so a SetTime made before Play takes effect.
    if (_playing) _position = 0;  // playing or paused: from the start
    _playing = true;
    _paused = false;
    _delay = (std::isnan(delay) || delay < 0) ? 0 : delay;
    AudioOutput::Instance().Register(this);
}

void AudioSource::Play() {
    Record(AudioTraceAction::Play, _clip.get());
    StartMain(0);
}

void AudioSource::PlayDelayed(float seconds) {
    Record(AudioTraceAction::PlayDelayed, _clip.get());
    StartMain(seconds);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    Record(AudioTraceAction::PlayOneShot, clip.get());
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip");
        return;
    }
    if (!CanPlay()) return;
    // The scale has no upper limit, so 2 doubles the level; negative or NaN becomes silence.
    _oneShots.push_back({std::move(clip), 0.0, std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale)});
    AudioOutput::Instance().Register(this);
}

void AudioSource::Stop() {
    Record(AudioTraceAction::Stop, _clip.get());
    _playing = false;
    _paused = false;
    _position = 0;
    _delay = 0;
    _oneShots.clear();
}

void AudioSource::Pause() {
    Record(AudioTraceAction::Pause, _clip.get());
    // An idle source must not take the flag: PlayOneShot does not clear it, so a later one-shot
    // would be held back.
    if (_playing || !_oneShots.empty()) _paused = true;
}

void AudioSource::UnPause() {
    Record(AudioTraceAction::UnPause, _clip.get());
    _paused = false;
}

bool AudioSource::IsPlaying() const {
    return !_paused && (_playing || !_oneShots.empty());
}

void AudioSource::SetVolume(float volume) {
    _volume = Clean(volume, 0, 1);
}
void AudioSource::SetPitch(float pitch) {
    _pitch = Clean(pitch, -3, 3);
}
void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = Clean(blend, 0, 1);
}
void AudioSource::SetPriority(int priority) {
    _priority = std::clamp(priority, 0, 256);
}

float AudioSource::Time() const {
    return _clip ? static_cast<float>(_position / _clip->Frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!_clip) return;
    if (std::isnan(seconds) || seconds < 0 || seconds >= _clip->Length()) {
        Debug::LogWarning("Audio source time is outside the clip; clamped");
        seconds = std::isnan(seconds) ? 0 : seconds;
    }
    double frame = static_cast<double>(seconds) * _clip->Frequency();
    // Stops at the last frame so the position stays a valid index: 2 s into a 44100-frame clip at
    // 44100 Hz gives 88200, clamped to 44099.
    _position = std::clamp(frame, 0.0, static_cast<double>(_clip->Samples() - 1));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!_clip) return;
    if (samples < 0 || samples >= _clip->Samples())
        Debug::LogWarning("Audio source time is outside the clip; clamped");
    _position = std::clamp(samples, 0, _clip->Samples() - 1);
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                  float volume) {
    if (!clip) {
        Debug::LogWarning("PlayClipAtPoint was called with a null AudioClip");
        return;
    }
    auto* obj = SceneObject::Create("One shot audio");
    obj->GetTransform()->SetPosition(position);
    auto* src = obj->AddComponent<AudioSource>();
    src->SetClip(clip);
    src->SetSpatialBlend(1);
    src->SetVolume(volume);
    src->Play();
    // The destroy delay counts game time; the clip plays on unscaled time.
    float scale = std::max(0.01f, Engine::Current().TimeScale());
    Destroy(obj, clip->Length() * scale);
}

void AudioSource::WhenEnabled() {
    if (_awoken) return;
    // Set even when nothing plays, so a clip assigned later does not start by itself on a
    // re-enable.
    _awoken = true;
    if (_playOnAwake && _clip) Play();
}

// Resets the same state as Stop but leaves no trace entry. The mixer drops the source at its next
// block.
void AudioSource::WhenDisabled() {
    _playing = false;
    _paused = false;
    _position = 0;
    _delay = 0;
    _oneShots.clear();
}

bool AudioSource::MixVoice(Voice& v, bool loop, float gain, float* out, int from, int frames, int channels,
                           int rate) {
    const AudioClip& clip = *v.clip;
    const int n = clip.Samples();
    const int cc = clip.Channels();
    const float* data = clip.Data().data();
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz steps by 0.91875. A
    // negative pitch steps backwards.
    const double step = static_cast<double>(clip.Frequency()) * _pitch / rate;
    for (int f = from; f < frames; ++f) {
        if (v.position >= n || v.position < 0) {
            if (!loop) return false;
            // Wrapping keeps the fraction, so loops stay in time. With 1000 frames, 1000.5 becomes
            // 0.5 and -0.25 becomes 999.75.
            v.position = std::fmod(v.position, static_cast<double>(n));
            if (v.position < 0) v.position += n;
        }
        int i = static_cast<int>(v.position);
        float frac = static_cast<float>(v.position - i);
        // The frame to blend towards: past the last one it is the first when looping, else the
        // last again, so no read leaves the clip.
        int j = i + 1 < n ? i + 1 : (loop ? 0 : i);
        const float* a = data + static_cast<size_t>(i) * cc;
        const float* b = data + static_cast<size_t>(j) * cc;
        float* o = out + static_cast<size_t>(f) * channels;
        // A silent voice skips the sums but still advances, so a muted source keeps its place in
        // time.
        if (gain != 0) {
            // Mono goes to every output channel, and a mono output gets the average of the clip's
            // channels. Otherwise channels pair up by index: stereo into six fills the first two,
            // six into stereo drops the last four.
            if (cc == 1) {
                float s = (a[0] + (b[0] - a[0]) * frac) * gain;
                for (int c = 0; c < channels; ++c) o[c] += s;
            } else if (channels == 1) {
                float sum = 0;
                for (int c = 0; c < cc; ++c) sum += a[c] + (b[c] - a[c]) * frac;
                o[0] += sum / static_cast<float>(cc) * gain;
            } else {
                for (int c = 0, m = std::min(cc, channels); c < m; ++c)
                    o[c] += (a[c] + (b[c] - a[c]) * frac) * gain;
            }
        }
        v.position += step;
    }
    // Reports the end in the block where the voice ran out, not one block later.
    return loop || (v.position < n && v.position >= 0);
}

bool AudioSource::MixInto(float* out, int frames, int channels, int rate, float master, bool listenerPaused) {
    if (!_clip) _playing = false;
    // A held source advances neither position nor delay, but reports true while it has something
    // left, so it stays registered for the resume.
    if (_paused || (listenerPaused && !_ignoreListenerPause)) return _playing || !_oneShots.empty();
    const float listenerGain = _ignoreListenerVolume ? 1.0f : master;
    float gain = _mute ? 0.0f : _volume * listenerGain;
    // With a filter attached the source first renders on its own, so the filter gets its samples
    // before mute and the listener volume.
    const bool filtered = static_cast<bool>(onAudioFilterRead);
    float* target = out;
    if (filtered) {
        _tapBlock.assign(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
        target = _tapBlock.data();
        gain = _volume;
    }
    if (_playing) {
        int from = 0;
        if (_delay > 0) {
            // The delay runs in output time, unaffected by pitch. With 1200.5 frames to wait and
            // 800-frame blocks, the first block is silent and leaves 400.5, and the second starts
            // the clip at frame 401.
            double delayFrames = _delay * rate;
            if (delayFrames >= frames) {
                _delay -= static_cast<double>(frames) / rate;
                from = frames;
            } else {
                from = static_cast<int>(std::ceil(delayFrames));
                _delay = 0;
            }
        }
        if (from < frames) {
            // A temporary Voice lets the main clip share MixVoice with the one-shots, so its
            // position has to be copied back. A clip that ended rewinds for the next Play.
            Voice main{_clip, _position, 1};
            bool alive = MixVoice(main, _loop, gain, target, from, frames, channels, rate);
            _position = main.position;
            if (!alive) {
                _playing = false;
                _position = 0;
            }
        }
    }
    // The predicate does the mixing: each one-shot is rendered once and erased in the same pass if
    // it ended.
    std::erase_if(_oneShots, [&](Voice& v) {
        return !MixVoice(v, false, gain * v.volumeScale, target, 0, frames, channels, rate);
    });
    const bool more = _playing || !_oneShots.empty();
    if (filtered) {
        onAudioFilterRead(std::span<float>(_tapBlock), channels);
        // The handler has run even when muted or at listener volume 0; only the addition to the
        // shared mix is skipped.
        if (!_mute && listenerGain != 0 && _tapBlock.size() == static_cast<size_t>(frames) * channels)
            for (size_t i = 0; i < _tapBlock.size(); ++i) out[i] += _tapBlock[i] * listenerGain;
    }
    return more;
}

}  // namespace engine
