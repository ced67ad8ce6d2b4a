/*
 * Runs the steps of a reaction recording as coroutines on one component. StartCapture prepares the
 * background video and, once it plays, starts the selfie camera; a press of the record button then
 * collects selfie frames, which are handed to a second routine that loops them and encodes what
 * the reaction camera sees. The encoder finishes asynchronously, so its callback checks a run
 * number before touching the panel. Redo and destruction raise that number and stop the running
 * work. Next and skip both report the same final path through OnVideoRecorded, differing in the
 * reaction flag.
 */
#include "video/panels/ReactionRecordPanel.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "backend/legacy/UserData.h"
#include "backend/web/BackendServices.h"
#include "core/FindInScenes.h"
#include "core/IAppController.h"
#include "core/ui/legacy/LoadingAnimation.h"
#include "core/ui/loading/ILoadingUI.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/MP4Recorder.h"
#include "engine/media/RealtimeClock.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/render/WebCamTexture.h"
#include "engine/services/FileUtil.h"
#include "engine/services/Random.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/TappedButtonInReactionPayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "host/localization/LocTranslations.h"
#include "host/localization/ScriptLocalization.h"
#include "video/capture/HookCameraInput.h"
#include "video/capture/RecordableCanvasScaler.h"
#include "video/capture/WebCamTextureInput.h"
#include "video/frames/FramePlayer.h"
#include "video/frames/FrameRecorder.h"
#include "video/panels/RecordingFiles.h"
#include "video/widgets/ReactionRecordButton.h"
#include "video/widgets/SelfieCamera.h"

namespace video {

namespace {

core::IAppController* App() { return backend::BackendServices::GetAppController(); }

// A missing component is ignored, so callers can pass a reference's Get() unchecked even after the
// object was destroyed.
void SetShown(engine::Component* c, bool shown) {
    if (c) c->GetSceneObject()->SetActive(shown);
}
void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// The text search passes true so that a label under a still hidden button is found as well; a
// button without a label is left alone.
void SetLabel(engine::Button* button, const std::string& text) {
    if (!button) return;
    if (engine::Text* label = button->GetSceneObject()->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

// A plain path, or the path of a file:// URI; none for anything remote.
std::optional<std::string> LocalPath(const std::string& url) {
    constexpr std::string_view fileScheme = "file://";
    if (url.rfind(fileScheme, 0) == 0) return url.substr(fileScheme.size());
    if (url.find("://") != std::string::npos) return std::nullopt;
    return url;
}

// Sixteen random hex digits make a clash with another temporary file in the same folder very
// unlikely; the copy that uses this name overwrites whatever is there.
std::string TemporaryName() {
    static const char* hex = "0123456789abcdef";
    std::string name = "recording_";
    for (int i = 0; i < 16; ++i) name += hex[engine::Engine::Current().GetRandom().Range(0, 16)];
    return name + ".mp4";
}

}  // namespace

// Encoder, textures, frame player, counters and the composition handle are left out and start at
// their defaults, so two panels never finish or dispose the same recording. The message box and
// error text are also left out, because WhenCreated looks them up.
ReactionRecordPanel::ReactionRecordPanel(const ReactionRecordPanel& other)
    : engine::Component(other),
      config(other.config),
      selfieCamera(other.selfieCamera),
      backgroundVideoPlayer(other.backgroundVideoPlayer),
      backgroundVideoPanel(other.backgroundVideoPanel),
      reactionVideoPlayer(other.reactionVideoPlayer),
      reactionVideoPlayerTexture(other.reactionVideoPlayerTexture),
      videoBorder(other.videoBorder),
      recordButton(other.recordButton),
      skipButton(other.skipButton),
      redoButton(other.redoButton),
      nextButton(other.nextButton),
      preparingText(other.preparingText),
      reactionCamera(other.reactionCamera),
      aspectRatioFitter(other.aspectRatioFitter),
      canvasScaler(other.canvasScaler),
      LastViewVisited(other.LastViewVisited),
      OnVideoRecorded(other.OnVideoRecorded) {}

std::string ReactionRecordPanel::FinalVideoPath() { return RecordingFiles::InPersistentData(FinalVideoName); }

int ReactionRecordPanel::CompositeHeight(int width, float aspect) {
    // Written as a negated test so that a NaN aspect also gives 0, along with zero and negative
    // ones, before the division.
    if (!(aspect > 0)) return 0;
    // Clearing the lowest bit makes the height even, which H.264 encoders with 4:2:0 colour
    // commonly require. Width 720 at aspect 0.5625 gives 1280; at aspect 0.46 it gives 1565.2, cut
    // to 1565 and then lowered to 1564.
    return static_cast<int>(static_cast<float>(width) / aspect) & ~1;
}

void ReactionRecordPanel::WhenCreated() {
    if (core::IAppController* app = App())
        if (core::IPromptManagerUI* prompts = app->GetUIPromptManager()) _messageBoxUI = prompts->GetMessageBoxUI();
    if (ReactionRecordButton* button = recordButton.Get()) {
        // The button gets its duration from the config because its release event is what ends the
        // selfie clip in RecordSelfieCR; there is no separate timer in the panel.
        button->recordingDuration = config.ReactionRecordingDuration;
        button->onButtonDown += engine::Bind(this, &ReactionRecordPanel::RecordSelfieCamera);
    }
    if (engine::Button* skip = skipButton.Get()) skip->onClick += engine::Bind(this, &ReactionRecordPanel::OnSkipButtonClicked);
    if (engine::Button* redo = redoButton.Get()) redo->onClick += engine::Bind(this, &ReactionRecordPanel::OnRedoButtonClicked);
    if (engine::Button* next = nextButton.Get()) next->onClick += engine::Bind(this, &ReactionRecordPanel::OnNextButtonClicked);
    SetLabel(skipButton.Get(), host::ScriptLocalization::REACTION_SKIP());
    SetLabel(redoButton.Get(), host::ScriptLocalization::REACTION_REDO());
    SetLabel(nextButton.Get(), host::ScriptLocalization::REACTION_NEXT());
    if (engine::Text* text = preparingText.Get())
        text->SetText(host::LocTranslations::GetTranslation("REACTION_PREPARING_VIDEO", "preparing your video"));
    // Fetched once here and kept, since both playback and composite errors show this same text.
    _videoError = host::LocTranslations::GetTranslation("VIDEO_ERROR", "error playing video");
    if (engine::VideoPlayer* background = backgroundVideoPlayer.Get())
        background->errorReceived += engine::Bind(this, &ReactionRecordPanel::OnBackgroundVideoError);
    if (engine::VideoPlayer* reaction = reactionVideoPlayer.Get())
        reaction->errorReceived += engine::Bind(this, &ReactionRecordPanel::OnReactionVideoError);
}

void ReactionRecordPanel::WhenStarted() {
    SetShown(videoBorder.Get(), false);
    SetShown(skipButton.Get(), false);
    SetShown(nextButton.Get(), false);
    SetShown(redoButton.Get(), false);
    SetShown(preparingText.Get(), false);
}

// Routines stop first so that none resumes while the objects it uses are being released.
// DiscardComposite also raises the run number, so an encoder still finishing deletes its file
// instead of calling back.
void ReactionRecordPanel::WhenDestroyed() {
    StopAllRoutines();
    if (SelfieCamera* camera = selfieCamera.Get()) camera->StopCamera();
    DiscardComposite();
    // The player stops before the texture it draws into is destroyed further down.
    if (engine::VideoPlayer* background = backgroundVideoPlayer.Get()) background->Stop();
    if (_reactionFramePlayer) _reactionFramePlayer->Dispose();
    _reactionFramePlayer.reset();
    if (engine::VideoPlayer* reaction = reactionVideoPlayer.Get())
        if (engine::RenderTexture* target = reaction->GetTargetTexture()) engine::Destroy(target);
    if (_backgroundTexture) engine::Destroy(_backgroundTexture.get());
    _backgroundTexture.reset();
}

// A playback error ends the flow: the box leads back to the map view, unlike a failed composite,
// after which the user can redo.
void ReactionRecordPanel::OnBackgroundVideoError(engine::VideoPlayer& /*player*/, std::string message) {
    ShowErrorMessageBox(true);
    engine::Debug::LogError("Error playing background video: " + message);
}

void ReactionRecordPanel::OnReactionVideoError(engine::VideoPlayer& /*player*/, std::string message) {
    ShowErrorMessageBox(true);
    engine::Debug::LogError("Error playing reaction video: " + message);
}

// Both routines start together, but the selfie one waits for the background player to report that
// it is playing, so the camera does not start during preparation.
void ReactionRecordPanel::StartCapture(const std::string& path) {
    StartRoutine(BackgroundVideoCR(path));
    StartRoutine(SelfieStartCR());
}

// The path is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine ReactionRecordPanel::BackgroundVideoCR(std::string path) {
    core::IAppController* app = App();
    if (core::ILoadingUI* loading = app ? app->GetUILoading() : nullptr) loading->Show();
    engine::VideoPlayer* player = backgroundVideoPlayer.Get();
    if (!player) co_return;
    player->SetSource(engine::VideoSource::Url);
    player->SetUrl(path);
    player->Prepare();
    engine::Ref<engine::VideoPlayer> watched(player);
    // The wait also ends when the player is destroyed; otherwise it would never finish. The raw
    // pointer is fetched and tested again afterwards for the same reason.
    co_await engine::WaitUntil([&watched] { return !watched || watched->IsPrepared(); });
    player = backgroundVideoPlayer.Get();
    if (!player) co_return;
    if (engine::RawImage* panel = backgroundVideoPanel.Get()) {
        // The pictures go to a texture the panel holds, so the view never outlives them.
        if (!_backgroundTexture && player->Width() > 0 && player->Height() > 0)
            _backgroundTexture = std::make_shared<engine::RenderTexture>(player->Width(), player->Height(), 0);
        if (_backgroundTexture) {
            player->SetRenderMode(engine::VideoRenderMode::RenderTexture);
            player->SetTargetTexture(_backgroundTexture.get());
        }
        panel->SetTexture(_backgroundTexture);
    }
    player->Play();
    app = App();
    if (core::ILoadingUI* loading = app ? app->GetUILoading() : nullptr) loading->Hide();
}

engine::Routine ReactionRecordPanel::SelfieStartCR() {
    // This copy of the reference lives in the coroutine, so the condition can be tested on later
    // frames without reaching through the panel.
    engine::Ref<engine::VideoPlayer> watched = backgroundVideoPlayer;
    co_await engine::WaitUntil([&watched] { return watched && watched->IsPlaying(); });
    co_await engine::WaitForSeconds{0.1f};
    if (SelfieCamera* camera = selfieCamera.Get())
        camera->StartCamera(engine::Bind(this, &ReactionRecordPanel::OnSelfieCameraStarted));
    if (core::LoadingAnimation* loading = core::FindFirstInLoadedScenes<core::LoadingAnimation>())
        loading->StopAnimation();
}

// Runs after the first start and again after each redo, so it puts the controls back to the state
// before a clip: border and skip shown, next, redo and the preparing text hidden.
void ReactionRecordPanel::OnSelfieCameraStarted() {
    SelfieCamera* camera = selfieCamera.Get();
    if (camera && camera->GetTexture() && aspectRatioFitter && camera->GetTexture()->Width() > 0)
        aspectRatioFitter->SetAspectRatio(static_cast<float>(camera->GetTexture()->Height()) /
                                          static_cast<float>(camera->GetTexture()->Width()));
    SetShown(videoBorder.Get(), true);
    SetShown(skipButton.Get(), true);
    SetShown(nextButton.Get(), false);
    SetShown(redoButton.Get(), false);
    SetShown(preparingText.Get(), false);
}

void ReactionRecordPanel::RecordSelfieCamera() {
    SelfieCamera* camera = selfieCamera.Get();
    if (!camera || !camera->GetTexture() || !camera->GetTexture()->IsPlaying()) {
        engine::Debug::LogWarning("Cannot record selfie camera because it is not playing");
        return;
    }
    // A second press during a clip is dropped before the counter, so it neither starts a parallel
    // recording nor counts as a clip.
    if (_recordingSelfie) return;
    // Counts started clips, including those later discarded by redo. Two redos followed by a kept
    // clip report 3.
    ++_clipCount;
    StartRoutine(RecordSelfieCR());
}

engine::Routine ReactionRecordPanel::RecordSelfieCR() {
    _recordingSelfie = true;
    // The shared pointer keeps the camera texture alive for the whole clip, even if the selfie
    // camera lets go of it.
    std::shared_ptr<engine::WebCamTexture> texture = selfieCamera->GetTexture();
    auto clock = std::make_shared<engine::RealtimeClock>();
    auto frames = std::make_shared<FrameRecorder>(texture->Width(), texture->Height(), config.BoomerangPlaybackSpeed);
    // The input takes its recorder, clock and texture by reference, so all of them are held as
    // locals of this coroutine until the input is disposed.
    auto input = std::make_shared<WebCamTextureInput>(*frames, *clock, *texture);
    // The button raises its release exactly one recording duration after the press.
    auto released = std::make_shared<bool>(false);
    engine::Handler<void()> onUp = [released] { *released = true; };
    engine::Ref<ReactionRecordButton> button = recordButton;
    if (button) button->onButtonUp += onUp;
    // A destroyed button can no longer raise its release, so its loss ends the clip too.
    co_await engine::WaitUntil([&] { return *released || !button; });
    // Without this, every clip would leave another handler on the button.
    if (ReactionRecordButton* live = recordButton.Get()) live->onButtonUp -= onUp;
    // The input is disposed before the frame recorder finishes, so no camera frame arrives after
    // the end of writing.
    input->Dispose();
    frames->FinishWriting();
    _recordingSelfie = false;
    OnSelfieCameraRecorded(frames);
}

void ReactionRecordPanel::OnSelfieCameraRecorded(std::shared_ptr<FrameRecorder> frames) {
    // Redo is offered while the composite is still being made, but next stays hidden until the
    // file is in place.
    SetShown(preparingText.Get(), true);
    SetShown(redoButton.Get(), true);
    if (engine::Button* redo = redoButton.Get()) redo->SetInteractable(true);
    SetShown(skipButton.Get(), false);
    SetShown(recordButton.Get(), false);
    // Set before the routine starts, because the routine itself clears it when there is no camera.
    _composing = true;
    // The handle is kept so that redo can stop this routine alone.
    _composition = StartRoutine(CompositeCR(std::move(frames)));
}

engine::Routine ReactionRecordPanel::CompositeCR(std::shared_ptr<FrameRecorder> frames) {
    SetShown(videoBorder.Get(), false);
    if (SelfieCamera* camera = selfieCamera.Get()) camera->StopCamera();

    // Forward, then backward: the turning frame shows twice, and so does the first on looping.
    auto boomerang = std::make_shared<std::vector<FrameRecorder::Frame>>();
    const int count = frames->Count();
    boomerang->reserve(static_cast<size_t>(count) * 2);
    // Three frames 0, 1, 2 become 0, 1, 2, 2, 1, 0, which is why twice the count is reserved. The
    // second loop repeats the last index on purpose.
    for (int i = 0; i < count; ++i) boomerang->push_back((*frames)[i]);
    for (int i = count - 1; i >= 0; --i) boomerang->push_back((*frames)[i]);
    // The size is read before the recorder is disposed just below.
    const engine::Vector2Int size = frames->FrameSize();
    _reactionFramePlayer = std::make_shared<FramePlayer>(size.x, size.y, boomerang);
    frames->Dispose();
    frames.reset();

    if (engine::RawImage* view = reactionVideoPlayerTexture.Get()) {
        view->GetSceneObject()->SetActive(true);
        view->SetTexture(_reactionFramePlayer->FrameTexture());
        SelfieCamera* camera = selfieCamera.Get();
        // A rectangle that starts at u = 1 with width -1 samples the texture from right to left,
        // so the replay is mirrored like the live selfie view.
        if (camera && camera->IsMirrored()) view->SetUvRect(engine::Rect(1, 0, -1, 1));
        engine::RawImage* selfieView = camera ? camera->targeTexture.Get() : nullptr;
        if (selfieView && selfieView->GetMaterial())
            view->SetMaterial(std::make_shared<engine::Material>(*selfieView->GetMaterial()));
    }
    _reactionFramePlayer->Play(true);
    // Rewound just before encoding starts, so that the composite shows the background from its
    // beginning.
    if (engine::VideoPlayer* background = backgroundVideoPlayer.Get()) background->SetFrame(0);

    engine::Camera* camera = reactionCamera.Get();
    if (!camera) {
        engine::Debug::LogError("ReactionRecordPanel: no camera to record the composite");
        _composing = false;
        co_return;
    }
    _recorder = std::make_shared<engine::MP4Recorder>(config.BackgroundVideoWidth,
                                                      CompositeHeight(config.BackgroundVideoWidth, camera->Aspect()),
                                                      config.CompositeVideoFPS, 0, 0, config.VideoBitRate, 3);
    _compositeClock = std::make_shared<engine::RealtimeClock>();
    std::vector<engine::Camera*> cameras{camera};
    // The input feeds the encoder from the camera using references to the recorder and clock, so
    // it has to be disposed before either of them goes.
    _cameraInput = std::make_shared<HookCameraInput>(*_recorder, *_compositeClock, cameras);
    engine::Ref<RecordableCanvasScaler> scaler = canvasScaler;
    // The handler holds a reference that it checks on each call, because the scaler may be
    // destroyed while the input is still rendering.
    _cameraInput->onPreRender += [scaler](engine::Camera& /*camera*/) {
        if (RecordableCanvasScaler* live = scaler.Get()) live->Rescale();
    };

    co_await engine::WaitForSeconds{config.CompositeVideoDuration};

    // The input stops before FinishWriting, so no frame is committed to an encoder that is
    // closing. This step relies on redo having stopped the routine before clearing the member.
    _cameraInput->Dispose();
    _cameraInput.reset();
    // Moving both out leaves the members empty, so a later DiscardComposite cannot finish the same
    // encoder a second time.
    std::shared_ptr<engine::MP4Recorder> recorder = std::move(_recorder);
    std::shared_ptr<engine::RealtimeClock> clock = std::move(_compositeClock);
    engine::Task<std::string> finished = recorder->FinishWriting();
    // The wait for the file holds the encoder and clock; a panel gone (or redone) meanwhile
    // only deletes what was written.
    engine::Ref<ReactionRecordPanel> self(this);
    // The number ties this file to this run. If it is 1 here and redo raises it to 2 before the
    // encoder is done, the callback sees 1 against 2 and deletes the file.
    const int run = ++_compositeRun;
    finished.ContinueWith([self, run, recorder, clock](const engine::Task<std::string>& done) {
        ReactionRecordPanel* panel = self.Get();
        const bool current = panel && panel->_compositeRun == run;
        if (!done.IsCompletedSuccessfully()) {
            engine::Debug::LogError("ReactionRecordPanel: the composite failed: " + done.ErrorMessage());
            // A failure that belongs to a discarded run is logged but shows no message box.
            if (current) panel->OnCompositeFailed();
            return;
        }
        if (!current) {
            RecordingFiles::DeleteIfExists(done.Result());
            return;
        }
        panel->OnCompositeWritten(done.Result());
    });
}

// Next appears only after the encoder's file has been moved to the final path, so a tap on it
// cannot report a file that is still being written. If the move fails, the encoder's file is
// removed and the failure path runs.
void ReactionRecordPanel::OnCompositeWritten(const std::string& path) {
    if (!RecordingFiles::Replace(path, FinalVideoPath())) {
        RecordingFiles::DeleteIfExists(path);
        OnCompositeFailed();
        return;
    }
    _composing = false;
    SetShown(preparingText.Get(), false);
    SetShown(nextButton.Get(), true);
}

void ReactionRecordPanel::OnCompositeFailed() {
    // Redo stays available; the box closes itself and navigates nowhere.
    _composing = false;
    SetShown(preparingText.Get(), false);
    ShowErrorMessageBox(false);
}

// The input goes first so that nothing feeds the encoder while it finishes. The run number rises
// even when no encoder is held, since one may already have been moved into a finishing callback.
void ReactionRecordPanel::DiscardComposite() {
    if (_cameraInput) _cameraInput->Dispose();
    _cameraInput.reset();
    RecordingFiles::FinishAndDiscard(std::move(_recorder));
    _recorder.reset();
    _compositeClock.reset();
    ++_compositeRun;
}

void ReactionRecordPanel::SendAnalytics(const char* button) {
    host::TappedButtonInReactionPayload event;
    event.gameSessionId = host::AppData::GameSessionId();
    event.gameId = backend::UserData::GameId();
    event.button = button;
    event.video_id = host::AppData::GenerateSessionId("videoSession");
    host::AnalyticsSender::SendEngineAnalytics(event);
}

void ReactionRecordPanel::OnNextButtonClicked() {
    SendAnalytics(host::TappedButtonInReactionPayload::Values::Button::next);
    SendFinalVideo(true);
}

void ReactionRecordPanel::OnSkipButtonClicked() {
    const std::string target = FinalVideoPath();
    const std::string url = backgroundVideoPlayer ? backgroundVideoPlayer->Url() : std::string();
    const std::optional<std::string> source = LocalPath(url);
    std::error_code ec;
    if (!source) {
        engine::Debug::LogWarning("ReactionRecordPanel: the background video is not a local file; nothing copied");
    } else if (!std::filesystem::equivalent(*source, target, ec)) {
        // Copied beside the target first, then renamed over it: an older final video stays
        // until the new one is complete.
        const std::string temporary = RecordingFiles::InPersistentData(TemporaryName());
        if (engine::File::Copy(*source, temporary, true)) {
            // A failed rename removes the temporary copy, so no stray file piles up in the
            // persistent-data folder.
            if (!RecordingFiles::Replace(temporary, target)) RecordingFiles::DeleteIfExists(temporary);
        }
    }
    SendFinalVideo(false);
    SendAnalytics(host::TappedButtonInReactionPayload::Values::Button::skip);
}

// The composition routine is stopped before its members are cleared, because on resuming it would
// use the camera input without a null test. The selfie camera is then restarted, and its started
// callback brings back skip and hides redo. The background player is left as it is.
void ReactionRecordPanel::OnRedoButtonClicked() {
    SetShown(reactionVideoPlayerTexture.Get(), false);
    if (_composition) StopRoutine(_composition);
    _composition = {};
    _composing = false;
    if (_reactionFramePlayer) _reactionFramePlayer->Dispose();
    _reactionFramePlayer.reset();
    DiscardComposite();
    // The discarded frames go at once.
    engine::Engine::Current().Scenes().UnloadUnusedAssets();
    SetShown(preparingText.Get(), false);
    SetShown(nextButton.Get(), false);
    if (SelfieCamera* camera = selfieCamera.Get())
        camera->StartCamera(engine::Bind(this, &ReactionRecordPanel::OnSelfieCameraStarted));
    SetShown(recordButton.Get(), true);
    SendAnalytics(host::TappedButtonInReactionPayload::Values::Button::redo);
}

void ReactionRecordPanel::HideUI() {
    SetShown(selfieCamera.Get(), false);
    SetShown(backgroundVideoPlayer.Get(), false);
    SetShown(reactionVideoPlayer.Get(), false);
    SetShown(videoBorder.Get(), false);
    SetShown(skipButton.Get(), false);
    SetShown(redoButton.Get(), false);
    SetShown(nextButton.Get(), false);
}

// The clip count goes along with a skip as well, where it tells how many clips were started before
// the user gave up on them.
void ReactionRecordPanel::SendFinalVideo(bool hasReaction) {
    if (OnVideoRecorded) OnVideoRecorded(ReactionRecordInfo(FinalVideoPath(), hasReaction, _clipCount, LastViewVisited));
}

// With false, the box closes itself through its own timer. With true, the panel drives a chain
// instead: show, wait 2 seconds in ErrorBoxCR, hide, then open the map view when the hide tween is
// done.
void ReactionRecordPanel::ShowErrorMessageBox(bool returnToMap) {
    core::MessageBoxUI* box = _messageBoxUI.Get();
    if (!box) return;
    core::MessageBoxUI::Parameters parameters;
    parameters.message = _videoError;
    parameters.flagBackgroundVisible = true;
    parameters.flagContinueButtonVisible = false;
    if (!returnToMap) {
        parameters.TimeToAutoDismiss = 2;
        box->SetParameters(parameters);
        box->ShowTween();
        return;
    }
    box->SetParameters(parameters);
    box->ShowTween(engine::Bind(this, &ReactionRecordPanel::ShowErrorMessageBoxDone));
}

void ReactionRecordPanel::ShowErrorMessageBoxDone() { StartRoutine(ErrorBoxCR()); }

engine::Routine ReactionRecordPanel::ErrorBoxCR() {
    co_await engine::WaitForSeconds{2};
    HideErrorMessageBox();
}

void ReactionRecordPanel::HideErrorMessageBox() {
    if (core::MessageBoxUI* box = _messageBoxUI.Get()) box->HideTween(engine::Bind(this, &ReactionRecordPanel::HideErrorMessageBoxDone));
}

// Waits for the hide tween to end, so the box is gone before the host changes the view.
void ReactionRecordPanel::HideErrorMessageBoxDone() {
    if (host::SwiftEventManager* bridge = host::SwiftEventManager::Instance()) bridge->ShowMapsView();
}

}  // namespace video
