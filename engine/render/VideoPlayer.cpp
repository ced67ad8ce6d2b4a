/*
 * Takes a video from its source to pictures in a texture, as a state machine stepped by EachFrame.
 * Prepare notes the request and starts a download for a remote URL; a later frame posts the file
 * to a worker, which opens it and decodes a first picture, and a further frame takes that result
 * over and raises the events. From then on the clock moves the time, the time gives a frame index,
 * and ShowFrame decodes up to it and copies the pixels. Unprepare resets this state for stopping,
 * disabling, destroying and source changes.
 */
#include "engine/render/VideoPlayer.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/media/MediaModule.h"
#include "engine/net/DownloadHandlerFile.h"
#include "engine/net/WebRequest.h"
#include "engine/services/DataPaths.h"

namespace engine {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// "file:///a%20b.mp4" -> "/a b.mp4"; anything else is taken as a path.
std::string LocalPath(const std::string& url) {
    if (!StartsWith(url, "file://")) return url;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    const std::string rest = url.substr(7);
    for (size_t i = 0; i < rest.size(); ++i) {
        // A percent sign without two hex digits behind it is kept as it stands, so "50%.mp4" is
        // unchanged, while "%41" becomes 4 * 16 + 1 = 65, the letter A.
        if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex(rest[i + 1]) * 16 + hex(rest[i + 2])));
            i += 2;
        } else {
            out.push_back(rest[i]);
        }
    }
    return out;
}

void RemoveQuietly(const std::string& path) {
    if (path.empty()) return;
    // The error-code overload reports a failure here instead of throwing, so clean-up can go on.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// Seeking backwards, or further forwards than this, restarts decoding at the key frame before the
// target; nearer targets are reached by decoding on.
constexpr long long kDecodeAheadLimit = 60;

// The negated comparisons also send NaN to frame 0. The small addition keeps a time computed as
// frame / rate from rounding down to the frame before; 0.5 s at 25 gives 12.5, so frame 12.
long long FrameOf(double time, float rate) {
    if (!(rate > 0) || !(time >= 0)) return 0;
    return static_cast<long long>(std::floor(time * rate + 1e-9));
}

}  // namespace

// The open file being played: its reader, the window being decoded and where it stands.
struct VideoPlayer::Stream {
    // Declared before the window made from it, so the window is destroyed first.
    std::unique_ptr<MP4FrameReader> reader;
    std::unique_ptr<MP4FrameReader::Window> window;
    float rate = 30;
    long long decoded = -1;  // frame index of the reader's current pixels
    long long shown = -1;    // frame index last asked for
    long long copied = -1;   // frame index of the texture's picture
    bool ended = false;      // the window has no further frame
};

namespace {
// Decodes up to `frame`, restarting at the key frame before it when it lies behind or far ahead.
// Past the file's last picture the last one stays. Touches the stream only.
template <class S>
void DecodeTo(S& s, long long frame) {
    // With picture 100 decoded, frame 160 is reached by decoding on, while 99 or 161 opens a new
    // window. A new stream has no window and starts here too.
    if (!s.window || frame < s.decoded || frame > s.decoded + kDecodeAheadLimit) {
        // Aims half a frame early so that rounding cannot start the window behind the target:
        // frame 90 at rate 30 asks for 89.5 / 30, about 2.983 s. Frame 0 would come out negative
        // and is held at 0.
        const double start = std::max(0.0, (static_cast<double>(frame) - 0.5) / s.rate);
        s.window = std::make_unique<MP4FrameReader::Window>(s.reader->ReadFrames(start, -1, 0));
        s.decoded = -1;
        s.copied = -1;
        s.ended = false;
    }
    // Stops at the first picture at or past the target: if the pictures carry indices 10 and 12,
    // asking for 11 ends on 12.
    while (!s.ended && s.decoded < frame) {
        if (!s.window->MoveNext()) {
            s.ended = true;
            break;
        }
        // Timestamps are in nanoseconds: 500,000,000 at rate 30 is frame 15. Rounding to the
        // nearest index absorbs a timestamp slightly under its frame's exact time.
        s.decoded = std::llround(static_cast<double>(s.window->Timestamp()) * s.rate / 1e9);
    }
}
}  // namespace

// A file being opened for a preparation on a worker: plain data, read by the main thread once
// `done` is set.
struct VideoPlayer::Opening {
    std::string name;  // as the messages name the source
    std::shared_ptr<Stream> stream;  // opened, first picture decoded; null when it does not open
    std::string moduleError;         // why nothing decodes, when the media module is missing
    std::atomic<bool> done{false};
};

// A remote URL's file in the temporary-cache folder, downloading or done.
struct VideoPlayer::Download {
    std::string url;
    std::string path;
    std::shared_ptr<net::WebRequest> request;
    // Set after a failure as well; success is `done` with an empty `error`.
    bool done = false;
    std::string error;  // set when the download failed
};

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
    DropSource();
}

bool VideoPlayer::IsRemote() const {
    return _source == VideoSource::Url && (StartsWith(_url, "http://") || StartsWith(_url, "https://"));
}

// What was learned about the old source goes with it.
void VideoPlayer::DropSource() {
    Unprepare();
    // Only figures read from a file are forgotten. Those a caller gave through SetStreamInfo
    // outlive the change of source until the next preparation replaces them.
    if (_streamFromDecoder) {
        _streamInfoSet = false;
        _streamFromDecoder = false;
        _streamFrameCount = 0;
        _streamFrameRate = 30.0f;
        _streamWidth = _streamHeight = 0;
    }
    // Once `_download` is reset, a completion that still arrives no longer matches it and merely
    // removes its file.
    if (_download && !(IsRemote() && _download->url == _url)) {
        if (_download->request && !_download->done) _download->request->Dispose();
        RemoveQuietly(_download->path);
        _download.reset();
    }
}

// Setting a URL or a clip also selects it as the source: code that only sets the URL means it.
void VideoPlayer::SetUrl(std::string url) {
    if (url == _url && _source == VideoSource::Url) return;
    _url = std::move(url);
    _source = VideoSource::Url;
    DropSource();
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    if (clip == _clip && _source == VideoSource::VideoClip) return;
    _clip = std::move(clip);
    _source = VideoSource::VideoClip;
    DropSource();
}

// Leaves `_download` alone, so a Stop followed by Play reuses a file already fetched. The time
// returns to 0, which also discards an earlier seek.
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
    _stream.reset();
    _opening.reset();  // a worker still opening a file finishes into nothing
}

void VideoPlayer::Prepare() {
    if (_prepared || _preparing) return;
    _preparing = true;
    Engine* e = Engine::CurrentOrNull();
    // EachFrame acts only once the frame count exceeds this, so even a local file never completes
    // within the frame that asked for it.
    _prepareFrame = e ? e->FrameCount() : 0;
    // The decoder opens on a later frame; the media module loads meanwhile, off the main thread,
    // when there is something to decode.
    const std::string local = _source == VideoSource::Url      ? LocalPath(_url)
                              : _clip && _clip->IsAlive() ? _clip->OriginalPath()
                                                          : std::string();
    std::error_code ec;
    if (IsRemote() || (!local.empty() && std::filesystem::is_regular_file(local, ec))) detail::PreloadMediaModule();
    // A local source has nothing to fetch and waits for CompletePrepare.
    if (!e || !IsRemote()) return;
    if (_download && _download->url == _url && _download->error.empty()) return;  // running or done
    // What remains here failed or belongs to another URL, so its file goes before a new one is
    // started.
    if (_download) RemoveQuietly(_download->path);

    auto download = std::make_shared<Download>();
    download->url = _url;
    // The instance id separates players that use the same URL, and the low 32 bits of the URL's
    // hash separate one player's successive URLs.
    download->path = (std::filesystem::path(e->Paths().TemporaryCachePath()) /
                      ("videoplayer_" + std::to_string(InstanceId()) + "_" +
                       std::to_string(std::hash<std::string>{}(_url) & 0xFFFFFFFFu) + ".mp4"))
                         .string();
    auto request = net::WebRequest::Create(_url);
    request->SetDownloadHandler(std::make_shared<net::DownloadHandlerFile>(download->path));
    download->request = request;
    _download = download;
    // The callback may run after the player or the download is gone, so it owns neither and checks
    // both. The path is copied because the file must still be removed when the download object no
    // longer exists.
    Ref<VideoPlayer> self(this);
    std::weak_ptr<Download> weak = download;
    request->SendWebRequest()->completed += [self, weak, path = download->path](net::WebRequestAsyncOperation& op) {
        auto d = weak.lock();
        VideoPlayer* player = self.Get();
        // Nobody plays this download any more.
        if (!d || !player || player->_download != d) return RemoveQuietly(path);
        const auto& r = op.Request();
        d->done = true;
        d->request.reset();
        // The error is only stored here; CompletePrepare reports it on the frame step, where the
        // other preparation errors are raised.
        if (r->IsNetworkError() || r->IsHttpError()) {
            d->error = r->Error().empty() ? std::string("the download failed") : r->Error();
            RemoveQuietly(path);
        }
    };
}

void VideoPlayer::Fail(std::string message) {
    Debug::LogWarning("VideoPlayer: " + message);
    // The flags are cleared before the event so that a handler can retry at once: Prepare returns
    // without doing anything while `_preparing` is set.
    _preparing = false;
    _playRequested = false;
    if (errorReceived) errorReceived(*this, std::move(message));
}

// Turns the source into a local file and posts its opening. Each refusal goes through Fail, which
// ends the preparation; otherwise `_preparing` stays set and `_opening` makes EachFrame wait for
// the worker.
void VideoPlayer::CompletePrepare() {
    std::string path;
    std::string name;
    if (_source == VideoSource::Url) {
        if (_url.empty()) return Fail("Cannot play: no URL set");
        name = _url;
        if (IsRemote()) {
            // There is no download when, for example, Prepare ran without a current engine.
            if (!_download || !_download->done) return Fail("Can't play movie [" + _url + "]: not downloaded");
            if (!_download->error.empty()) {
                std::string error = _download->error;
                _download.reset();  // a later Prepare tries again
                return Fail("Can't play movie [" + _url + "]: " + error);
            }
            path = _download->path;
        } else {
            path = LocalPath(_url);
        }
    } else {
        if (!_clip || !_clip->IsAlive()) return Fail("Cannot play: no video clip set");
        path = _clip->OriginalPath();
        name = path;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Fail("Can't play movie [" + name + "]: the file does not exist");

    // Opening a file (and, the first time, the media module) and decoding its first picture
    // take milliseconds: a worker does them while frames go on.
    auto opening = std::make_shared<Opening>();
    opening->name = std::move(name);
    _opening = opening;
    // Copied so the worker never touches the player. A seek made while the file opens is caught up
    // in FinishPrepare, which works out the frame again from the current `_time`.
    const double time = _time;
    // The task shares ownership of the opening, so it stays valid when Unprepare lets go of it in
    // the meantime.
    Engine::Current().Workers().Post([opening, path, time] {
        auto stream = std::make_shared<Stream>();
        stream->reader = std::make_unique<MP4FrameReader>(path);
        if (stream->reader->IsOpen()) {
            const float rate = stream->reader->FrameRate();
            stream->rate = rate;
            // The frame preparation shows, at the rate the stream will report.
            DecodeTo(*stream, FrameOf(time, rate > 0 ? rate : 30.0f));
            // Handed over only for a file that opened; FinishPrepare takes a null stream as
            // failure.
            opening->stream = std::move(stream);
        } else {
            // Without the media module nothing decodes: say that rather than blame the file.
            const detail::MediaModuleLoad& module = detail::MediaModule();
            if (!module.codecs) opening->moduleError = module.error;
        }
        // Must come last: the release store pairs with the acquire load in EachFrame, so a main
        // thread that sees `done` also sees the finished stream and error text.
        opening->done.store(true, std::memory_order_release);
    });
}

void VideoPlayer::FinishPrepare() {
    // Moving the pointer out empties `_opening`, so a Prepare called from an event handler does
    // not meet the old result.
    std::shared_ptr<Opening> opening = std::move(_opening);
    _preparing = false;
    if (!opening->stream) {
        const std::string why = opening->moduleError.empty() ? "the file cannot be decoded" : opening->moduleError;
        return Fail("Can't play movie [" + opening->name + "]: " + why);
    }
    std::shared_ptr<Stream> stream = std::move(opening->stream);
    const MP4FrameReader& reader = *stream->reader;
    // The count is derived from the duration: 10.01 s at 29.97 gives 299.9997, rounded to 300. A
    // negative duration counts as 0 frames, which playback treats as unknown length.
    const auto frames = static_cast<unsigned long long>(std::llround(std::max(0.0, reader.Duration()) * stream->rate));
    SetStreamInfo(frames, stream->rate, reader.FrameSize().x, reader.FrameSize().y);
    // SetStreamInfo clears this flag, so it has to be set afterwards; it lets DropSource forget
    // these figures with their file.
    _streamFromDecoder = true;
    _stream = std::move(stream);

    _prepared = true;
    _frame = FrameOf(_time, FrameRate());
    // The texture must exist before ShowFrame below, which marks a picture as copied even if there
    // is no target to receive it.
    if (_renderMode != VideoRenderMode::RenderTexture && Width() > 0 && Height() > 0) {
        if (!_ownTexture || _ownTexture->Width() != Width() || _ownTexture->Height() != Height())
            _ownTexture = std::make_shared<RenderTexture>(Width(), Height(), 0);
        if (_renderMode == VideoRenderMode::MaterialOverride)
            if (Renderer* r = _targetRenderer.Get())
                if (auto material = r->GetMaterial()) material->SetTexture(_targetMaterialProperty, _ownTexture);
    }
    ShowFrame(_frame);
    // A handler may destroy or stop the player, so each later step first asks whether it is alive
    // and still prepared. If prepareCompleted already called Play, StartPlayback has cleared the
    // request and `started` is not raised again by it.
    Ref<VideoPlayer> self(this);
    if (prepareCompleted) prepareCompleted(*this);
    if (self && _prepared && _sendFrameReadyEvents && frameReady) frameReady(*this, _frame);
    if (self && _prepared && _playRequested) StartPlayback();
}

// Decodes up to `frame` and puts its picture into the texture.
void VideoPlayer::ShowFrame(long long frame) {
    Stream* s = _stream.get();
    // Asking for the same frame again costs nothing.
    if (!s || !s->reader || frame < 0 || frame == s->shown) return;
    DecodeTo(*s, frame);
    s->shown = frame;
    // The picture can already be in the texture although a new frame was asked for: past the last
    // picture `shown` moves on while `decoded` stays.
    if (s->decoded < 0 || s->decoded == s->copied) return;
    s->copied = s->decoded;
    RenderTexture* target =
        _renderMode == VideoRenderMode::RenderTexture ? _targetTexture.Get() : _ownTexture.get();
    const std::vector<uint8_t>& src = s->window->Pixels();
    const int w = s->reader->FrameSize().x, h = s->reader->FrameSize().y;
    // The source needs four bytes per pixel, so 1920 by 1080 takes 8,294,400. With less data, or
    // no target, the texture keeps its contents.
    if (!target || w <= 0 || h <= 0 || src.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return;
    std::vector<Color32>& out = target->MutableData();
    const int tw = target->Width(), th = target->Height();
    if (out.size() != static_cast<size_t>(tw) * static_cast<size_t>(th)) return;
    for (int y = 0; y < th; ++y) {
        // Nearest-row scaling: with 1080 source rows and 540 target rows, row 100 reads row 200.
        // The product is taken in 64 bits so that large sizes cannot overflow, and rounding down
        // keeps the result below `h`.
        const int sy = tw == w && th == h ? y : static_cast<int>(static_cast<long long>(y) * h / th);
        for (int x = 0; x < tw; ++x) {
            const int sx = tw == w ? x : static_cast<int>(static_cast<long long>(x) * w / tw);
            const uint8_t* p = src.data() + (static_cast<size_t>(sy) * w + sx) * 4;
            out[static_cast<size_t>(y) * tw + x] = Color32(p[0], p[1], p[2], p[3]);
        }
    }
}

void VideoPlayer::StartPlayback() {
    _playRequested = false;
    // State changes before the event, so a handler sees a playing player and can pause it.
    _playing = true;
    _paused = false;
    if (started) started(*this);
}

void VideoPlayer::Play() {
    if (_playing) return;
    if (!_prepared) {
        // Only the wish is recorded; FinishPrepare starts playback once the first picture is
        // there. If a preparation is already running, Prepare returns and the wish still holds.
        _playRequested = true;
        Prepare();
        return;
    }
    StartPlayback();
}

void VideoPlayer::Pause() {
    // Withdraws a Play that is still waiting, so the preparation below ends with a still picture.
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
    // SetFrame holds the index at the last frame and leaves the decoding to the next EachFrame.
    SetFrame(_frame + 1);
}

void VideoPlayer::SetFrameFromTime() {
    // Before preparation only the time is kept; FinishPrepare turns it into a frame once the rate
    // is known.
    _frame = _prepared ? FrameOf(_time, FrameRate()) : -1;
}

void VideoPlayer::SetFrame(long long frame) {
    float rate = FrameRate();
    if (frame < 0) frame = 0;
    unsigned long long count = FrameCount();
    // A count of 0 means unknown and sets no upper limit. With 300 frames, asking for 500 gives
    // 299, which at rate 30 sets the time to about 9.967 s.
    if (count > 0 && static_cast<unsigned long long>(frame) >= count)
        frame = static_cast<long long>(count) - 1;
    _time = rate > 0 ? static_cast<double>(frame) / rate : 0.0;
    _frame = _prepared ? frame : -1;
    _endReported = false;
    // The decoding waits for EachFrame, so several seeks within one frame cost one decode and
    // raise one seekCompleted.
    _seekPending = true;
}

void VideoPlayer::SetTime(double seconds) {
    // Written as a negation so that NaN becomes 0 as well as negative times.
    if (!(seconds >= 0)) seconds = 0;
    double length = Length();
    if (length > 0 && seconds > length) seconds = length;
    _time = seconds;
    SetFrameFromTime();
    _endReported = false;
    _seekPending = true;
}

// Until stream figures are set, a clip's own figures are reported; the rate and size getters
// follow the same rule, so all of them switch over together.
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
    // 450 frames at rate 30 give 15 s. No frames give 0, which EachFrame reads as unknown length.
    return rate > 0 ? static_cast<double>(FrameCount()) / rate : 0.0;
}

void VideoPlayer::SetStreamInfo(unsigned long long frameCount, float frameRate, int width, int height) {
    _streamFrameCount = frameCount;
    _streamFrameRate = frameRate > 0 ? frameRate : 30.0f;
    _streamWidth = width < 0 ? 0 : width;
    _streamHeight = height < 0 ? 0 : height;
    _streamInfoSet = true;
    // Marks the figures as the caller's, so DropSource leaves them alone.
    _streamFromDecoder = false;
    // A prepared player needs its own texture to match the new size; before preparation
    // FinishPrepare creates it.
    if (_prepared && _renderMode != VideoRenderMode::RenderTexture && _streamWidth > 0 && _streamHeight > 0 &&
        (!_ownTexture || _ownTexture->Width() != _streamWidth || _ownTexture->Height() != _streamHeight))
        _ownTexture = std::make_shared<RenderTexture>(_streamWidth, _streamHeight, 0);
}

Texture* VideoPlayer::GetTexture() const {
    if (_renderMode == VideoRenderMode::RenderTexture) return _targetTexture.Get();
    return _ownTexture.get();
}

std::shared_ptr<Texture> VideoPlayer::GetOwnTexture() const {
    if (_renderMode == VideoRenderMode::RenderTexture) return nullptr;
    return _ownTexture;
}

bool VideoPlayer::GetDirectAudioMute(uint16_t track) const {
    auto it = _mute.find(track);
    // A track that was never set is not muted; looking it up with `find` adds no entry.
    return it != _mute.end() && it->second;
}
void VideoPlayer::SetDirectAudioMute(uint16_t track, bool mute) {
    _mute[track] = mute;
}
float VideoPlayer::GetDirectAudioVolume(uint16_t track) const {
    auto it = _volume.find(track);
    // A track without an entry plays at full volume.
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
    // The first enabling comes before the start and is left to WhenStarted, so this covers later
    // ones only.
    if (IsStarted() && _playOnAwake) Play();
}

void VideoPlayer::WhenStarted() {
    if (_playOnAwake) Play();
}

void VideoPlayer::WhenDisabled() {
    // Re-enabling therefore begins again at time 0, though a finished download is still used.
    Unprepare();
}

void VideoPlayer::WhenDestroyed() {
    Unprepare();
    // Unlike Stop and disabling, destruction also ends the transfer and deletes the file.
    if (_download) {
        if (_download->request && !_download->done) _download->request->Dispose();
        RemoveQuietly(_download->path);
        _download.reset();
    }
}

void VideoPlayer::EachFrame() {
    Engine& e = Engine::Current();
    Ref<VideoPlayer> self(this);
    // Preparation takes precedence: while it is pending, neither seeks nor the clock advance.
    // `_opening` tells its two stages apart, before and after the file went to the worker.
    if (_preparing && e.FrameCount() > _prepareFrame) {
        if (_opening) {
            if (!_opening->done.load(std::memory_order_acquire)) return;  // still opening
            FinishPrepare();
            return;  // playback time starts with the next frame
        }
        if (IsRemote() && _download && !_download->done) return;  // still downloading
        CompletePrepare();
        return;
    }
    // Handled before the playing check so that a seek or a step on a paused player still shows its
    // picture.
    if (_seekPending) {
        _seekPending = false;
        ShowFrame(_frame);
        if (seekCompleted) seekCompleted(*this);
        if (!self) return;
    }
    if (!_playing || !_prepared) return;
    // Only GameTime follows the time scale; the other two modes share the unscaled step.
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
            // The overshoot carries into the next round: 10.02 s in a 10 s video continues at
            // 0.02. The remainder also copes with a step longer than the whole video.
            _time = std::fmod(_time, length);
            SetFrameFromTime();
        } else {
            _time = length;
            // Taken from the count because the time at the very end would map one past the last
            // index: 300 frames end on 299.
            _frame = static_cast<long long>(FrameCount()) - 1;
            _playing = false;
        }
        if (loopPointReached) loopPointReached(*this);
        if (!self) return;
    } else {
        SetFrameFromTime();
    }
    // Decoding follows the video's rate, not the game's: at 60 game frames per second, a 30-rate
    // video at speed 1 gets a new picture about every second frame.
    if (_frame != before) {
        ShowFrame(_frame);
        if (_sendFrameReadyEvents && frameReady) frameReady(*this, _frame);
    }
}

}  // namespace engine
