/*
 * Turns the scene controller's enter and exit events into fade requests on a TweenAudio. Enabling
 * silences the audio and attaches the two handlers, disabling detaches them; both references are
 * looked up at each use, and a null one is skipped.
 */
#include "host/audio/SceneBackgroundMusic.h"

// The interface is header-only and needs nothing above core_base; it sits with the scene
// controllers in core/ui/scenes.
#include "core/ISceneController.h"
#include "host/audio/TweenAudio.h"

namespace host {

core::ISceneController* SceneBackgroundMusic::GetScene() const {
    return _scene.Get();
}

void SceneBackgroundMusic::SetScene(core::ISceneController* scene) {
    _scene = scene;
}

// The scene must be set by now, since the handlers are attached nowhere else.
void SceneBackgroundMusic::WhenEnabled() {
    if (TweenAudio* audio = _audio.Get()) {
        // Set-up comes before any fade, as it records the volume to fade up to.
        audio->Setup();
        audio->Stop();
    }
    if (core::ISceneController* scene = _scene.Get()) {
        scene->OnEnterDone += engine::Bind(this, &SceneBackgroundMusic::DoPlayMusic);
        scene->OnExitDone += engine::Bind(this, &SceneBackgroundMusic::DoStopMusic);
    }
}

void SceneBackgroundMusic::WhenDisabled() {
    if (core::ISceneController* scene = _scene.Get()) {
        scene->OnEnterDone -= engine::Bind(this, &SceneBackgroundMusic::DoPlayMusic);
        scene->OnExitDone -= engine::Bind(this, &SceneBackgroundMusic::DoStopMusic);
    }
}

void SceneBackgroundMusic::DoPlayMusic() {
    if (TweenAudio* audio = _audio.Get()) audio->PlayTween();
}

void SceneBackgroundMusic::DoStopMusic() {
    if (TweenAudio* audio = _audio.Get()) audio->StopTween();
}

}  // namespace host
