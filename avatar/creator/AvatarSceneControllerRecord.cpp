// The avatar scene's record screen: showing it, its ways back and out, and the hand-over of a
// finished recording to the host.
#include "avatar/creator/AvatarAudioManager.h"
#include "avatar/creator/AvatarBackground.h"
#include "avatar/creator/AvatarCreatorUI.h"
#include "avatar/creator/AvatarPreviewUI.h"
#include "avatar/creator/AvatarRecordingHandOver.h"
#include "avatar/creator/AvatarRotator.h"
#include "avatar/creator/AvatarSceneController.h"
#include "avatar/creator/AvatarTutorialAnalytics.h"
#include "avatar/creator/AvatarTutorialUI.h"
#include "avatar/model/AvatarDataManager.h"
#include "backend/payloads/PayloadAvatar.h"
#include "core/IAppDataManager.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/json/JsonText.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SelectedAvatarButtonPayload.h"
#include "host/analytics/SpentTimeInAvatarTutorialPayload.h"
#include "host/localization/LocTranslations.h"
#include "host/messages/PayloadMessageRedoAvatarRecord.h"
#include "host/platform/IPlatformService.h"
#include "location/ar/ARDragger.h"
#include "location/ui/ARController.h"
#include "tutorials/TutorialRenderer.h"

namespace avatar {

namespace {
using Button = host::SelectedAvatarButtonPayload::Values::Button;
// Where the placement puts the avatar before the player picks a spot: below and ahead of the camera.
constexpr engine::Vector3 kARRelativePosition{0, -0.75f, 1.5f};
}  // namespace

// Wires the tutorial and record screens to this controller and leaves both hidden until they are
// needed. Each screen is optional: a missing tutorial does not stop the record screen from being
// set up.
void AvatarSceneController::SetupRecordUI() {
    if (AvatarTutorialUI* tutorial = _avatarTutorialUI.Get()) {
        tutorial->Setup();
        tutorial->Hide();
        tutorial->OnTutorialPageClosed = engine::Bind(this, &AvatarSceneController::DoAvatarCreatorTutorialPageClosed);
        tutorial->OnTutorialDone = engine::Bind(this, &AvatarSceneController::DoAvatarCreatorTutorialDone);
    }
    AvatarRecordUI* record = _avatarRecordUI.Get();
    if (!record) return;
    // The collection is handed over before Setup, so it is already in place when the screen sets
    // itself up.
    record->SetAvatarCollection(_avatarCollection);
    record->Setup();
    record->Hide();
    record->OnBack = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordBack);
    record->OnSkip = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordSkip);
    // Unlike OnSkip, which asks the player first, this error goes straight to SkipAvatarRecord and
    // leaves the screen without a question.
    record->OnTandemoError = engine::Bind(this, &AvatarSceneController::SkipAvatarRecord);
    record->OnRecord = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordRecord);
    record->OnRedo = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordRedo);
    record->OnCameraError = engine::Bind(this, &AvatarSceneController::DoCameraError);
    record->OnSelectBackground = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordSelectBackground);
    record->OnSelectAnimation = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordSelectAnimation);
    record->OnTutorialPageClosed = engine::Bind(this, &AvatarSceneController::DoAvatarCreatorTutorialPageClosed);
    // Builds one handler per button, differing only in the name it reports with the count. The
    // name is kept as a bare pointer, so it has to outlive the handler; the string literals passed
    // below do.
    const auto customBackground = [this](const char* button) {
        return engine::Bind(this, [this, button](int count) {
            if (host::IPlatformService* platform = _platformService.Get())
                platform->SendPayloadAnalytic(AvatarRecordingHandOver::CustomBackground(button, count));
        });
    };
    record->OnCustomBackgroundStart = customBackground("start");
    record->OnCustomBackgroundBack = customBackground("back");
    record->OnCustomBackgroundCapture = customBackground("capture");
    record->OnCustomBackgroundDelete = customBackground("delete");
    record->OnCustomBackgroundConfirm = customBackground("confirm");
}

// Clears the same handlers that SetupRecordUI assigns. A handler added there needs its line here
// too, or the screen would keep calling into this controller after the cleanup.
void AvatarSceneController::CleanupRecordUI() {
    if (AvatarTutorialUI* tutorial = _avatarTutorialUI.Get()) {
        tutorial->Cleanup();
        tutorial->OnTutorialPageClosed = nullptr;
        tutorial->OnTutorialDone = nullptr;
    }
    AvatarRecordUI* record = _avatarRecordUI.Get();
    if (!record) return;
    record->Cleanup();
    record->OnBack = nullptr;
    record->OnSkip = nullptr;
    record->OnTandemoError = nullptr;
    record->OnRecord = nullptr;
    record->OnRedo = nullptr;
    record->OnCameraError = nullptr;
    record->OnSelectBackground = nullptr;
    record->OnSelectAnimation = nullptr;
    record->OnTutorialPageClosed = nullptr;
    record->OnCustomBackgroundStart = nullptr;
    record->OnCustomBackgroundBack = nullptr;
    record->OnCustomBackgroundCapture = nullptr;
    record->OnCustomBackgroundDelete = nullptr;
    record->OnCustomBackgroundConfirm = nullptr;
}

void AvatarSceneController::PlayMusic() {
    if (AvatarAudioManager* audio = _avatarAudioManager.Get()) audio->PlayMusic(nullptr, 0, 1, 1, true);
}

// Leaves the preview or creator for the record screen. Without AR the screen opens at once and
// both analytics events go out together. With AR only the placement starts here: ViewedEnvironment
// follows in DoSpawnAREnvironment, and the screen itself and StartedGame in DoStartARGame.
void AvatarSceneController::ShowRecordUI() {
    if (AvatarAudioManager* audio = _avatarAudioManager.Get()) audio->StopMusic(false);
    if (AvatarPreviewUI* preview = _avatarPreviewUI.Get()) preview->Hide();
    if (AvatarCreatorUI* creator = _avatarCreatorUI.Get()) creator->Hide();
    const bool ar = IsArAllowed();
    AvatarRecordUI* record = _avatarRecordUI.Get();
    // Set before either branch, because the screen must know its mode by the time it is shown,
    // which in AR happens later and from another method.
    if (record) record->recordAR = ar;
    if (ar) {
        StartAR();
    } else {
        if (record) {
            record->Show();
            record->Enter({});
        }
        if (AvatarBackground* background = _avatarBackground.Get()) background->RestoreBackground();
        SendViewedEnvironment();
        SendStartedGame();
    }
    // Set in both branches, so during AR placement the state is already Record although the record
    // screen is not up yet. Tutorial events read this state for their screen name.
    CurrentState = AvatarState::Record;
}

// --- AR placement --------------------------------------------------------------------------------

bool AvatarSceneController::IsArAllowed() const {
    // With no app data manager the answer is no, so the scene falls back to the plain record
    // screen.
    core::IAppDataManager* app = _appDataManager.Get();
    return app && app->IsArAllowed();
}

void AvatarSceneController::SendViewedEnvironment() {
    if (host::IPlatformService* platform = _platformService.Get())
        platform->SendPayloadAnalytic(AvatarRecordingHandOver::ViewedEnvironment(
            _foundGroundPlane, _brightnessMessageShown, IsArAllowed(), _appDataManager.Get()));
}

void AvatarSceneController::SendStartedGame() {
    if (host::IPlatformService* platform = _platformService.Get())
        platform->SendPayloadAnalytic(
            AvatarRecordingHandOver::StartedGame(_brightnessMessageShown, IsArAllowed(), _appDataManager.Get()));
}

void AvatarSceneController::StartAR() {
    // Remembers where the avatar stands in the normal scene, since placement moves and turns it.
    // StopAR puts this pose back. The scale is not kept, because StopAR returns it to one.
    if (engine::Transform* avatar = _avatar.Get()) _avatarPose = {avatar->Position(), avatar->Rotation()};
    // Both flags describe a single AR session and feed its analytics, so they start fresh each
    // time.
    _foundGroundPlane = false;
    _brightnessMessageShown = false;
    location::ARController* ar = _arController.Get();
    if (!ar) {
        engine::Debug::LogError("AvatarSceneController: AR is allowed but the scene has no AR placement");
        return;
    }
    ar->OnChangedBrightness += engine::Bind(this, &AvatarSceneController::DoChangedBrightnessAR);
    ar->StartAR(_spawnedObject.Get(), kARRelativePosition,
                engine::Bind(this, &AvatarSceneController::DoSpawnAREnvironment),
                engine::Bind(this, &AvatarSceneController::DoStartARGame));
}

void AvatarSceneController::DoChangedBrightnessAR(bool passing) {
    // Once seen, the low light counts for the rest of the session.
    if (!passing) _brightnessMessageShown = true;
}

// Runs when the placement has a spot for the avatar: it positions, turns and scales it, then leads
// to the start button. A null plane means no ground was found; the avatar then keeps its present
// position and the event reports no ground plane.
void AvatarSceneController::DoSpawnAREnvironment(engine::ARPlane* plane, const engine::ARRaycastHit& hit) {
    if (engine::Transform* avatar = _avatar.Get()) {
        if (plane) {
            avatar->SetPosition(hit.pose.position);
            _foundGroundPlane = true;
        }
        location::ARController* ar = _arController.Get();
        engine::Camera* camera = ar ? ar->OriginCamera() : nullptr;
        if (camera) {
            // Measured after the avatar has been moved, so that it faces the camera from its new
            // spot. Dropping the height keeps it upright: with the camera at (0, 1.5, 0) and the
            // avatar at (0, 0, 2), the direction (0, 1.5, -2) becomes (0, 0, -2).
            engine::Vector3 toCamera = camera->GetTransform()->Position() - avatar->Position();
            toCamera.y = 0;
            // A camera straight above or below leaves a zero vector, which gives no direction to
            // look in; the avatar then keeps its rotation.
            if (toCamera.SqrMagnitude() > 0) avatar->SetRotation(engine::Quaternion::LookRotation(toCamera));
        }
        avatar->SetLocalScale(engine::Vector3::One() * _arScale);
    }
    // Turning by hand stays off between placement and start; DoStartARGame switches it on again.
    if (AvatarRotator* rotator = _rotator.Get()) rotator->SetEnabled(false);
    location::ARController* ar = _arController.Get();
    tutorials::TutorialRenderer* renderer = _tutorialRenderer.Get();
    // The start button waits until the tutorial has finished, whatever result it reports. Without
    // a tutorial renderer the button appears right away, so the player is not stuck.
    if (renderer && ar) {
        // The tutorial can outlast the AR placement, so the callback holds a reference it checks
        // rather than the raw pointer.
        engine::Ref<location::ARController> arRef(ar);
        renderer->Render(ar->Tutorial(), engine::Bind(this, [arRef](bool) {
                             if (location::ARController* controller = arRef.Get()) controller->ShowStartButton();
                         }));
    } else if (ar) {
        ar->ShowStartButton();
    }
    // Sent last, so that the event carries the _foundGroundPlane value set above.
    SendViewedEnvironment();
}

// The second half of entering AR recording, run from the start button's step: dragging and turning
// become available and only now does the record screen open.
void AvatarSceneController::DoStartARGame() {
    location::ARController* ar = _arController.Get();
    if (location::ARDragger* dragger = ar ? ar->Dragger() : nullptr) {
        dragger->target = _avatar;
        dragger->requireRaycastHit = true;
        dragger->SetEnabled(true);
    }
    if (AvatarRotator* rotator = _rotator.Get()) {
        // Dragging and turning are both active from here on, so the rotator is told not to turn
        // the avatar while it is being dragged. StopAR lifts this again.
        rotator->preventRotationOnAvatarDrag = true;
        rotator->SetEnabled(true);
    }
    if (AvatarRecordUI* record = _avatarRecordUI.Get()) {
        record->Show();
        record->Enter({});
    }
    SendStartedGame();
}

// Ends placement or recording in AR and returns the avatar to the normal scene. When no session
// was running, the avatar, the dragger and the record screen are left untouched, as there is no
// fresh pose to restore.
void AvatarSceneController::StopAR() {
    location::ARController* ar = _arController.Get();
    // Read before the stop, since afterwards the controller could no longer tell that a session
    // had been running and the restoring below would be skipped. It also implies that ar is not
    // null further down.
    const bool running = ar && ar->IsRunning();
    if (ar) ar->StopAR();
    if (!running) return;
    if (engine::Transform* avatar = _avatar.Get()) {
        avatar->SetPositionAndRotation(_avatarPose.position, _avatarPose.rotation);
        avatar->SetLocalScale(engine::Vector3::One());
    }
    if (location::ARDragger* dragger = ar->Dragger()) dragger->SetEnabled(false);
    if (AvatarRotator* rotator = _rotator.Get()) rotator->preventRotationOnAvatarDrag = false;
    if (AvatarRecordUI* record = _avatarRecordUI.Get()) record->Hide();
}

// Goes back to the preview and restarts the music that ShowRecordUI stopped. The time event uses
// the old _startTime, so it has to be sent before the clock is restarted for the next screen.
void AvatarSceneController::DoClickAvatarRecordBack() {
    PlayMusic();
    SendAvatarButtonSelectedAnalytics(Button::Back);
    SendAvatarSpentTimeAnalytics(_startTime);
    _startTime = host::AnalyticsContext::UtcNow();
    if (IsArAllowed()) {
        // In AR this also hides the record screen, which the other branch does itself.
        StopAR();
        if (AvatarPreviewUI* preview = _avatarPreviewUI.Get()) preview->Show();
    } else {
        if (AvatarPreviewUI* preview = _avatarPreviewUI.Get()) preview->Show();
        if (AvatarRecordUI* record = _avatarRecordUI.Get()) record->Hide();
    }
    CurrentState = AvatarState::Preview;
}

// Closes the time spent on the finished take and starts a new count, then tells the host that the
// player wants to record again. The record screen stays as it is here.
void AvatarSceneController::DoClickAvatarRecordRedo() {
    SendAvatarButtonSelectedAnalytics(Button::RecordRedo);
    SendAvatarSpentTimeAnalytics(_startTime);
    _startTime = host::AnalyticsContext::UtcNow();
    CurrentState = AvatarState::Record;
    if (host::IPlatformService* platform = _platformService.Get())
        platform->SendPayloadMessage(host::PayloadMessageRedoAvatarRecord());
}

// Hands a finished clip to the host. The file comes first, because the events and the message
// below announce a video the host must be able to read. Then follow the CreatedVideo event, the
// button event and finally the record message.
void AvatarSceneController::DoClickAvatarRecordRecord(const AvatarRecordUI::RecordingInfo& info) {
    if (!AvatarRecordingHandOver::HandOverClip(info.path)) {
        // The clip stays where it is; the host hears nothing of a video it could not read.
        ShowMessageBox(host::LocTranslations::GetTranslation("CORE_ERROR_OOPS", ""));
        return;
    }
    core::IAppDataManager* app = _appDataManager.Get();
    AvatarDataManager* data = _avatarDataManager.Get();
    host::IPlatformService* platform = _platformService.Get();
    if (platform) {
        AvatarRecordingHandOver::CreatedVideoValues values;
        AvatarCreatorUI* creator = _avatarCreatorUI.Get();
        std::shared_ptr<backend::PayloadAvatar> outfit = creator ? creator->CreatePayload() : nullptr;
        // Without a creator or a payload the outfit field keeps its default and the event is still
        // sent.
        if (outfit) values.avatarIds = engine::json::Write(*outfit);
        if (AvatarRecordUI* record = _avatarRecordUI.Get()) {
            values.avatarAnimationIds = record->RecordedAnimationIds();
            values.avatarBackgroundId = record->BackgroundId();
        }
        values.isAR = IsArAllowed();
        // A missing manager counts as no for this flag and the next one, so the event can always
        // be filled in.
        values.navigatedToRecording = app && app->IsNavigateToAvatarRecording();
        values.tandemo = data && data->TandemoData().has_value();
        platform->SendPayloadAnalytic(AvatarRecordingHandOver::CreatedVideo(values, app));
    }
    SendAvatarButtonSelectedAnalytics(Button::Record);
    if (platform)
        platform->SendPayloadMessage(AvatarRecordingHandOver::RecordMessage(
            info.tandemoRect, data ? data->TandemoData() : std::nullopt, app));
}

// Asks whether to leave and runs onYes only on a yes. The action is handed to the box's HideTween
// rather than called on the click, while a no just hides the box. If the scene has no such box the
// answer is taken as yes, so the player can still get out.
void AvatarSceneController::AskExit(engine::Delegate<void()> onYes) {
    core::IPromptManagerUI* prompts = _promptManagerUI.Get();
    core::MessageBoxYesNoUI* box = prompts ? prompts->GetMessageBoxYesNoUI() : nullptr;
    if (!box) {
        if (onYes) onYes();
        return;
    }
    core::MessageBoxYesNoUI::Parameters parameters;
    parameters.message =
        host::LocTranslations::GetTranslation("CORE_EXIT_GAME_PROMPT", "are you sure you want to exit the game?");
    parameters.yesText = host::LocTranslations::GetTranslation("CORE_YES", "Yes");
    parameters.noText = host::LocTranslations::GetTranslation("CORE_NO", "No");
    box->SetParameters(parameters);
    // The handlers can run long after this method has returned, so they reach the box through a
    // checked reference.
    engine::Ref<core::MessageBoxYesNoUI> boxRef(box);
    const auto close = [boxRef] {
        if (core::MessageBoxYesNoUI* b = boxRef.Get()) {
            b->OnYes = nullptr;
            b->OnNo = nullptr;
        }
    };
    box->OnYes = engine::Bind(this, [boxRef, close, onYes] {
        close();
        if (core::MessageBoxYesNoUI* b = boxRef.Get()) b->HideTween(onYes);
    });
    box->OnNo = engine::Bind(this, [boxRef, close] {
        close();
        if (core::MessageBoxYesNoUI* b = boxRef.Get()) b->HideTween();
    });
    box->ShowTween();
}

void AvatarSceneController::DoClickAvatarRecordSkip() {
    AskExit(engine::Bind(this, &AvatarSceneController::SkipAvatarRecord));
}

// Leaves for the game selector without asking; the question, where there is one, comes earlier in
// DoClickAvatarRecordSkip. The tandemo data is dropped so that it does not carry over to a later
// recording.
void AvatarSceneController::SkipAvatarRecord() {
    DoGoToGameSelector();
    if (AvatarDataManager* data = _avatarDataManager.Get()) data->SetTandemoData(std::nullopt);
    core::IAppDataManager* app = _appDataManager.Get();
    // The same way out is reported under two names: RecordExit when the app was navigated directly
    // to recording, RecordSkip otherwise or when there is no app data manager.
    SendAvatarButtonSelectedAnalytics(app && app->IsNavigateToAvatarRecording() ? Button::RecordExit
                                                                                : Button::RecordSkip);
    SendAvatarSpentTimeAnalytics(_startTime);
}

// Asks the same question as the skip button, but a yes leads to ExitAvatarRecord, which reports
// other buttons and leaves the tandemo data alone.
void AvatarSceneController::ConfirmExitAvatarRecord() {
    AskExit(engine::Bind(this, &AvatarSceneController::ExitAvatarRecord));
}

void AvatarSceneController::ExitAvatarRecord() {
    DoGoToGameSelector();
    // Both in one frame: the host hears only the second.
    SendAvatarButtonSelectedAnalytics(Button::BackConfirm);
    SendAvatarButtonSelectedAnalytics(Button::Back);
    SendAvatarSpentTimeAnalytics(_startTime);
}

// The message is shown as it arrives, and the player stays on the record screen.
void AvatarSceneController::DoCameraError(const std::string& message) { ShowMessageBox(message); }

void AvatarSceneController::DoClickAvatarRecordSelectBackground(const std::string& id, const std::string& index) {
    SendAvatarButtonSelectedAnalytics(Button::SelectBackground, id, index);
}

void AvatarSceneController::DoClickAvatarRecordSelectAnimation(const std::string& id) {
    SendAvatarButtonSelectedAnalytics(Button::SelectAnimation, id);
}

// Serves both the tutorial screen and the record screen, so the screen name comes from
// CurrentState: Record gives "record", AvatarCreator gives "creator", and another state an empty
// name. The time is counted from the page's own start, not from _startTime.
void AvatarSceneController::DoAvatarCreatorTutorialPageClosed(const AvatarTutorialAnalytics& page) {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::SpentTimeInAvatarTutorialPayload p(page.StartTime);
    if (core::IAppDataManager* app = _appDataManager.Get()) p.gameSessionId = app->GetSessionId("Game");
    p.screen = CurrentState == AvatarState::Record          ? "record"
               : CurrentState == AvatarState::AvatarCreator ? "creator"
                                                            : "";
    p.PageIndex = page.PageIndex;
    p.tutorialSkipped = page.TutorialSkipped;
    platform->SendPayloadAnalytic(p);
}

void AvatarSceneController::DoAvatarCreatorTutorialDone() { ExitAvatarCreatorTutorial(); }

}  // namespace avatar
