/*
 * Plays one collectible video at a time in a fading full-screen view. SetVideo picks a clip or
 * path, decides whether skipping is allowed and starts loading; the load callback then plays the
 * video, records it as seen and fades the view in. The end of playback and a tap on skip are
 * passed to the owner with the video type. Setup must run before SetVideo, because it creates the
 * controller and the texture the two share.
 */
#include "video/player/CollectibleVideoUI.h"

#include "backend/legacy/DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"
#include "host/localization/ScriptLocalization.h"

namespace video {

// The texture comes first because SetupVideo stores it in the controller's parameters. Hide runs
// last, when the controller it stops already exists.
void CollectibleVideoUI::Setup() {
    core::TweenFadeUI::Setup();
    SetupRenderTexture();
    SetupVideo();
    SetupButton();
    SetupVideoImage();
    Hide();
}

void CollectibleVideoUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    CleanupVideoImage();
    CleanupRenderTexture();
    CleanupVideo();
    CleanupButton();
}

void CollectibleVideoUI::SetupRenderTexture() {
    // The texture takes the screen size at setup and is not resized later.
    _renderTexture = std::make_shared<engine::RenderTexture>(engine::Screen::Width(), engine::Screen::Height(), 24,
                                                             engine::TextureFormat::ARGB32);
    if (engine::RawImage* image = _videoImage.Get()) image->SetTexture(_renderTexture);
}

void CollectibleVideoUI::SetupVideo() {
    auto param = std::make_shared<VideoController::Parameters>();
    param->name = VideoName;
    param->parent = GetTransform();
    param->videoSoure = engine::VideoSource::VideoClip;
    param->waitFirstFrame = true;
    // Looping is off so that playback reaches an end and DoPlayDone can report it.
    param->loop = false;
    param->skipOnDrop = false;
    param->audioOutputMode = engine::VideoAudioOutputMode::Direct;
    param->aspectRatio = engine::VideoAspectRatio::FitVertically;
    param->renderMode = engine::VideoRenderMode::RenderTexture;
    param->renderTexture = _renderTexture;
    param->onLoadDone = engine::Bind(this, &CollectibleVideoUI::DoLoadDone);
    param->onPlayDone = engine::Bind(this, &CollectibleVideoUI::DoPlayDone);
    _video = VideoController::Create(param);
}

void CollectibleVideoUI::SetupButton() {
    engine::Button* button = _buttonSkip.Get();
    if (!button) return;
    button->onClick += engine::Bind(this, &CollectibleVideoUI::DoSkipClicked);
    if (engine::Text* text = button->GetComponentInChildren<engine::Text>(true))
        text->SetText(host::ScriptLocalization::REACTION_SKIP());
    // Hidden until SetVideo knows which video is shown and whether it may be skipped.
    HideSkipButton();
}

void CollectibleVideoUI::CleanupVideoImage() { _videoImage = nullptr; }

void CollectibleVideoUI::CleanupRenderTexture() {
    if (_renderTexture) _renderTexture->Release();
    // Hide releases the texture but keeps the object for the next video; here the reference is
    // dropped as well.
    _renderTexture.reset();
}

void CollectibleVideoUI::CleanupVideo() {
    if (VideoController* video = _video.Get()) {
        // Destroys the whole scene object made for the controller, not just the component.
        if (engine::SceneObject* o = video->GetSceneObject()) engine::Destroy(o);
    }
    _video = nullptr;
}

void CollectibleVideoUI::CleanupButton() {
    // Clears the whole handler list, including handlers added from outside this class.
    if (engine::Button* button = _buttonSkip.Get()) button->onClick = nullptr;
}

void CollectibleVideoUI::Hide() {
    core::TweenFadeUI::Hide();
    if (VideoController* video = _video.Get()) video->Stop();
    // The next video draws into it again.
    if (_renderTexture) _renderTexture->Release();
}

void CollectibleVideoUI::SetVideo(const std::string& collectibleId, const std::string& path,
                                  const std::string& videoType) {
    // Type and id are stored first because ToggleSkipButton builds the key from them. The button
    // is decided before loading, since playback marks the video as seen and a first viewing would
    // then be skippable.
    _videoType = videoType;
    _collectibleId = collectibleId;
    UpdateVideoPath(path);
    ToggleSkipButton();
    LoadVideo();
}

void CollectibleVideoUI::SetVideo(const std::string& collectibleId, std::shared_ptr<engine::VideoClip> clip,
                                  const std::string& videoType) {
    _videoType = videoType;
    _collectibleId = collectibleId;
    UpdateVideoClip(std::move(clip));
    ToggleSkipButton();
    LoadVideo();
}

void CollectibleVideoUI::UpdateVideoPath(const std::string& path) {
    VideoController* video = _video.Get();
    if (!video || !video->parameters) return;
    // Changes the controller's existing parameters in place, so callbacks, texture and the other
    // settings from SetupVideo stay. The source is switched each time because the previous video
    // may have been a clip.
    video->parameters->videoSoure = engine::VideoSource::Url;
    video->parameters->path = path;
    video->UpdateParameters(video->parameters);
}

void CollectibleVideoUI::UpdateVideoClip(std::shared_ptr<engine::VideoClip> clip) {
    VideoController* video = _video.Get();
    if (!video || !video->parameters) return;
    video->parameters->videoSoure = engine::VideoSource::VideoClip;
    video->parameters->videoClip = std::move(clip);
    video->UpdateParameters(video->parameters);
}

void CollectibleVideoUI::LoadVideo() {
    if (VideoController* video = _video.Get()) video->Load();
}

void CollectibleVideoUI::PlayVideo() {
    if (VideoController* video = _video.Get()) video->Play();
    // Marked at the start of playback, so a video left halfway still counts as seen and can be
    // skipped next time.
    SetVideoPlayed(GetVideoKey());
    ShowTween();
}

void CollectibleVideoUI::StopVideo() {
    if (VideoController* video = _video.Get()) video->Stop();
}

bool CollectibleVideoUI::IsSignedIn() {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    return database && database->IsUserAuthenticated();
}

void CollectibleVideoUI::ToggleSkipButton() {
    // A signed-in user has to watch a video the first time; guests and repeat viewers get the
    // button.
    if (!IsSignedIn() || HasVideoPlayed(GetVideoKey()))
        ShowSkipButton();
    else
        HideSkipButton();
}

void CollectibleVideoUI::ShowSkipButton() {
    if (engine::Button* button = _buttonSkip.Get()) button->GetSceneObject()->SetActive(true);
}

void CollectibleVideoUI::HideSkipButton() {
    if (engine::Button* button = _buttonSkip.Get()) button->GetSceneObject()->SetActive(false);
}

// Id "42" with type "intro" gives "42_intro", so two types of video for the same collectible are
// remembered separately. Changing this format would make videos already seen count as new.
std::string CollectibleVideoUI::GetVideoKey() const { return _collectibleId + "_" + _videoType; }

bool CollectibleVideoUI::HasVideoPlayed(const std::string& key) const {
    // Only the presence of the key matters; the stored 1 is never read here.
    return engine::Engine::Current().GetPrefs().HasKey(key);
}

void CollectibleVideoUI::SetVideoPlayed(const std::string& key) {
    // Guests leave no record: they may always skip.
    if (!IsSignedIn()) return;
    engine::Engine::Current().GetPrefs().SetInt(key, 1);
}

// Reports the tap and does not stop or hide anything itself.
void CollectibleVideoUI::DoSkipClicked() {
    if (OnSkipClicked) OnSkipClicked(_videoType);
}

void CollectibleVideoUI::DoLoad(VideoController&) {}

// Playback follows loading by itself, so a caller of SetVideo does not need to call PlayVideo.
void CollectibleVideoUI::DoLoadDone(VideoController&) { PlayVideo(); }

void CollectibleVideoUI::DoPlay(VideoController&) {}

void CollectibleVideoUI::DoPlayDone(VideoController&) {
    if (OnPlayDone) OnPlayDone(_videoType);
}

void CollectibleVideoUI::DoPause(VideoController&) {}
void CollectibleVideoUI::DoResume(VideoController&) {}
void CollectibleVideoUI::DoStop(VideoController&) {}
void CollectibleVideoUI::DoLoop(VideoController&) {}

}  // namespace video
