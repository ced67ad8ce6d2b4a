#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/ComponentSetup.h"
#include "core/TimedAction.h"
#include "core/IDataManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/VideoClip.h"
#include "engine/render/VideoPlayer.h"

namespace engine {
class AudioSource;
class Sequence;
}  // namespace engine
namespace core {
class IAppDataManager;
}

namespace video {

// The app's wrapper of the engine's video player: a caller describes a video once in a shared
// Parameters record, makes the controller from it and drives it. On top of the player: after
// loading it shows the first frame and holds it (paused 0.1 s after the load), `Play` always
// starts from the beginning 0.2 s later, and direct audio follows the app's audio switch.
// Main thread.
class VideoController : public core::ComponentSetup {
public:
    using Callback = engine::Delegate<void(VideoController&)>;

    struct Parameters {
        std::string name;
        engine::Ref<engine::Transform> parent;
        engine::VideoSource videoSoure = engine::VideoSource::VideoClip;
        std::shared_ptr<engine::VideoClip> videoClip;
        std::string path;
        bool playOnAwake = false;
        bool waitFirstFrame = false;
        bool loop = false;
        bool skipOnDrop = false;
        // Always replaced by 1 (normal speed).
        float playbackSpeed = 1;
        engine::VideoRenderMode renderMode = engine::VideoRenderMode::RenderTexture;
        engine::Ref<engine::Renderer> rendererMaterialOverride;
        std::shared_ptr<engine::RenderTexture> renderTexture;
        engine::Ref<engine::Camera> camera;
        engine::VideoAspectRatio aspectRatio = engine::VideoAspectRatio::FitHorizontally;
        bool sendFrameReadyEvents = false;
        engine::VideoAudioOutputMode audioOutputMode = engine::VideoAudioOutputMode::None;
        engine::Ref<engine::AudioSource> audioSource;
        bool mute = false;
        float volume = 1;
        Callback onLoad, onLoadDone, onPlay, onPlayDone, onPause, onResume, onStop, onLoop;
    };

    static constexpr const char* NamePrefix = "Video - ";
    static constexpr float LoadHoldDelay = 0.1f;
    static constexpr float PlayDelay = 0.2f;
    static constexpr float FadeDuration = 0.3f;

    // A new object named "Video - " + name with a set-up controller, parameters applied.
    static VideoController* Create(std::shared_ptr<Parameters> param);

    // The current description; the caller may edit it and call UpdateParameters again.
    std::shared_ptr<Parameters> parameters;

    void Setup() override;
    void Cleanup() override;

    void UpdateParameters(std::shared_ptr<Parameters> param);
    void Load();
    void Play();
    void Pause();
    void Resume();
    void Stop();
    void Unload();
    void SeekTime(float seconds);
    void SeekFrame(int frame);
    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsPrepared() const;
    // Fades the direct-audio volume to 0 (or 1) over 0.3 s, then calls `callback` when set. A new
    // fade replaces a running one without calling the old one's callback.
    void FadeOutAudio(engine::Delegate<void()> callback = {});
    void FadeInAudio(engine::Delegate<void()> callback = {});
    float GetVolume() const;
    void SetVolume(float volume);
    void KillTimeAction();
    void KillTween();

    engine::VideoPlayer* GetVideoPlayer() const { return _videoPlayer.Get(); }
    bool HasTimedAction() const { return _timedAction != nullptr; }

protected:
    void DoUpdateAudioData(core::IDataManager& dataManager);
    void UpdateDirectAudioMute();
    void LoadCheck();
    void LoadDone();
    void Loop();
    void PlayDone();
    void FadeOutAudioDone(const engine::Delegate<void()>& callback);
    void FadeInAudioDone(const engine::Delegate<void()>& callback);

    // Player events; only the loop point does anything. The prepare-completed handler is not
    // subscribed: loading is detected by LoadCheck.
    void DoSeekCompleted(engine::VideoPlayer& player);
    void DoResyncClock(engine::VideoPlayer& player);
    void DoError(engine::VideoPlayer& player, std::string message);
    void DoDropFrame(engine::VideoPlayer& player);
    void DoReadyFrame(engine::VideoPlayer& player, long long frame);
    void DoStarted(engine::VideoPlayer& player);
    void DoReachedLoopPoint(engine::VideoPlayer& player);
    void DoPrepareCompleted(engine::VideoPlayer& player);

private:
    void Raise(const Callback& callback);
    void Fade(float to, engine::Delegate<void()> callback, bool fadeIn);
    void ScheduleTimedAction(float delay, void (VideoController::*action)());
    void PauseHeld();
    void StartHeld();

    engine::Ref<engine::VideoPlayer> _videoPlayer;
    std::shared_ptr<core::TimedAction> _timedAction;
    std::shared_ptr<engine::Sequence> _tween;
    core::IAppDataManager* _appDatamanager = nullptr;
    uint16_t _audioTrackIndex = 0;
    bool _loadCheckRegistered = false;
};

}  // namespace video
