/*
 * Lets a developer work the video controller by hand and follow its callbacks in the log. The
 * scene builder supplies the raw image and the clip; WhenStarted makes the texture that joins
 * image and controller, fills one parameters object and creates the controller from it. EachFrame
 * then turns key presses into controller calls. The parameters object is kept as a member because
 * the loop key changes it and hands it back.
 */
#include "devtools/tests/VideoExample.h"

#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/DeveloperScenePanel.h"
#include "engine/compat/NumberFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoClip.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/RawImage.h"

namespace devtools {

using video::VideoController;

void VideoExample::LogWithTime(const char* what) {
    // The time comes first with nothing after it, which is why the callers' texts begin with a
    // space: at 1.5 s DoPlay logs "1.5 DoPlay".
    engine::Debug::Log(engine::compat::ToString(static_cast<float>(engine::Time::GameTime())) + what);
}

void VideoExample::DoLoad(VideoController&) { LogWithTime(" DoLoad"); }
void VideoExample::DoLoadDone(VideoController&) { LogWithTime(" DoLoadDone"); }
void VideoExample::DoPlay(VideoController&) { LogWithTime(" DoPlay"); }
void VideoExample::DoPlayDone(VideoController&) { LogWithTime(" DoPlayDone"); }
void VideoExample::DoPause(VideoController&) { LogWithTime(" DoPause"); }
void VideoExample::DoResume(VideoController&) { LogWithTime(" DoResume"); }
void VideoExample::DoStop(VideoController&) { LogWithTime(" DoStop"); }
void VideoExample::DoLoop(VideoController&) { LogWithTime(" DoLoop"); }

void VideoExample::WhenStarted() {
    // One texture with two users: the controller renders into it and the raw image displays it. In
    // the built scene its 256 by 256 pixels fill a 512 by 512 box, so the picture is scaled up by
    // two each way.
    auto texture = std::make_shared<engine::RenderTexture>(256, 256, 16, engine::TextureFormat::RGBA32);
    texture->Create();
    if (engine::RawImage* raw = image.Get())
        raw->SetTexture(texture);
    else
        engine::Debug::LogWarning("VideoExample: no raw image set; the video plays unseen.");

    parameters = std::make_shared<VideoController::Parameters>();
    parameters->name = "test";
    parameters->waitFirstFrame = true;
    parameters->videoSoure = engine::VideoSource::VideoClip;
    parameters->parent = GetTransform();
    parameters->renderMode = engine::VideoRenderMode::RenderTexture;
    parameters->videoClip = videoClip;
    parameters->renderTexture = texture;
    // The handlers are added before Create, so that a callback raised as early as the controller's
    // creation would still be logged.
    parameters->onLoad += engine::Bind(this, &VideoExample::DoLoad);
    parameters->onLoadDone += engine::Bind(this, &VideoExample::DoLoadDone);
    parameters->onPlay += engine::Bind(this, &VideoExample::DoPlay);
    parameters->onPlayDone += engine::Bind(this, &VideoExample::DoPlayDone);
    parameters->onPause += engine::Bind(this, &VideoExample::DoPause);
    parameters->onResume += engine::Bind(this, &VideoExample::DoResume);
    parameters->onStop += engine::Bind(this, &VideoExample::DoStop);
    parameters->onLoop += engine::Bind(this, &VideoExample::DoLoop);
    video = VideoController::Create(parameters);
}

void VideoExample::EachFrame() {
    VideoController* controller = video.Get();
    // Empty until WhenStarted has stored a controller; the keys do nothing before that.
    if (!controller) return;
    using engine::Input;
    using engine::KeyCode;
    // Separate tests rather than an else chain, so keys pressed in the same frame all act, in the
    // order written here: Space with P plays first and then pauses.
    if (Input::GetKeyDown(KeyCode::L)) controller->Load();
    if (Input::GetKeyDown(KeyCode::Space)) controller->Play();
    if (Input::GetKeyDown(KeyCode::P)) controller->Pause();
    if (Input::GetKeyDown(KeyCode::R)) controller->Resume();
    if (Input::GetKeyDown(KeyCode::S)) controller->Stop();
    if (Input::GetKeyDown(KeyCode::A)) controller->SeekTime(1);
    if (Input::GetKeyDown(KeyCode::Z)) {
        // Flips the flag in the object kept since WhenStarted, so the clip, texture and handlers
        // go along unchanged when it is handed back.
        parameters->loop = !parameters->loop;
        controller->UpdateParameters(parameters);
    }
    if (Input::GetKeyDown(KeyCode::X)) controller->FadeOutAudio();
    if (Input::GetKeyDown(KeyCode::C)) controller->FadeInAudio();
}


namespace {

void BuildVideoScene(engine::Scene) {
    engine::Transform* ui = DeveloperScenePanel::Canvas("VideoExampleUI")->GetTransform();
    engine::SceneObject* screen = core::PanelLayout::Box(ui, "Video", {0, 0}, {512, 512});
    // The image and the clip are filled in after the component is added. WhenStarted reads both,
    // so they have to be set before it runs.
    auto* example = engine::SceneObject::Create("VideoExample")->AddComponent<VideoExample>();
    example->image = screen->AddComponent<engine::RawImage>();
    // The built-in loading animation; its size and length are read when it is prepared.
    example->videoClip = std::make_shared<engine::VideoClip>(
        engine::File::Combine(engine::Engine::Current().Paths().StreamingAssetsPath(), "LoadingAnimation.mp4"), 0, 0,
        0, 0);
}

}  // namespace

void VideoExample::RegisterScene() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // Skipped when the name is taken, so the scene can be registered from more than one place.
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildVideoScene);
}

}  // namespace devtools
