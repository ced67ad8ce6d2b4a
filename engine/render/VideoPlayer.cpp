#include "engine/render/VideoPlayer.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

long long FrameOf(double time, float rate) {
    if (!(rate > 0) || !(time >= 0)) return 0;
    return static_cast<long long>(std::floor(time * rate + 1e-9));
}

}  // namespace

// A copy is configured like the original but has not prepared or played anything.
VideoPlayer::VideoPlayer(const VideoPlayer& o)
    : Component(o),
      prepareCompleted(o.prepareCompleted),
      started(o.started),
      loopPointReached(o.loopPointReached),
      seekCompleted(o.seekCompleted),
      frameDropped(o.frameDropped),
      frameReady(o.frameReady),
      errorReceived(o.errorReceived),
      _source(o._source),
      _url(o._url),
      _clip(o._clip),
      _streamFrameCount(o._streamFrameCount),
      _streamFrameRate(o._streamFrameRate),
      _streamWidth(o._streamWidth),
      _streamHeight(o._streamHeight),
      _streamInfoSet(o._streamInfoSet),
      _looping(o._looping),
      _playOnAwake(o._playOnAwake),
      _waitForFirstFrame(o._waitForFirstFrame),
      _skipOnDrop(o._skipOnDrop),
      _playbackSpeed(o._playbackSpeed),
      _sendFrameReadyEvents(o._sendFrameReadyEvents),
      _timeUpdateMode(o._timeUpdateMode),
      _renderMode(o._renderMode),
      _targetTexture(o._targetTexture),
      _targetCamera(o._targetCamera),
      _targetCameraAlpha(o._targetCameraAlpha),
      _targetRenderer(o._targetRenderer),
      _targetMaterialProperty(o._targetMaterialProperty),
      _aspectRatio(o._aspectRatio),
      _audioOutputMode(o._audioOutputMode),
      _controlledAudioTrackCount(o._controlledAudioTrackCount),
      _mute(o._mute),
      _volume(o._volume),
      _audioTargets(o._audioTargets) {}

void VideoPlayer::SetSource(VideoSource source) {
    if (source == _source) return;
    _source = source;
    Unprepare();
}

// Setting a URL or a clip also selects it as the source: code that only sets the URL means it.
void VideoPlayer::SetUrl(std::string url) {
    if (url == _url && _source == VideoSource::Url) return;
    _url = std::move(url);
    _source = VideoSource::Url;
    Unprepare();
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    if (clip == _clip && _source == VideoSource::VideoClip) return;
    _clip = std::move(clip);
    _source = VideoSource::VideoClip;
    Unprepare();
}

void VideoPlayer::Unprepare() {
    _preparing = false;
    _prepared = false;
    _playing = false;
    _paused = false;
    _playRequested = false;
    _endReported = false;
    _seekPending = false;
    _frame = -1;
    _time = 0;
    _ownTexture.reset();
}

void VideoPlayer::Prepare() {
    if (_prepared || _preparing) return;
    _preparing = true;
    Engine* e = Engine::CurrentOrNull();
    _prepareFrame = e ? e->FrameCount() : 0;
}

void VideoPlayer::Fail(std::string message) {
    Debug::LogWarning("VideoPlayer: " + message);
    _preparing = false;
    _playRequested = false;
    if (errorReceived) errorReceived(*this, std::move(message));
}

void VideoPlayer::CompletePrepare() {
    _preparing = false;
    if (_source == VideoSource::Url) {
        if (_url.empty()) return Fail("Cannot play: no URL set");
        bool remote = StartsWith(_url, "http://") || StartsWith(_url, "https://");
        if (!remote) {
            std::string path = StartsWith(_url, "file://") ? _url.substr(7) : _url;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec))
                return Fail("Can't play movie [" + _url + "]: the file does not exist");
        }
    } else if (!_clip || !_clip->IsAlive()) {
        return Fail("Cannot play: no video clip set");
    }
    _prepared = true;
    _frame = FrameOf(_time, FrameRate());
    if (_renderMode != VideoRenderMode::RenderTexture && Width() > 0 && Height() > 0)
        _ownTexture = std::make_shared<RenderTexture>(Width(), Height(), 0);
    Ref<VideoPlayer> self(this);
    if (prepareCompleted) prepareCompleted(*this);
    if (self && _prepared && _sendFrameReadyEvents && frameReady) frameReady(*this, _frame);
    if (self && _prepared && _playRequested) StartPlayback();
}

void VideoPlayer::StartPlayback() {
    _playRequested = false;
    _playing = true;
    _paused = false;
    if (started) started(*this);
}

void VideoPlayer::Play() {
    if (_playing) return;
    if (!_prepared) {
        _playRequested = true;
        Prepare();
        return;
    }
    StartPlayback();
}

void VideoPlayer::Pause() {
    _playRequested = false;
    _playing = false;
    _paused = true;
    if (!_prepared) Prepare();
}

void VideoPlayer::Stop() {
    Unprepare();
}

void VideoPlayer::StepForward() {
    if (!_prepared) return;
    _playing = false;
    _paused = true;
    SetFrame(_frame + 1);
}

void VideoPlayer::SetFrameFromTime() {
    _frame = _prepared ? FrameOf(_time, FrameRate()) : -1;
}

void VideoPlayer::SetFrame(long long frame) {
    float rate = FrameRate();
    if (frame < 0) frame = 0;
    unsigned long long count = FrameCount();
    if (count > 0 && static_cast<unsigned long long>(frame) >= count)
        frame = static_cast<long long>(count) - 1;
    _time = rate > 0 ? static_cast<double>(frame) / rate : 0.0;
    _frame = _prepared ? frame : -1;
    _endReported = false;
    _seekPending = true;
}

void VideoPlayer::SetTime(double seconds) {
    if (!(seconds >= 0)) seconds = 0;
    double length = Length();
    if (length > 0 && seconds > length) seconds = length;
    _time = seconds;
    SetFrameFromTime();
    _endReported = false;
    _seekPending = true;
}

unsigned long long VideoPlayer::FrameCount() const {
    if (_source == VideoSource::VideoClip && _clip && !_streamInfoSet) return _clip->FrameCount();
    return _streamFrameCount;
}

float VideoPlayer::FrameRate() const {
    if (_source == VideoSource::VideoClip && _clip && !_streamInfoSet)
        return static_cast<float>(_clip->FrameRate());
    return _streamFrameRate;
}

int VideoPlayer::Width() const {
    if (_source == VideoSource::VideoClip && _clip && !_streamInfoSet) return _clip->Width();
    return _streamWidth;
}

int VideoPlayer::Height() const {
    if (_source == VideoSource::VideoClip && _clip && !_streamInfoSet) return _clip->Height();
    return _streamHeight;
}

double VideoPlayer::Length() const {
    float rate = FrameRate();
    return rate > 0 ? static_cast<double>(FrameCount()) / rate : 0.0;
}

void VideoPlayer::SetStreamInfo(unsigned long long frameCount, float frameRate, int width, int height) {
    _streamFrameCount = frameCount;
    _streamFrameRate = frameRate > 0 ? frameRate : 30.0f;
    _streamWidth = width < 0 ? 0 : width;
    _streamHeight = height < 0 ? 0 : height;
    _streamInfoSet = true;
    if (_prepared && _renderMode != VideoRenderMode::RenderTexture && _streamWidth > 0 && _streamHeight > 0 &&
        (!_ownTexture || _ownTexture->Width() != _streamWidth || _ownTexture->Height() != _streamHeight))
        _ownTexture = std::make_shared<RenderTexture>(_streamWidth, _streamHeight, 0);
}

Texture* VideoPlayer::GetTexture() const {
    if (_renderMode == VideoRenderMode::RenderTexture) return _targetTexture.Get();
    return _ownTexture.get();
}

bool VideoPlayer::GetDirectAudioMute(uint16_t track) const {
    auto it = _mute.find(track);
    return it != _mute.end() && it->second;
}
void VideoPlayer::SetDirectAudioMute(uint16_t track, bool mute) {
    _mute[track] = mute;
}
float VideoPlayer::GetDirectAudioVolume(uint16_t track) const {
    auto it = _volume.find(track);
    return it == _volume.end() ? 1.0f : it->second;
}
void VideoPlayer::SetDirectAudioVolume(uint16_t track, float volume) {
    _volume[track] = Mathf::Clamp01(volume);
}
Component* VideoPlayer::GetTargetAudioSource(uint16_t track) const {
    auto it = _audioTargets.find(track);
    return it == _audioTargets.end() ? nullptr : it->second.Get();
}
void VideoPlayer::SetTargetAudioSource(uint16_t track, Component* source) {
    _audioTargets[track] = source;
}

void VideoPlayer::WhenEnabled() {
    if (IsStarted() && _playOnAwake) Play();
}

void VideoPlayer::WhenStarted() {
    if (_playOnAwake) Play();
}

void VideoPlayer::WhenDisabled() {
    Unprepare();
}

void VideoPlayer::EachFrame() {
    Engine& e = Engine::Current();
    Ref<VideoPlayer> self(this);
    if (_preparing && e.FrameCount() > _prepareFrame) {
        CompletePrepare();
        return;  // playback time starts with the next frame
    }
    if (_seekPending) {
        _seekPending = false;
        if (seekCompleted) seekCompleted(*this);
        if (!self) return;
    }
    if (!_playing || !_prepared) return;
    double dt = _timeUpdateMode == VideoTimeUpdateMode::GameTime ? e.DeltaTime() : e.UnscaledDeltaTime();
    long long before = _frame;
    _time += dt * _playbackSpeed;
    double length = Length();
    if (length <= 0) {
        // Unknown length: the end is reached at once, and only once.
        if (!_endReported) {
            _endReported = true;
            if (loopPointReached) loopPointReached(*this);
            if (self && !_looping) _playing = false;
        }
        return;
    }
    if (_time >= length) {
        if (_looping) {
            _time = std::fmod(_time, length);
            SetFrameFromTime();
        } else {
            _time = length;
            _frame = static_cast<long long>(FrameCount()) - 1;
            _playing = false;
        }
        if (loopPointReached) loopPointReached(*this);
        if (!self) return;
    } else {
        SetFrameFromTime();
    }
    if (_frame != before && _sendFrameReadyEvents && frameReady) frameReady(*this, _frame);
}

}  // namespace engine
