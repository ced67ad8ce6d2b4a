/*
 * Plays a looping trailer over the legacy game for guests, with a button that sends the host a
 * sign-up message. Create builds the objects and hands over the player, and WhenStarted caches the
 * fader and image beside it. ShowVideo then starts one routine that prepares, shows and plays the
 * video and afterwards polls the back key. The routine handle doubles as the "is showing" state,
 * so the paths that end the routine clear it and also detach the player's error handler.
 */
#include "legacymap/PreviewModeParts.h"

#include "core/StreamingAssets.h"
#include "core/ui/controls/CanvasFader.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "legacymap/GameManager.h"
#include "legacymap/GameUI.h"
#include "location/core/OffscreenIndicatorManager.h"
#include "selector/legacy/GameSpawnManager.h"

namespace legacymap {

// The root stays inactive while it is put together, so Player is set before the component starts
// and WhenStarted looks for it.
PreviewModeParts* PreviewModeParts::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::FullScreen(parent, "PreviewModeParts");
    root->SetActive(false);
    engine::SceneObject* video = core::PanelLayout::FullScreen(root->GetTransform(), "Video");
    video->AddComponent<engine::CanvasGroup>();
    video->AddComponent<core::CanvasFader>()->SetAlpha(0);
    video->AddComponent<engine::RawImage>()->SetRaycastTarget(false);
    auto* player = video->AddComponent<engine::VideoPlayer>();
    player->SetSource(engine::VideoSource::Url);
    // The marker is stored unresolved and joined to the trailer path with no separator added;
    // ShowVideoCR resolves it just before preparing.
    player->SetUrl(std::string(StreamingAssetsMarker) + core::StreamingAssets::GuestTrailer);
    player->SetPlayOnAwake(false);
    player->SetIsLooping(true);
    auto* parts = root->AddComponent<PreviewModeParts>();
    parts->Player = player;
    // The sign-up button fades in with the video.
    engine::Button* signup = core::PanelLayout::AddButton(video->GetTransform(), "SignupButton", "", "sign up", {0, -560});
    signup->onClick += engine::Bind(parts, &PreviewModeParts::OnClickToSignup);
    root->SetActive(true);
    return parts;
}

PreviewModeParts::PreviewModeParts() = default;
PreviewModeParts::PreviewModeParts(const PreviewModeParts& other) = default;
PreviewModeParts::~PreviewModeParts() = default;

// With the folder "/data", "[StreamingAssets]/a.mp4" first becomes "/data/a.mp4" and then goes
// through ToFileUri.
std::string PreviewModeParts::ResolveUrl(const std::string& url) {
    std::string resolved = url;
    const std::string marker = StreamingAssetsMarker;
    const std::string folder = engine::Engine::Current().Paths().StreamingAssetsPath();
    // The search resumes after the inserted folder, so a folder path that itself held the marker
    // could not make this loop endless.
    for (size_t at = resolved.find(marker); at != std::string::npos; at = resolved.find(marker, at + folder.size()))
        resolved.replace(at, marker.size(), folder);
    if (resolved.rfind("http://", 0) == 0 || resolved.rfind("https://", 0) == 0 || resolved.rfind("file://", 0) == 0)
        return resolved;
    return engine::File::ToFileUri(resolved);
}

void PreviewModeParts::WhenStarted() {
    engine::VideoPlayer* player = Player.Get();
    if (!player) {
        engine::Debug::LogError("PreviewModeParts: no video player; the preview video is left out");
        return;
    }
    fader = player->GetSceneObject()->GetComponent<core::CanvasFader>();
    rawImage = player->GetSceneObject()->GetComponent<engine::RawImage>();
}

void PreviewModeParts::WhenDisabled() {
    StopShowVideo();
}

// Does nothing while the routine runs, which covers both the preparing and the playing until the
// back key or StopShowVideo ends it.
void PreviewModeParts::ShowVideo() {
    if (crShowVideo.IsRunning()) return;
    if (!Player) {
        engine::Debug::LogError("PreviewModeParts: no video player; the preview video is left out");
        return;
    }
    crShowVideo = StartRoutine(ShowVideoCR());
}

// A routine stopped from outside never reaches its own clean-up, so the error handler is detached
// here. Calling this with nothing running is harmless.
void PreviewModeParts::StopShowVideo() {
    if (crShowVideo) StopRoutine(crShowVideo);
    crShowVideo = {};
    if (engine::VideoPlayer* player = Player.Get())
        player->errorReceived -= engine::Bind(this, &PreviewModeParts::OnPlayerError);
}

void PreviewModeParts::OnClickToSignup() {
    if (host::SwiftEventManager* bridge = host::SwiftEventManager::Instance())
        bridge->SendEngineSwiftMessage(host::SwiftMessage::UI, "1");
    else
        engine::Debug::LogError("PreviewModeParts: no legacy bridge; the sign-up request is not sent");
}

// Leaves the ending to ShowVideoCR, which reads the flag while it waits for the player to be
// prepared; after that an error is just logged.
void PreviewModeParts::OnPlayerError(engine::VideoPlayer&, std::string message) {
    engine::Debug::LogError("PreviewModeParts: video player error: " + message);
    _playerFailed = true;
}

engine::Routine PreviewModeParts::ShowVideoCR() {
    engine::VideoPlayer* player = Player.Get();
    // Cleared first, or a failure from an earlier attempt would end this one at once.
    _playerFailed = false;
    // Removing before adding keeps a single subscription, so an error is not reported twice.
    player->errorReceived -= engine::Bind(this, &PreviewModeParts::OnPlayerError);
    player->errorReceived += engine::Bind(this, &PreviewModeParts::OnPlayerError);
    player->SetUrl(ResolveUrl(player->Url()));
    player->SetEnabled(true);
    player->Prepare();
    while (!_playerFailed && Player && !Player->IsPrepared()) co_await engine::NextFrame();
    // The player may have been destroyed during the waiting frames, so the pointer taken before
    // them must not be used again.
    player = Player.Get();
    if (_playerFailed || !player) {
        engine::Debug::LogError("PreviewModeParts: the preview video could not be prepared");
        if (player) player->errorReceived -= engine::Bind(this, &PreviewModeParts::OnPlayerError);
        // An empty handle lets a later ShowVideo start afresh.
        crShowVideo = {};
        co_return;
    }
    player->SetRenderMode(engine::VideoRenderMode::APIOnly);
    if (engine::RawImage* image = rawImage.Get()) image->SetTexture(player->GetOwnTexture());
    if (player->Url().find(StreamingAssetsMarker) != std::string::npos) player->SetUrl(ResolveUrl(player->Url()));
    player->Play();
    // The sign-up button is a child of the faded object, so it appears and becomes usable together
    // with the video.
    if (core::CanvasFader* canvasFader = fader.Get()) canvasFader->FadeIn(0.5f, 1, true);
    if (location::OffscreenIndicatorManager* indicators = location::OffscreenIndicatorManager::Instance())
        indicators->Clear();
    if (selector::GameSpawnManager* spawner = selector::GameSpawnManager::Instance()) {
        if (engine::SceneObject* game = spawner->ActiveGame()) {
            if (GameUI* display = game->GetComponent<GameUI>()) display->HideSwipeTossTutorial(false);
        }
    }
    // Keeps the routine, and with it IsShowingVideo, alive during playback while checking the key
    // once per frame.
    while (true) {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
            if (GameManager* manager = GetComponentInParent<GameManager>()) manager->ExitGame();
            if (engine::VideoPlayer* p = Player.Get())
                p->errorReceived -= engine::Bind(this, &PreviewModeParts::OnPlayerError);
            crShowVideo = {};
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace legacymap
