#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/VideoClip.h"

namespace engine {

enum class VideoSource { VideoClip, Url };
enum class VideoRenderMode { CameraFarPlane, CameraNearPlane, RenderTexture, MaterialOverride, APIOnly };
enum class VideoAspectRatio { NoScaling, FitVertically, FitHorizontally, FitInside, FitOutside, Stretch };
enum class VideoAudioOutputMode { None, AudioSource, Direct, APIOnly };
// The clock playback follows: the audio clock and unscaled time both ignore the time scale.
enum class VideoTimeUpdateMode { DSPTime, GameTime, UnscaledGameTime };

// Plays a video from a URL or a clip: the preparation, transport and events of a player, with a
// clock that runs on the frame step, and real pictures: the MP4 (or MOV) file is decoded on the
// main thread as the clock passes each frame, into the target texture in render-texture mode,
// else into the player's own texture (stretched to the target's size when it differs).
//
// - `Prepare` resolves on a later frame. A local path or "file://" URI (FFmpeg reads local files
//   only) that decodes becomes prepared (`prepareCompleted`, with the first picture shown); a
//   missing or undecodable file raises `errorReceived` with a message. As a device's player does,
//   the file is opened and its first picture decoded on a worker thread: the event follows on the
//   first frame after that work is done, which may be some frames later. An http(s) URL is first
//   downloaded through the engine's web requests into the temporary-cache folder (kept while
//   the URL stays, removed with the player); a failed download raises `errorReceived`.
//   A clip plays the file at its original path. `Play` prepares first when needed.
// - The stream's frame count, rate and size come from the file (`SetStreamInfo` overrides what
//   is reported until the next preparation).
// - By default the clock is unscaled (the audio clock's behaviour): pausing the game with time
//   scale 0 does not stall a video. `SetTimeUpdateMode(GameTime)` follows game time instead.
// - Reaching the end raises `loopPointReached`, then loops or stops (stays prepared, time at the
//   end). A stream of unknown length (0 frames) reaches its end on its first playing frame, once.
// - `Stop` also releases the preparation, as the engine's player does.
// - Play-on-awake starts on the component's first frame (so set-up code can set the URL first) and
//   again on each re-enable; disabling stops.
class VideoPlayer : public Component {
public:
    using Event = Delegate<void(VideoPlayer&)>;

    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);

    VideoSource Source() const { return _source; }
    void SetSource(VideoSource source);
    const std::string& Url() const { return _url; }
    // A new URL drops a preparation of the old one.
    void SetUrl(std::string url);
    const std::shared_ptr<VideoClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<VideoClip> clip);

    void Prepare();
    bool IsPrepared() const { return _prepared; }
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }
    void StepForward();

    // -1 until prepared.
    long long Frame() const { return _frame; }
    // Seeks; `seekCompleted` follows on the next frame.
    void SetFrame(long long frame);
    double Time() const { return _time; }
    void SetTime(double seconds);
    unsigned long long FrameCount() const;
    float FrameRate() const;
    int Width() const;
    int Height() const;
    double Length() const;
    // The shape of the stream to report (the decoder sets it on preparation).
    void SetStreamInfo(unsigned long long frameCount, float frameRate, int width, int height);
    bool CanSetTime() const { return true; }
    bool CanStep() const { return true; }

    bool IsLooping() const { return _looping; }
    void SetIsLooping(bool loop) { _looping = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool v) { _playOnAwake = v; }
    bool WaitForFirstFrame() const { return _waitForFirstFrame; }
    void SetWaitForFirstFrame(bool v) { _waitForFirstFrame = v; }
    bool SkipOnDrop() const { return _skipOnDrop; }
    void SetSkipOnDrop(bool v) { _skipOnDrop = v; }
    float PlaybackSpeed() const { return _playbackSpeed; }
    void SetPlaybackSpeed(float speed) { _playbackSpeed = speed < 0 ? 0 : speed; }
    bool SendFrameReadyEvents() const { return _sendFrameReadyEvents; }
    void SetSendFrameReadyEvents(bool v) { _sendFrameReadyEvents = v; }
    VideoTimeUpdateMode TimeUpdateMode() const { return _timeUpdateMode; }
    void SetTimeUpdateMode(VideoTimeUpdateMode mode) { _timeUpdateMode = mode; }

    VideoRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(VideoRenderMode mode) { _renderMode = mode; }
    // Held weakly.
    RenderTexture* GetTargetTexture() const { return _targetTexture.Get(); }
    void SetTargetTexture(RenderTexture* target) { _targetTexture = target; }
    Camera* TargetCamera() const { return _targetCamera.Get(); }
    void SetTargetCamera(Camera* camera) { _targetCamera = camera; }
    float TargetCameraAlpha() const { return _targetCameraAlpha; }
    void SetTargetCameraAlpha(float a) { _targetCameraAlpha = a; }
    Renderer* TargetMaterialRenderer() const { return _targetRenderer.Get(); }
    void SetTargetMaterialRenderer(Renderer* r) { _targetRenderer = r; }
    const std::string& TargetMaterialProperty() const { return _targetMaterialProperty; }
    void SetTargetMaterialProperty(std::string p) { _targetMaterialProperty = std::move(p); }
    VideoAspectRatio AspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(VideoAspectRatio a) { _aspectRatio = a; }
    // What the frames go to: the target texture in render-texture mode, else the player's own
    // texture (made on preparation when the stream size is known; null before).
    Texture* GetTexture() const;
    // The player's own texture as a shared owner (for a raw image that shows it); null in
    // render-texture mode and before preparation.
    std::shared_ptr<Texture> GetOwnTexture() const;

    VideoAudioOutputMode AudioOutputMode() const { return _audioOutputMode; }
    void SetAudioOutputMode(VideoAudioOutputMode mode) { _audioOutputMode = mode; }
    uint16_t ControlledAudioTrackCount() const { return _controlledAudioTrackCount; }
    void SetControlledAudioTrackCount(uint16_t n) { _controlledAudioTrackCount = n; }
    bool GetDirectAudioMute(uint16_t track) const;
    void SetDirectAudioMute(uint16_t track, bool mute);
    float GetDirectAudioVolume(uint16_t track) const;
    void SetDirectAudioVolume(uint16_t track, float volume);
    // The audio source a track plays through (an engine/audio AudioSource; held weakly).
    Component* GetTargetAudioSource(uint16_t track) const;
    void SetTargetAudioSource(uint16_t track, Component* source);

    Event prepareCompleted;
    Event started;
    Event loopPointReached;
    Event seekCompleted;
    Event frameDropped;
    Delegate<void(VideoPlayer&, long long frame)> frameReady;
    Delegate<void(VideoPlayer&, std::string message)> errorReceived;

    void WhenEnabled() override;
    void WhenStarted() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void EachFrame() override;

private:
    struct Stream;
    struct Download;
    struct Opening;

    void CompletePrepare();
    void FinishPrepare();
    void ShowFrame(long long frame);
    void DropSource();
    bool IsRemote() const;
    void Fail(std::string message);
    void StartPlayback();
    void Unprepare();
    void SetFrameFromTime();

    VideoSource _source = VideoSource::VideoClip;
    std::string _url;
    std::shared_ptr<VideoClip> _clip;
    bool _preparing = false;
    long long _prepareFrame = 0;
    bool _prepared = false;
    bool _playRequested = false;
    bool _playing = false;
    bool _paused = false;
    bool _endReported = false;
    bool _seekPending = false;
    long long _frame = -1;
    double _time = 0;
    unsigned long long _streamFrameCount = 0;
    float _streamFrameRate = 30.0f;
    int _streamWidth = 0;
    int _streamHeight = 0;
    bool _streamInfoSet = false;
    bool _looping = false;
    bool _playOnAwake = true;
    bool _waitForFirstFrame = true;
    bool _skipOnDrop = true;
    float _playbackSpeed = 1.0f;
    bool _sendFrameReadyEvents = false;
    VideoTimeUpdateMode _timeUpdateMode = VideoTimeUpdateMode::DSPTime;
    VideoRenderMode _renderMode = VideoRenderMode::CameraFarPlane;
    Ref<RenderTexture> _targetTexture;
    Ref<Camera> _targetCamera;
    float _targetCameraAlpha = 1.0f;
    Ref<Renderer> _targetRenderer;
    std::string _targetMaterialProperty = "_MainTex";
    VideoAspectRatio _aspectRatio = VideoAspectRatio::FitVertically;
    std::shared_ptr<RenderTexture> _ownTexture;
    VideoAudioOutputMode _audioOutputMode = VideoAudioOutputMode::AudioSource;
    uint16_t _controlledAudioTrackCount = 1;
    std::map<uint16_t, bool> _mute;
    std::map<uint16_t, float> _volume;
    std::map<uint16_t, Ref<Component>> _audioTargets;
    // Never copied: a copy decodes and downloads on its own.
    bool _streamFromDecoder = false;
    std::shared_ptr<Stream> _stream;
    std::shared_ptr<Download> _download;
    std::shared_ptr<Opening> _opening;  // the file being opened off the main thread
};

}  // namespace engine
