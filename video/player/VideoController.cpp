/*
 * Drives one engine video player through loading, playing, pausing and stopping, and reports
 * progress through the callbacks in the shared parameters record. Loading is polled: Load asks the
 * player to prepare, LoadCheck runs on the update dispatcher until it is prepared, and LoadDone
 * starts the picture and books a pause. That pause and the delayed start of Play share one
 * timed-action slot, so booking either cancels the other, while volume fades use a tween slot of
 * their own. Setup has to run before UpdateParameters, which needs the player.
 */
#include "video/player/VideoController.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/UpdateManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace video {

VideoController* VideoController::Create(std::shared_ptr<Parameters> param) {
    if (!param) {
        engine::Debug::LogError("VideoController: no parameters to create a video from");
        return nullptr;
    }
    engine::SceneObject* o = engine::SceneObject::Create(std::string(NamePrefix) + param->name);
    VideoController* controller = o->AddComponent<VideoController>();
    // Setup makes the player first; without one, UpdateParameters would set the parent and then
    // return before applying the other settings.
    controller->Setup();
    controller->UpdateParameters(std::move(param));
    return controller;
}

void VideoController::Setup() {
    // The app controller belongs to the composition root above this module; without one the
    // video plays as if the app's audio switch were on.
    core::IAppController* app = backend::BackendServices::GetAppController();
    _appDatamanager = app ? app->GetAppDataManager() : nullptr;
    if (_appDatamanager) _appDatamanager->AddOnUpdateAudioData(engine::Bind(this, &VideoController::DoUpdateAudioData));

    engine::SceneObject* o = GetSceneObject();
    if (!o) return;
    engine::VideoPlayer* player = o->AddComponent<engine::VideoPlayer>();
    _videoPlayer = player;
    player->seekCompleted += engine::Bind(this, &VideoController::DoSeekCompleted);
    player->errorReceived += engine::Bind(this, &VideoController::DoError);
    player->frameDropped += engine::Bind(this, &VideoController::DoDropFrame);
    player->frameReady += engine::Bind(this, &VideoController::DoReadyFrame);
    player->started += engine::Bind(this, &VideoController::DoStarted);
    player->loopPointReached += engine::Bind(this, &VideoController::DoReachedLoopPoint);
}

void VideoController::Cleanup() {
    if (_appDatamanager) {
        // The delegate built here is a new one, so removal relies on it matching the one added in
        // Setup by object and method.
        _appDatamanager->RemoveOnUpdateAudioData(engine::Bind(this, &VideoController::DoUpdateAudioData));
        _appDatamanager = nullptr;
    }
    if (engine::VideoPlayer* player = _videoPlayer.Get()) {
        // Setup added the player to the controller's own object, so this destroys the object that
        // carries the controller as well.
        if (engine::SceneObject* o = player->GetSceneObject()) engine::Destroy(o);
    }
    _videoPlayer = nullptr;
    KillTimeAction();
    KillTween();
    if (_loadCheckRegistered) {
        if (core::UpdateManager* dispatcher = core::UpdateManager::Instance())
            dispatcher->UnregisterUpdate(engine::Bind(this, &VideoController::LoadCheck));
        _loadCheckRegistered = false;
    }
}

// Keeps the caller's record itself, not a copy. Later edits to the settings wait for another call
// to reach the player, except that mute is also read again when the app's audio data changes.
// Callbacks are looked up in the record as they are raised.
void VideoController::UpdateParameters(std::shared_ptr<Parameters> param) {
    if (!param) {
        engine::Debug::LogError("VideoController: UpdateParameters without parameters");
        return;
    }
    parameters = std::move(param);
    Parameters& p = *parameters;
    if (engine::Transform* t = GetTransform()) t->SetParent(p.parent.Get());
    engine::VideoPlayer* player = _videoPlayer.Get();
    if (!player) return;
    player->SetPlayOnAwake(p.playOnAwake);
    player->SetWaitForFirstFrame(p.waitFirstFrame);
    player->SetIsLooping(p.loop);
    player->SetSkipOnDrop(p.skipOnDrop);
    // Other speeds are not supported: the wrapper's delays assume normal speed.
    p.playbackSpeed = 1;
    player->SetPlaybackSpeed(1);
    // With track index 0, at least 0 + 1 = 1 track has to be controlled before the per-track calls
    // below; a higher count is left as it is.
    if (player->ControlledAudioTrackCount() < _audioTrackIndex + 1)
        player->SetControlledAudioTrackCount(static_cast<uint16_t>(_audioTrackIndex + 1));
    player->SetAudioOutputMode(p.audioOutputMode);
    if (p.audioOutputMode == engine::VideoAudioOutputMode::AudioSource) {
        player->SetTargetAudioSource(_audioTrackIndex, p.audioSource.Get());
    } else if (p.audioOutputMode == engine::VideoAudioOutputMode::Direct) {
        player->SetDirectAudioVolume(_audioTrackIndex, p.volume);
        UpdateDirectAudioMute();
    }
    player->SetSource(p.videoSoure);
    if (p.videoSoure == engine::VideoSource::Url) {
        if (!p.path.empty()) player->SetUrl(p.path);
    } else {
        player->SetClip(p.videoClip);
    }
    player->SetRenderMode(p.renderMode);
    switch (p.renderMode) {
        case engine::VideoRenderMode::CameraFarPlane:
        case engine::VideoRenderMode::CameraNearPlane:
            player->SetTargetCamera(p.camera.Get());
            break;
        case engine::VideoRenderMode::RenderTexture:
            player->SetTargetTexture(p.renderTexture.get());
            break;
        case engine::VideoRenderMode::MaterialOverride:
            player->SetTargetMaterialRenderer(p.rendererMaterialOverride.Get());
            break;
        case engine::VideoRenderMode::APIOnly:
            break;
    }
    player->SetAspectRatio(p.aspectRatio);
    player->SetSendFrameReadyEvents(p.sendFrameReadyEvents);
}

void VideoController::DoUpdateAudioData(core::IDataManager&) { UpdateDirectAudioMute(); }

// Sound needs both the app's switch on and the record's mute off: switch on with mute false passes
// false to the player, and the other three pairings mute the track. Output modes other than Direct
// are left alone.
void VideoController::UpdateDirectAudioMute() {
    engine::VideoPlayer* player = _videoPlayer.Get();
    if (!player || !parameters || parameters->audioOutputMode != engine::VideoAudioOutputMode::Direct) return;
    const bool audioOn = !_appDatamanager || _appDatamanager->GetAudioToggle();
    player->SetDirectAudioMute(_audioTrackIndex, !audioOn || parameters->mute);
}

// Returns without raising a callback when the video is already prepared. Otherwise onLoad marks
// the start of loading, and onLoadDone follows once LoadCheck finds the player prepared.
void VideoController::Load() {
    engine::VideoPlayer* player = _videoPlayer.Get();
    if (!player || player->IsPrepared()) return;
    player->Prepare();
    Raise(parameters ? parameters->onLoad : Callback());
    if (core::UpdateManager* dispatcher = core::UpdateManager::InstanceLazy()) {
        dispatcher->RegisterUpdate(engine::Bind(this, &VideoController::LoadCheck));
        _loadCheckRegistered = true;
    }
}

void VideoController::LoadCheck() {
    engine::VideoPlayer* player = _videoPlayer.Get();
    if (player && player->IsPrepared()) LoadDone();
}

void VideoController::LoadDone() {
    // Unregistering here ends the polling: the player stays prepared, so LoadCheck would otherwise
    // call LoadDone again on the next update and book the hold anew.
    if (core::UpdateManager* dispatcher = core::UpdateManager::Instance())
        dispatcher->UnregisterUpdate(engine::Bind(this, &VideoController::LoadCheck));
    _loadCheckRegistered = false;
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->Play();
    // Shows the first frames, then holds a still picture until Play.
    ScheduleTimedAction(LoadHoldDelay, &VideoController::PauseHeld);
    // Raised after the hold is booked, so a handler that calls Play replaces the pause with its
    // own start. In the reverse order the hold would cancel that start.
    Raise(parameters ? parameters->onLoadDone : Callback());
}

// Rewinds at once but starts later, so onPlay is raised before the delayed start. Booking the
// start also drops a pending load hold: with loading done at game time 5.0 the pause is due at
// 5.1, and Play at 5.05 replaces it with a start at 5.25.
void VideoController::Play() {
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->SetTime(0);
    ScheduleTimedAction(PlayDelay, &VideoController::StartHeld);
    Raise(parameters ? parameters->onPlay : Callback());
}

void VideoController::PauseHeld() {
    // The action has fired, so the slot is emptied; HasTimedAction then reports false and
    // KillTimeAction has nothing to cancel.
    _timedAction.reset();
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->Pause();
}

void VideoController::StartHeld() {
    _timedAction.reset();
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->Play();
}

// The delay becomes an absolute game time because the dispatcher takes a due time. Without a
// dispatcher the old action is still dropped and nothing new is booked.
void VideoController::ScheduleTimedAction(float delay, void (VideoController::*action)()) {
    KillTimeAction();
    core::UpdateManager* dispatcher = core::UpdateManager::InstanceLazy();
    if (!dispatcher) return;
    _timedAction = dispatcher->AbsoluteTimeUpdate(static_cast<float>(engine::Time::GameTime()) + delay,
                                                  engine::Bind(this, action));
}

void VideoController::Pause() {
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->Pause();
    Raise(parameters ? parameters->onPause : Callback());
}

// Continues at once from the current position, unlike Play, which rewinds and waits.
void VideoController::Resume() {
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->Play();
    Raise(parameters ? parameters->onResume : Callback());
}

void VideoController::Stop() {
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->Stop();
    Raise(parameters ? parameters->onStop : Callback());
}

void VideoController::Unload() {
    engine::VideoPlayer* player = _videoPlayer.Get();
    if (player && player->IsPrepared()) player->Stop();
}

void VideoController::SeekTime(float seconds) {
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->SetTime(seconds);
}

void VideoController::SeekFrame(int frame) {
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->SetFrame(frame);
}

bool VideoController::IsPlaying() const {
    engine::VideoPlayer* player = _videoPlayer.Get();
    return player && player->IsPlaying();
}

bool VideoController::IsPaused() const {
    engine::VideoPlayer* player = _videoPlayer.Get();
    return player && player->IsPaused();
}

bool VideoController::IsPrepared() const {
    engine::VideoPlayer* player = _videoPlayer.Get();
    return player && player->IsPrepared();
}

float VideoController::GetVolume() const {
    engine::VideoPlayer* player = _videoPlayer.Get();
    return player ? player->GetDirectAudioVolume(_audioTrackIndex) : 0.0f;
}

// Does not write the record, so a later UpdateParameters in Direct mode puts the record's volume
// back.
void VideoController::SetVolume(float volume) {
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->SetDirectAudioVolume(_audioTrackIndex, volume);
}

void VideoController::FadeOutAudio(engine::Delegate<void()> callback) { Fade(0, std::move(callback), false); }

void VideoController::FadeInAudio(engine::Delegate<void()> callback) { Fade(1, std::move(callback), true); }

// Starts from the present volume: a fade-out cut short at 0.4 and followed by a fade-in runs from
// 0.4 to 1. The old tween is killed first so that two tweens do not write the volume together.
void VideoController::Fade(float to, engine::Delegate<void()> callback, bool fadeIn) {
    KillTween();
    // The tween's functions hold a Ref and check it on each run, so they have no effect once the
    // controller is gone.
    engine::Ref<VideoController> self(this);
    auto tween = engine::Tween::To(
        [self] {
            VideoController* c = self.Get();
            return c ? c->GetVolume() : 0.0f;
        },
        [self](float v) {
            if (VideoController* c = self.Get()) c->SetVolume(v);
        },
        to, FadeDuration);
    _tween = engine::Sequence::Create();
    _tween->Append(tween);
    _tween->OnComplete([self, callback, fadeIn] {
        VideoController* c = self.Get();
        if (!c) return;
        // Emptied before the caller's callback runs, so that a new fade started from the callback
        // is not dropped by this reset.
        c->_tween.reset();
        if (fadeIn)
            c->FadeInAudioDone(callback);
        else
            c->FadeOutAudioDone(callback);
    });
}

void VideoController::FadeOutAudioDone(const engine::Delegate<void()>& callback) {
    if (callback) callback();
}

void VideoController::FadeInAudioDone(const engine::Delegate<void()>& callback) {
    if (callback) callback();
}

void VideoController::KillTimeAction() {
    if (_timedAction) {
        if (core::UpdateManager* dispatcher = core::UpdateManager::Instance())
            dispatcher->CancelTimedActionUpdate(_timedAction);
    }
    _timedAction.reset();
}

void VideoController::KillTween() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

void VideoController::Loop() { Raise(parameters ? parameters->onLoop : Callback()); }

void VideoController::PlayDone() { Raise(parameters ? parameters->onPlayDone : Callback()); }

void VideoController::DoSeekCompleted(engine::VideoPlayer&) {}
void VideoController::DoResyncClock(engine::VideoPlayer&) {}
void VideoController::DoError(engine::VideoPlayer&, std::string) {}
void VideoController::DoDropFrame(engine::VideoPlayer&) {}
void VideoController::DoReadyFrame(engine::VideoPlayer&, long long) {}
void VideoController::DoStarted(engine::VideoPlayer&) {}

// The record's loop flag, not the player's, picks the callback. A flag edited without
// UpdateParameters changes what is raised here but not whether the player loops.
void VideoController::DoReachedLoopPoint(engine::VideoPlayer&) {
    if (parameters && parameters->loop)
        Loop();
    else
        PlayDone();
}

void VideoController::DoPrepareCompleted(engine::VideoPlayer&) { LoadDone(); }

void VideoController::Raise(const Callback& callback) {
    // A copy: a handler may replace the record's callbacks.
    Callback c = callback;
    if (c) c(*this);
}

}  // namespace video
