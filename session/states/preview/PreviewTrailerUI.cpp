/*
 * Shows a looping video on a full-screen panel with a sign-up button. Setup creates one render
 * texture, which the video controller draws into and the image displays. SetVideo then stores a
 * path and starts loading; the load callback starts playback and fades the panel in. Hide stops
 * the video, and Cleanup gives up the texture and the controller, so Setup must run again before
 * another video can play.
 */
#include "session/states/preview/PreviewTrailerUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "host/platform/PlatformVariant.h"
#include "video/player/VideoController.h"

namespace session {

PreviewTrailerUI* PreviewTrailerUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    // The backdrop is black at 0.9 opacity, so the play behind it shows through only faintly.
    engine::SceneObject* root = PanelLayout::Panel(parent, "PreviewTrailerUI", {0, 0, 0, 0.9f});
    auto* trailer = root->AddComponent<PreviewTrailerUI>();
    engine::Transform* t = root->GetTransform();
    trailer->videoImage = PanelLayout::Box(t, "VideoImage", {0, 80}, {750, 1000})->AddComponent<engine::RawImage>();
    trailer->_buttonSignUp = PanelLayout::AddButton(t, "ButtonSignUp", "", "sign up", {0, -530});
    return trailer;
}

PreviewTrailerUI::PreviewTrailerUI() = default;
PreviewTrailerUI::PreviewTrailerUI(const PreviewTrailerUI& other) = default;

void PreviewTrailerUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* button = _buttonSignUp.Get())
        engine::AddOnce(button->onClick, engine::Bind(this, &PreviewTrailerUI::DoClickSignUp));
    const engine::Vector2Int screen = engine::Camera::ScreenSize();
    // Sized to the screen at the time of Setup; a later change of screen size does not resize it.
    renderTexture = std::make_shared<engine::RenderTexture>(screen.x, screen.y, 24, engine::TextureFormat::ARGB32);
    if (engine::RawImage* image = videoImage.Get()) image->SetTexture(renderTexture);
    // Must come after the texture is created, because CreateVideo copies the pointer into the
    // controller's parameters; earlier, the controller would be given a null texture.
    CreateVideo();
    Show();
}

void PreviewTrailerUI::CreateVideo() {
    auto parameters = std::make_shared<video::VideoController::Parameters>();
    parameters->name = VideoName;
    parameters->parent = GetTransform();
    parameters->videoSoure = engine::VideoSource::Url;
    parameters->videoClip = nullptr;
    parameters->waitFirstFrame = true;
    parameters->loop = true;
    parameters->skipOnDrop = true;
    parameters->audioOutputMode = engine::VideoAudioOutputMode::Direct;
    parameters->aspectRatio = engine::VideoAspectRatio::FitVertically;
    parameters->renderMode = engine::VideoRenderMode::RenderTexture;
    parameters->renderTexture = renderTexture;
    // Playback hangs on this callback: VideoLoad only asks for the load, and DoLoadDone is what
    // calls VideoPlay.
    parameters->onLoadDone = engine::Bind(this, &PreviewTrailerUI::DoLoadDone);
    // The local pointer is empty after the move, so later changes go through the controller's own
    // parameters, as VideoPathUpdate does.
    video = video::VideoController::Create(std::move(parameters));
}

void PreviewTrailerUI::DoClickSignUp() {
    if (OnClickSignUp) OnClickSignUp();
}

void PreviewTrailerUI::Hide() {
    core::TweenFadeUI::Hide();
    // Keeps the looping video from running on behind a hidden panel. It also does nothing when no
    // controller exists, so Hide can be called before Setup.
    VideoStop();
}

void PreviewTrailerUI::SetVideo(const std::string& path) {
    // The path has to reach the controller before the load is requested, since VideoLoad passes no
    // path of its own.
    VideoPathUpdate(path);
    VideoLoad();
}

void PreviewTrailerUI::VideoPathUpdate(const std::string& path) {
    video::VideoController* controller = video.Get();
    // Android reads streaming assets out of the package, where no file check can see them.
    if (host::SelectedPlatformVariant() != host::PlatformVariant::Android && !engine::File::Exists(path)) {
        engine::Debug::LogWarning("Game trailer not found: " + path);
        // Leaves the controller's path as it was.
        return;
    }
    if (!controller || !controller->parameters) return;
    // Only the path changes; the loop, texture and callback settings from CreateVideo stay in the
    // same parameters object, which is then handed back to be applied.
    controller->parameters->path = path;
    controller->UpdateParameters(controller->parameters);
}

void PreviewTrailerUI::DoLoadDone(video::VideoController& /*controller*/) { VideoPlay(); }

void PreviewTrailerUI::VideoPlay() {
    if (video::VideoController* controller = video.Get()) controller->Play();
    // Called even if the panel is already showing, as it is after PreviewModeUI::PlayTrailer, and
    // even without a controller.
    ShowTween();
}

void PreviewTrailerUI::VideoLoad() {
    if (video::VideoController* controller = video.Get()) controller->Load();
}

void PreviewTrailerUI::VideoStop() {
    if (video::VideoController* controller = video.Get()) controller->Stop();
}

void PreviewTrailerUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    // The handlers are cleared while the button can still be reached; the next line drops the
    // reference.
    if (engine::Button* button = _buttonSignUp.Get()) button->onClick.Clear();
    _buttonSignUp = nullptr;
    videoImage = nullptr;
    if (renderTexture) renderTexture->Release();
    renderTexture = nullptr;
    // Destroys the scene object that carries the controller, not just the component, so no empty
    // object is left under the panel.
    if (video::VideoController* controller = video.Get()) engine::Destroy(controller->GetSceneObject());
    video = nullptr;
}

}  // namespace session
