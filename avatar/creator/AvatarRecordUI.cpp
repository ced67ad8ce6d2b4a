/*
 * Runs the avatar recording screen, from choosing an animation and background to a finished video
 * file. Button handlers adjust the scene and then raise events for the owner. A recording is
 * shared between DoClickRecord, which builds the recorder, clock and inputs, and the routine
 * StopRecordCR, which waits for `_isRecording` to drop, tears them down and reports the file.
 * CancelRecording does the same teardown but stops the routine first, so no result is reported.
 * Setup comes before Enter, and the avatar collection has to be set before Enter, which hands it
 * to the animation selector.
 */
#include "avatar/creator/AvatarRecordUI.h"

#include <algorithm>

#include "avatar/creator/AvatarAnimationSelectorUI.h"
#include "avatar/creator/AvatarBackground.h"
#include "avatar/creator/AvatarCaptureBackgroundUI.h"
#include "avatar/creator/AvatarTandemoUI.h"
#include "avatar/model/AvatarDataManager.h"
#include "avatar/parts/AvatarAnimationPreset.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/compat/Format.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/media/AudioInput.h"
#include "engine/media/MP4Recorder.h"
#include "engine/media/RealtimeClock.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/localization/LocTranslations.h"
#include "location/ar/ARDragger.h"
#include "tutorials/TutorialElement.h"
#include "tutorials/TutorialRenderer.h"
#include "video/capture/WatermarkCameraInput.h"
#include "video/recording/RecorderExtensions.h"
#include "video/widgets/ReactionRecordButton.h"

namespace avatar {

namespace {

// Null when there is no app controller. The helpers below build on this, so each caller has to
// cope with missing app data.
core::IAppDataManager* RecordAppData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetAppDataManager() : nullptr;
}

// Missing app data counts as AR not allowed, so the screen then keeps its background buttons and
// uses the non-AR tutorial.
bool RecordArAllowed() {
    core::IAppDataManager* data = RecordAppData();
    return data && data->IsArAllowed();
}

// Switches the whole scene object on or off, not just the component. A null control is skipped, so
// callers can pass an unresolved reference directly.
void ShowRecordControl(engine::Component* c, bool shown) {
    if (c) c->GetSceneObject()->SetActive(shown);
}

}  // namespace

AvatarRecordUI::AvatarRecordUI() = default;
AvatarRecordUI::~AvatarRecordUI() = default;

// Settings and references; a running recording stays with the original.
AvatarRecordUI::AvatarRecordUI(const AvatarRecordUI& other)
    : core::SceneUI(other),
      _recordingConfig(other._recordingConfig),
      _recordingCameras(other._recordingCameras),
      _arRecordingCameras(other._arRecordingCameras),
      _avatarTandemo(other._avatarTandemo),
      _recordPanel(other._recordPanel),
      _avatarWardrobe(other._avatarWardrobe),
      _avatarAnimationSelectorUI(other._avatarAnimationSelectorUI),
      _avatarBackground(other._avatarBackground),
      _avatarCaptureBackgroundUI(other._avatarCaptureBackgroundUI),
      _arDragger(other._arDragger),
      _buttonRecord(other._buttonRecord),
      _buttonSkip(other._buttonSkip),
      _textSkip(other._textSkip),
      _buttonBack(other._buttonBack),
      _buttonCaptureBackground(other._buttonCaptureBackground),
      _buttonNextBackground(other._buttonNextBackground),
      _buttonPrevBackground(other._buttonPrevBackground),
      _watermark(other._watermark),
      _watermarkPosition(other._watermarkPosition),
      _watermarkScale(other._watermarkScale),
      _tutorialRenderer(other._tutorialRenderer),
      _arTutorial(other._arTutorial),
      _nonArTutorial(other._nonArTutorial),
      recordAR(other.recordAR),
      _avatarCollection(other._avatarCollection) {}

// Worked example: a width of 720 on a 1125 x 2436 screen gives 720 x 2436 / 1125 = 1559.04,
// truncated to 1559, and clearing the lowest bit makes it 1558. Any input that is zero or negative
// gives 0, which DoClickRecord takes as "cannot record".
int AvatarRecordUI::FrameHeight(int width, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || width <= 0 || screenHeight <= 0) return 0;
    const float height = static_cast<float>(width) * static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    return static_cast<int>(height) & ~1;
}

AvatarDataManager* AvatarRecordUI::_avatarDataManager() const {
    core::IAppDataManager* data = RecordAppData();
    return data ? data->GetAvatarDataManager() : nullptr;
}

// Looked up again on each call instead of being cached. Null when the controller, the prompt
// manager or the box itself is missing; DoShowTandemoVideoError has a path for that case.
core::MessageBoxUI* AvatarRecordUI::_messageBoxUI() const {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IPromptManagerUI* prompts = app ? app->GetUIPromptManager() : nullptr;
    return prompts ? prompts->GetMessageBoxUI() : nullptr;
}

// The member takes its copy first, because the parameter is moved into the wardrobe afterwards and
// must not be read again. The animation selector is not told here; it receives a raw pointer in
// Enter, and this member's shared ownership helps keep that pointer valid.
void AvatarRecordUI::SetAvatarCollection(std::shared_ptr<AvatarCollection> collection) {
    _avatarCollection = collection;
    if (AvatarWardrobe* wardrobe = _avatarWardrobe.Get()) wardrobe->SetAvatarCollection(std::move(collection));
}

// --- set-up --------------------------------------------------------------------------------------

void AvatarRecordUI::Setup() {
    core::SceneUI::Setup();
    SetupButtons();
    _recordedAnimationsId.clear();
    if (AvatarCaptureBackgroundUI* capture = _avatarCaptureBackgroundUI.Get()) {
        // The panel's callbacks are assigned, not added, so running Setup again replaces them.
        // Cleanup empties the same five.
        capture->Setup();
        capture->OnClickBack = engine::Bind(this, &AvatarRecordUI::DoClickCapturBackgroundBack);
        capture->OnClickCapture = engine::Bind(this, &AvatarRecordUI::DoClickCapturBackgroundCapture);
        capture->OnClickDelete = engine::Bind(this, &AvatarRecordUI::DoClickCapturBackgroundDelete);
        capture->OnClickConfirm = engine::Bind(this, &AvatarRecordUI::DoClickCapturBackgroundConfirm);
        capture->OnCameraError = engine::Bind(this, &AvatarRecordUI::DoCameraError);
    }
    if (AvatarTandemoUI* tandemo = _avatarTandemo.Get()) tandemo->Setup();
}

void AvatarRecordUI::SetupButtons() {
    if (video::ReactionRecordButton* record = _buttonRecord.Get()) {
        // The button's countdown gets its length from the recording configuration here. That
        // countdown sets the length of the clip: when it ends, onButtonUp leads to DoRecordEnded.
        record->recordingDuration = _recordingConfig.duration;
        engine::AddOnce(record->onButtonDown, engine::Bind(this, &AvatarRecordUI::DoClickRecord));
    }
    if (engine::Button* b = _buttonSkip.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarRecordUI::DoClickSkip));
    if (engine::Button* b = _buttonBack.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarRecordUI::DoClickBack));
    if (engine::Button* b = _buttonCaptureBackground.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarRecordUI::DoClickCaptureBackground));
    if (engine::Button* b = _buttonNextBackground.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarRecordUI::DoClickNextBackground));
    if (engine::Button* b = _buttonPrevBackground.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarRecordUI::DoClickPrevBackground));
    // These buttons are hidden once here and stay hidden, because UpdateBackgroundButtons returns
    // early under the same condition.
    if (RecordArAllowed()) {
        // No backgrounds are offered in AR.
        ShowRecordControl(_buttonNextBackground.Get(), false);
        ShowRecordControl(_buttonPrevBackground.Get(), false);
        ShowRecordControl(_buttonCaptureBackground.Get(), false);
    }
    // When the app went straight to avatar recording, the back button is hidden and the skip
    // button is labelled as an exit. Its handler is the same in both cases, so the owner decides
    // what OnSkip means.
    core::IAppDataManager* data = RecordAppData();
    if (data && data->IsNavigateToAvatarRecording()) {
        ShowRecordControl(_buttonBack.Get(), false);
        if (engine::Text* t = _textSkip.Get()) t->SetText(host::LocTranslations::GetTranslation("CORE_EXIT", "exit"));
    } else if (engine::Text* t = _textSkip.Get()) {
        t->SetText(host::LocTranslations::GetTranslation("CORE_SKIP", "skip"));
    }
}

void AvatarRecordUI::Cleanup() {
    core::SceneUI::Cleanup();
    if (engine::Button* b = _buttonSkip.Get()) b->onClick.RemoveAll(this);
    if (engine::Button* b = _buttonBack.Get()) b->onClick.RemoveAll(this);
    if (engine::Button* b = _buttonCaptureBackground.Get()) b->onClick.RemoveAll(this);
    if (video::ReactionRecordButton* record = _buttonRecord.Get()) record->onButtonDown.RemoveAll(this);
    if (engine::Button* b = _buttonNextBackground.Get()) b->onClick.RemoveAll(this);
    if (engine::Button* b = _buttonPrevBackground.Get()) b->onClick.RemoveAll(this);
    // The reference is dropped as well as the callback, so the null checks in the other methods
    // pass over the selector from here on.
    if (AvatarAnimationSelectorUI* selector = _avatarAnimationSelectorUI.Get()) {
        selector->Cleanup();
        selector->OnClick = {};
        _avatarAnimationSelectorUI = nullptr;
    }
    ClearRecordedAnimationIds();
    if (AvatarCaptureBackgroundUI* capture = _avatarCaptureBackgroundUI.Get()) {
        capture->Cleanup();
        capture->OnClickBack = {};
        capture->OnClickCapture = {};
        capture->OnClickDelete = {};
        capture->OnClickConfirm = {};
        capture->OnCameraError = {};
    }
    if (AvatarTandemoUI* tandemo = _avatarTandemo.Get())
        if (core::LoadingSpinnerUI* spinner = tandemo->_loadingSpinner.Get()) spinner->Cleanup();
}

// --- entering ------------------------------------------------------------------------------------

void AvatarRecordUI::Enter(engine::Delegate<void()> callback) {
    // The selector needs its collection before Setup and LoadAnimations. Loading reports the
    // number of ready tiles to EnterRecordTutorial, so the tutorial is started by the loading
    // progress and not by Enter itself.
    if (AvatarAnimationSelectorUI* selector = _avatarAnimationSelectorUI.Get()) {
        selector->SetAvatarCollection(_avatarCollection.get());
        selector->Setup();
        selector->LoadAnimations(engine::Bind(this, &AvatarRecordUI::EnterRecordTutorial), {});
        selector->OnClick = engine::Bind(this, &AvatarRecordUI::DoClickAnimation);
    }
    ShowRecordPanel();
    core::SceneUI::Enter(std::move(callback));
}

// Suspends the background before the panel appears, and starts the collaboration video only when
// the data manager holds collaboration data.
void AvatarRecordUI::ShowRecordPanel() {
    if (AvatarBackground* background = _avatarBackground.Get()) background->SuspendBackground();
    AvatarDataManager* avatars = _avatarDataManager();
    if (avatars && avatars->TandemoData()) StartTandemo();
    if (engine::SceneObject* panel = _recordPanel.Get()) panel->SetActive(true);
}

// The record button is hidden until the video reports that it has started, so a clip cannot begin
// without its partner video. DoTandemoVideoStarted brings it back; on an error it stays hidden and
// the user is led to OnTandemoError. The early return leaves the button as it was.
void AvatarRecordUI::StartTandemo() {
    AvatarDataManager* avatars = _avatarDataManager();
    AvatarTandemoUI* tandemo = _avatarTandemo.Get();
    if (!avatars || !avatars->TandemoData() || !tandemo) return;
    ShowRecordControl(_buttonRecord.Get(), false);
    tandemo->Render(avatars->TandemoData()->url, CurrentCameras(),
                    engine::Bind(this, &AvatarRecordUI::DoTandemoVideoStarted),
                    engine::Bind(this, &AvatarRecordUI::DoShowTandemoVideoError));
}

void AvatarRecordUI::SetupTandemo() {
    if (AvatarTandemoUI* tandemo = _avatarTandemo.Get()) tandemo->Setup();
}

// `recordAR` picks the list here, while the buttons and the tutorial go by RecordArAllowed; the
// two are separate switches. References that resolve to null are left out, so the result can be
// shorter than the list or empty.
std::vector<engine::Camera*> AvatarRecordUI::CurrentCameras() const {
    std::vector<engine::Camera*> cameras;
    for (const engine::Ref<engine::Camera>& ref : recordAR ? _arRecordingCameras : _recordingCameras)
        if (engine::Camera* camera = ref.Get()) cameras.push_back(camera);
    return cameras;
}

// --- buttons -------------------------------------------------------------------------------------

void AvatarRecordUI::GoBack() {
    // The panel's visibility decides the meaning of "back": with the record panel showing it
    // leaves the screen, otherwise it is a redo.
    if (IsRecordPanelActive())
        DoClickBack();
    else
        DoClickRedo();
}

// Tests the hierarchy, so a panel that is itself switched on under an inactive parent counts as
// not active.
bool AvatarRecordUI::IsRecordPanelActive() const {
    const engine::SceneObject* panel = _recordPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

// Has to run after each change of the current background, since hasPrevious and hasNext depend on
// the position. Without a background both buttons are hidden.
void AvatarRecordUI::UpdateBackgroundButtons() {
    if (RecordArAllowed()) return;
    const AvatarBackground* background = _avatarBackground.Get();
    ShowRecordControl(_buttonPrevBackground.Get(), background && background->hasPrevious());
    ShowRecordControl(_buttonNextBackground.Get(), background && background->hasNext());
}

void AvatarRecordUI::AddRecordedAnimationId(const std::string& id) { _recordedAnimationsId.push_back(id); }

// The last selection is cleared together with the list because DoClickRecord uses it as the first
// entry of the next recording.
void AvatarRecordUI::ClearRecordedAnimationIds() {
    _recordedAnimationsId.clear();
    _lastSelectedAnimationId.clear();
}

std::string AvatarRecordUI::BackgroundId() const {
    const AvatarBackground* background = _avatarBackground.Get();
    return background ? background->GetBackgroundId(background->CurrentBackgroundIndex()) : "";
}

void AvatarRecordUI::DoClickSkip() {
    if (OnSkip) OnSkip();
}

// The recording is cancelled before OnBack is raised, so a listener finds the screen idle, with no
// recorder and an empty animation list.
void AvatarRecordUI::DoClickBack() {
    if (AvatarWardrobe* wardrobe = _avatarWardrobe.Get()) wardrobe->ResetFarClipDistance();
    if (AvatarBackground* background = _avatarBackground.Get()) background->SuspendBackground();
    if (AvatarAnimationSelectorUI* selector = _avatarAnimationSelectorUI.Get()) selector->ResetToIdleAnimation();
    CancelRecording();
    if (OnBack) OnBack();
}

void AvatarRecordUI::DoClickRedo() {
    ClearRecordedAnimationIds();
    if (OnRedo) OnRedo();
}

// The id is remembered even when no part is found for it; only the equipping needs both the
// wardrobe and the part. Ids are appended only while recording. For example, choosing "a",
// pressing record and then choosing "b" gives the list a, b: the "a" comes from DoClickRecord and
// the "b" from here.
void AvatarRecordUI::DoClickAnimation(const std::string& id) {
    _lastSelectedAnimationId = id;
    AvatarWardrobe* wardrobe = _avatarWardrobe.Get();
    IAvatarPart* part = _avatarCollection ? _avatarCollection->GetPart(id) : nullptr;
    if (wardrobe && part) {
        part->SetRoot(wardrobe->RootOnScreenAvatar());
        part->Equip(wardrobe->RootOnScreenAvatar());
    }
    if (OnSelectAnimation) OnSelectAnimation(id);
    if (_isRecording) _recordedAnimationsId.push_back(id);
}

// The step comes first, so the buttons, the id and the index sent with the event all describe the
// new background. The index is sent as text. DoClickPrevBackground keeps the same order.
void AvatarRecordUI::DoClickNextBackground() {
    AvatarBackground* background = _avatarBackground.Get();
    if (!background) return;
    background->NextBackground();
    UpdateBackgroundButtons();
    if (OnSelectBackground) OnSelectBackground(BackgroundId(), std::to_string(background->CurrentBackgroundIndex()));
}

void AvatarRecordUI::DoClickPrevBackground() {
    AvatarBackground* background = _avatarBackground.Get();
    if (!background) return;
    background->PreviousBackground();
    UpdateBackgroundButtons();
    if (OnSelectBackground) OnSelectBackground(BackgroundId(), std::to_string(background->CurrentBackgroundIndex()));
}

// A running recording is cancelled before the photo panel asks for the camera. This also clears
// the recorded animation ids and the last selection.
void AvatarRecordUI::DoClickCaptureBackground() {
    if (AvatarAnimationSelectorUI* selector = _avatarAnimationSelectorUI.Get()) selector->ResetToIdleAnimation();
    CancelRecording();
    if (AvatarCaptureBackgroundUI* capture = _avatarCaptureBackgroundUI.Get()) capture->StartCameraPermission();
    if (OnCustomBackgroundStart) OnCustomBackgroundStart(0);
}

void AvatarRecordUI::DoClickCapturBackgroundBack(int count) {
    if (AvatarCaptureBackgroundUI* capture = _avatarCaptureBackgroundUI.Get()) capture->Hide();
    Show();
    if (OnCustomBackgroundBack) OnCustomBackgroundBack(count);
}

void AvatarRecordUI::DoClickCapturBackgroundCapture(int count) {
    if (OnCustomBackgroundCapture) OnCustomBackgroundCapture(count);
}

void AvatarRecordUI::DoClickCapturBackgroundDelete(int count) {
    if (OnCustomBackgroundDelete) OnCustomBackgroundDelete(count);
}

// The chosen background is in place and the arrow buttons match it before the screen is shown
// again, and the event comes last, when the switch is complete.
void AvatarRecordUI::DoClickCapturBackgroundConfirm(AvatarBackgroundPreset2D* preset, int count) {
    if (AvatarCaptureBackgroundUI* capture = _avatarCaptureBackgroundUI.Get()) capture->Hide();
    if (AvatarBackground* background = _avatarBackground.Get())
        background->SetCustomBackground(preset);
    UpdateBackgroundButtons();
    Show();
    if (OnCustomBackgroundConfirm) OnCustomBackgroundConfirm(count);
}

void AvatarRecordUI::DoCameraError(const std::string& message) {
    if (OnCameraError) OnCameraError(message);
}

// --- collaboration -------------------------------------------------------------------------------

void AvatarRecordUI::DoTandemoVideoStarted() { ShowRecordControl(_buttonRecord.Get(), true); }

void AvatarRecordUI::DoShowTandemoVideoError(const std::string& message) {
    engine::Debug::LogWarning("Tandemo video player encountered error: " + message);
    core::MessageBoxUI* box = _messageBoxUI();
    if (!box) {
        // Nobody can be asked; the scene still leaves as after the box.
        if (OnTandemoError) OnTandemoError();
        return;
    }
    core::MessageBoxUI::Parameters parameters;
    parameters.message = host::LocTranslations::GetTranslation(
        "TANDEMO_VIDEO_ERROR", "oops! we were unable to display the video you selected.");
    parameters.flagBackgroundVisible = true;
    parameters.flagContinueButtonVisible = true;
    box->SetParameters(parameters);
    // The box belongs to the prompt manager and is not this screen's own, so the handler is added
    // for this one message and removed again in DoCloseVideoErrorMessageBoxUI. Left attached, it
    // would also answer a later message's continue button.
    box->OnContinue += engine::Bind(this, &AvatarRecordUI::DoCloseVideoErrorMessageBoxUI);
    box->ShowTween();
}

void AvatarRecordUI::DoCloseVideoErrorMessageBoxUI() {
    core::MessageBoxUI* box = _messageBoxUI();
    if (!box) return;
    box->OnContinue -= engine::Bind(this, &AvatarRecordUI::DoCloseVideoErrorMessageBoxUI);
    // OnTandemoError is raised from the hide callback, so the scene is left only once the box has
    // finished hiding.
    box->HideTween(engine::Bind(this, [this] {
        if (OnTandemoError) OnTandemoError();
    }));
}

// --- recording -----------------------------------------------------------------------------------

void AvatarRecordUI::DoClickRecord() {
    // A second press during a recording is ignored; going on would replace the recorder and inputs
    // in use.
    if (_isRecording) return;
    const int width = _recordingConfig.width;
    const int height = FrameHeight(width, engine::Screen::Width(), engine::Screen::Height());
    // FrameHeight already makes the height even, but an odd configured width is refused instead of
    // rounded. For example, 721 fails here whatever the screen. Nothing has been created yet at
    // this point, so resetting the button is all the undoing needed.
    if (height <= 0 || width <= 0 || width % 2 != 0) {
        engine::Debug::LogError(engine::compat::Format(
            "AvatarRecordUI: cannot record a {0} x {1} frame on a {2} x {3} screen", width, height,
            engine::Screen::Width(), engine::Screen::Height()));
        if (video::ReactionRecordButton* record = _buttonRecord.Get()) record->Reset();
        return;
    }
    // Stays disabled until StopRecordCR sees the file finished or CancelRecording runs; both
    // enable it again.
    if (engine::Button* b = _buttonCaptureBackground.Get()) b->SetInteractable(false);
    // The animation already playing when recording starts becomes the first entry;
    // DoClickAnimation appends the later ones.
    _recordedAnimationsId.push_back(_lastSelectedAnimationId);

    core::IAppController* app = backend::BackendServices::GetAppController();
    engine::AudioListener* listener = app ? app->GetAudioListener() : nullptr;
    // Without a listener both the sample rate and the channel count are 0, and the same test below
    // leaves out the audio input, so the recorder's format and its inputs agree.
    const int sampleRate = listener ? engine::AudioSettings::OutputSampleRate() : 0;
    // The true channel count of the output, which is what the audio input delivers.
    const int channels = listener ? engine::AudioSettings::Channels(engine::AudioSettings::SpeakerMode()) : 0;
    if (!listener) engine::Debug::LogWarning("AvatarRecordUI: no audio listener; recording without sound");
    _recorder = std::make_shared<engine::MP4Recorder>(width, height, 30, sampleRate, channels,
                                                      _recordingConfig.VideoBitRate, 3);
    _clock = std::make_shared<engine::RealtimeClock>();

    std::vector<engine::Camera*> cameras = CurrentCameras();
    // Cleared for each recording, so a clip without a collaboration reports an all-zero rectangle
    // and not the one of an earlier clip.
    _tandemoRect = {};
    AvatarDataManager* avatars = _avatarDataManager();
    if (avatars && avatars->TandemoData())
        if (AvatarTandemoUI* tandemo = _avatarTandemo.Get()) {
            // A collaboration is filmed by its own single camera in place of the avatar cameras.
            // The rectangle is asked for in the size of the recorded frame, not of the screen.
            cameras = {tandemo->Camera()};
            _tandemoRect = tandemo->FrameRect(width, height);
        }
    // CurrentCameras has already dropped its nulls; this catches a null collaboration camera.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), nullptr), cameras.end());
    // The vector packs the watermark's position into x and y and its scale into z, so the defaults
    // give (0.5, 0.5, 0.1). The camera and audio inputs are given the same recorder and clock,
    // which puts picture and sound on one timeline.
    _cameraInput = std::make_shared<video::WatermarkCameraInput>(
        *_recorder, *_clock, _watermark, engine::Vector3(_watermarkPosition.x, _watermarkPosition.y, _watermarkScale),
        std::move(cameras));
    if (listener) _audioInput = std::make_shared<engine::AudioInput>(*_recorder, *_clock, *listener);

    // Must be set before the routine starts, because StopRecordCR waits for this flag to be false
    // and would otherwise finish at once.
    _isRecording = true;
    if (video::ReactionRecordButton* record = _buttonRecord.Get())
        record->onButtonUp += engine::Bind(this, &AvatarRecordUI::DoRecordEnded);
    // An earlier routine may still be waiting for its file. Stopping it means that clip's OnRecord
    // is not raised, but its file is still finished, since FinishInOrder does not depend on the
    // routine.
    if (_crRecord) StopRoutine(_crRecord);
    _crRecord = StartRoutine(StopRecordCR());
}

void AvatarRecordUI::DoRecordEnded() {
    // A countdown forgotten by a cancel still ends later; only the running one ends this recording.
    if (const video::ReactionRecordButton* record = _buttonRecord.Get(); record && record->IsFilling()) return;
    // Only the flag changes here; StopRecordCR notices it and does the teardown.
    _isRecording = false;
}

void AvatarRecordUI::ReleaseRecordButtonEnd() {
    if (video::ReactionRecordButton* record = _buttonRecord.Get()) record->onButtonUp.RemoveAll(this);
}

// Runs before the recorder is finished, so that no more frames or samples are fed to it. Empty
// inputs are skipped, as with a recording without sound.
void AvatarRecordUI::DisposeInputs() {
    if (_audioInput) _audioInput->Dispose();
    if (_cameraInput) _cameraInput->Dispose();
    _audioInput.reset();
    _cameraInput.reset();
}

engine::Task<std::string> AvatarRecordUI::FinishInOrder(std::shared_ptr<engine::MP4Recorder> recorder) {
    // The caller gets this task at once, even when the real work has to wait for an earlier
    // finish. The lambda holds the recorder, which keeps it alive until its turn comes.
    auto source = std::make_shared<engine::TaskCompletionSource<std::string>>();
    engine::Task<std::string> result = source->GetTask();
    // Plain data only: the finish goes on when this screen is gone.
    auto start = [recorder = std::move(recorder), source] {
        video::RecorderExtensions::FinishWriting(recorder, RecordingName)
            .ContinueWith([source](const engine::Task<std::string>& finished) {
                // A fault and a cancellation both become an error, so whoever waits on the result
                // has only success or failure with a message to handle.
                if (finished.IsCompletedSuccessfully())
                    source->TrySetResult(finished.Result());
                else
                    source->TrySetError(finished.IsFaulted() ? finished.ErrorMessage() : "finishing was cancelled");
            });
    };
    // Remembering the newest finish is enough to keep the order: if clip 1 is still being written,
    // clip 2 waits for it, and clip 3 then waits for clip 2. The next one starts whether the
    // earlier one succeeded or failed.
    if (_finishing.IsValid() && !_finishing.IsCompleted())
        _finishing.ContinueWith([start](const engine::Task<std::string>&) { start(); });
    else
        start();
    _finishing = result;
    return result;
}

engine::Routine AvatarRecordUI::StopRecordCR() {
    // From here the order matters: the end handler comes off, the inputs stop, and only then is
    // the recorder handed on to be finished. Moving `_recorder` out also makes Recorder() return
    // null while the file is still being written.
    co_await engine::WaitUntil([this] { return !_isRecording; });
    ReleaseRecordButtonEnd();
    DisposeInputs();
    std::shared_ptr<engine::MP4Recorder> recorder = std::move(_recorder);
    _clock.reset();
    const engine::RectInt rect = _tandemoRect;
    engine::Task<std::string> finished = FinishInOrder(std::move(recorder));
    // Polled, not awaited: awaiting a task hands its result over, and it is read below.
    co_await engine::WaitUntil([&finished] { return finished.IsCompleted(); });
    if (engine::Button* b = _buttonCaptureBackground.Get()) b->SetInteractable(true);
    // A failed finish is logged and raises no OnRecord, so the owner hears only of clips with a
    // usable path.
    if (!finished.IsCompletedSuccessfully()) {
        engine::Debug::LogError("AvatarRecordUI: the recording could not be finished: " + finished.ErrorMessage());
        // Ready for another try.
        if (video::ReactionRecordButton* record = _buttonRecord.Get()) record->Reset();
        co_return;
    }
    if (OnRecord) OnRecord(RecordingInfo{finished.Result(), rect});
}

void AvatarRecordUI::CancelRecording() {
    // Stopped first, because the routine would otherwise see `_isRecording` turn false below and
    // report the cancelled clip through OnRecord.
    if (_crRecord) StopRoutine(_crRecord);
    _crRecord = {};
    ClearRecordedAnimationIds();
    if (video::ReactionRecordButton* record = _buttonRecord.Get()) record->Reset();
    // A finish cut short here leaves the background button usable.
    if (engine::Button* b = _buttonCaptureBackground.Get()) b->SetInteractable(true);
    // The lines above also serve an idle screen and one whose clip is still being finished. In the
    // latter case the recorder has already been handed on, so there is nothing left to tear down.
    if (!_isRecording) return;
    ReleaseRecordButtonEnd();
    DisposeInputs();
    _clock.reset();
    // A cancelled recorder is still finished, in its turn behind earlier ones, but the resulting
    // task is not watched here and no event follows.
    if (std::shared_ptr<engine::MP4Recorder> recorder = std::move(_recorder)) FinishInOrder(std::move(recorder));
    _isRecording = false;
}

// --- record tutorial -----------------------------------------------------------------------------

std::vector<tutorials::TutorialElement*> AvatarRecordUI::Tutorial() const {
    // Unresolved references stay in as null, so positions and the total match the configured list
    // that the analytics numbers are based on.
    std::vector<tutorials::TutorialElement*> items;
    for (const engine::Ref<tutorials::TutorialElement>& ref : RecordArAllowed() ? _arTutorial : _nonArTutorial)
        items.push_back(ref.Get());
    return items;
}

void AvatarRecordUI::EnterRecordTutorial(int readyTiles) {
    AvatarDataManager* avatars = _avatarDataManager();
    // Fewer than 6 ready tiles is too early: the call returns without marking anything, so a later
    // call with a higher count can still start the tutorial.
    if (readyTiles < 6 || !avatars || avatars->IsAvatarRecordTutorialComplete()) return;
    // Marked at once, so it shows once per user even when interrupted.
    avatars->SetAvatarRecordTutorialComplete(true);
    // Dragging is off while the tutorial runs; DoExitRecordTutorial turns it on again, which is
    // why the path without a renderer goes through it too.
    if (location::ARDragger* dragger = _arDragger.Get()) dragger->SetEnabled(false);
    _tutorialStartTime = host::AnalyticsContext::UtcNow();
    tutorials::TutorialRenderer* renderer = _tutorialRenderer.Get();
    if (!renderer) {
        engine::Debug::LogError("AvatarRecordUI: no tutorial renderer for the record tutorial");
        DoExitRecordTutorial(false);
        return;
    }
    renderer->Render(Tutorial(), engine::Bind(this, &AvatarRecordUI::DoShowTutorialElement),
                     engine::Bind(this, &AvatarRecordUI::DoExitRecordTutorial));
}

void AvatarRecordUI::DoShowTutorialElement(tutorials::TutorialElement* element) {
    const std::vector<tutorials::TutorialElement*> items = Tutorial();
    const auto at = std::find(items.begin(), items.end(), element);
    // Positions count from 0 and are paired with the last index: the second of four elements gives
    // "1/3", and an element not in the list gives "-1/3". The event carries the start time stored
    // before this element, and the time is then renewed for the next one.
    const int index = at == items.end() ? -1 : static_cast<int>(at - items.begin());
    const int last = static_cast<int>(items.size()) - 1;
    if (OnTutorialPageClosed)
        OnTutorialPageClosed(
            AvatarTutorialAnalytics{engine::compat::Format("{0}/{1}", index, last), _tutorialStartTime, false});
    _tutorialStartTime = host::AnalyticsContext::UtcNow();
}

// Reports the last position whether or not the tutorial was completed, so four elements give "3/3"
// either way. The difference lies in the final field, which is true when the tutorial was left
// early.
void AvatarRecordUI::DoExitRecordTutorial(bool completed) {
    const int last = static_cast<int>(Tutorial().size()) - 1;
    if (OnTutorialPageClosed)
        OnTutorialPageClosed(
            AvatarTutorialAnalytics{engine::compat::Format("{0}/{1}", last, last), _tutorialStartTime, !completed});
    if (AvatarDataManager* avatars = _avatarDataManager()) avatars->SetAvatarRecordTutorialComplete(true);
    if (location::ARDragger* dragger = _arDragger.Get()) dragger->SetEnabled(true);
}

}  // namespace avatar
