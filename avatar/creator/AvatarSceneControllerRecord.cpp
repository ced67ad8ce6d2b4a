// The avatar scene's record screen: showing it, its ways back and out, and the hand-over of a
// finished recording to the host.
#include "avatar/creator/AvatarAudioManager.h"
#include "avatar/creator/AvatarBackground.h"
#include "avatar/creator/AvatarCreatorUI.h"
#include "avatar/creator/AvatarPreviewUI.h"
#include "avatar/creator/AvatarRecordingHandOver.h"
#include "avatar/creator/AvatarSceneController.h"
#include "avatar/creator/AvatarTutorialAnalytics.h"
#include "avatar/creator/AvatarTutorialUI.h"
#include "avatar/model/AvatarDataManager.h"
#include "backend/payloads/PayloadAvatar.h"
#include "core/IAppDataManager.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SelectedAvatarButtonPayload.h"
#include "host/analytics/SpentTimeInAvatarTutorialPayload.h"
#include "host/localization/LocTranslations.h"
#include "host/messages/PayloadMessageRedoAvatarRecord.h"
#include "host/platform/IPlatformService.h"
#include "host/platform/PlatformServiceMessages.h"

namespace avatar {

namespace {
using Button = host::SelectedAvatarButtonPayload::Values::Button;
}

void AvatarSceneController::SetupRecordUI() {
    if (AvatarTutorialUI* tutorial = _avatarTutorialUI.Get()) {
        tutorial->Setup();
        tutorial->Hide();
        tutorial->OnTutorialPageClosed = engine::Bind(this, &AvatarSceneController::DoAvatarCreatorTutorialPageClosed);
        tutorial->OnTutorialDone = engine::Bind(this, &AvatarSceneController::DoAvatarCreatorTutorialDone);
    }
    AvatarRecordUI* record = _avatarRecordUI.Get();
    if (!record) return;
    record->SetAvatarCollection(_avatarCollection);
    record->Setup();
    record->Hide();
    record->OnBack = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordBack);
    record->OnSkip = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordSkip);
    record->OnTandemoError = engine::Bind(this, [this] { DoGoToGameSelector(); });
    record->OnRecord = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordRecord);
    record->OnRedo = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordRedo);
    record->OnCameraError = engine::Bind(this, [this](const std::string&) { DoGoToGameSelector(); });
    record->OnSelectBackground = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordSelectBackground);
    record->OnSelectAnimation = engine::Bind(this, &AvatarSceneController::DoClickAvatarRecordSelectAnimation);
    record->OnTutorialPageClosed = engine::Bind(this, &AvatarSceneController::DoAvatarCreatorTutorialPageClosed);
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

void AvatarSceneController::ShowRecordUI() {
    if (AvatarAudioManager* audio = _avatarAudioManager.Get()) audio->StopMusic(false);
    if (AvatarPreviewUI* preview = _avatarPreviewUI.Get()) preview->Hide();
    if (AvatarCreatorUI* creator = _avatarCreatorUI.Get()) creator->Hide();
    core::IAppDataManager* app = _appDataManager.Get();
    AvatarRecordUI* record = _avatarRecordUI.Get();
    // The AR placement is not part of this scene yet: the record screen runs without it.
    if (record) {
        record->recordAR = false;
        record->Show();
        record->Enter({});
    }
    if (AvatarBackground* background = _avatarBackground.Get()) background->RestoreBackground();
    if (host::IPlatformService* platform = _platformService.Get()) {
        platform->SendPayloadAnalytic(AvatarRecordingHandOver::ViewedEnvironment(false, false, false, app));
        platform->SendPayloadAnalytic(AvatarRecordingHandOver::StartedGame(false, false, app));
    }
    CurrentState = AvatarState::Record;
}

void AvatarSceneController::StopAR() {}

void AvatarSceneController::DoClickAvatarRecordBack() {
    PlayMusic();
    SendAvatarButtonSelectedAnalytics(Button::Back);
    SendAvatarSpentTimeAnalytics(_startTime);
    _startTime = host::AnalyticsContext::UtcNow();
    if (AvatarPreviewUI* preview = _avatarPreviewUI.Get()) preview->Show();
    if (AvatarRecordUI* record = _avatarRecordUI.Get()) record->Hide();
    CurrentState = AvatarState::Preview;
}

void AvatarSceneController::DoClickAvatarRecordRedo() {
    SendAvatarButtonSelectedAnalytics(Button::RecordRedo);
    SendAvatarSpentTimeAnalytics(_startTime);
    _startTime = host::AnalyticsContext::UtcNow();
    CurrentState = AvatarState::Record;
    if (host::IPlatformService* platform = _platformService.Get())
        platform->SendPayloadMessage(host::PayloadMessageRedoAvatarRecord());
}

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
        if (outfit) values.avatarIds = engine::json::Write(*outfit);
        if (AvatarRecordUI* record = _avatarRecordUI.Get()) {
            values.avatarAnimationIds = record->RecordedAnimationIds();
            values.avatarBackgroundId = record->BackgroundId();
        }
        values.navigatedToRecording = app && app->IsNavigateToAvatarRecording();
        values.tandemo = data && data->TandemoData().has_value();
        platform->SendPayloadAnalytic(AvatarRecordingHandOver::CreatedVideo(values, app));
    }
    SendAvatarButtonSelectedAnalytics(Button::Record);
    if (platform)
        platform->SendPayloadMessage(AvatarRecordingHandOver::RecordMessage(
            info.tandemoRect, data ? data->TandemoData() : std::nullopt, app));
}

void AvatarSceneController::DoClickAvatarRecordSkip() {
    core::IPromptManagerUI* prompts = _promptManagerUI.Get();
    core::MessageBoxYesNoUI* box = prompts ? prompts->GetMessageBoxYesNoUI() : nullptr;
    if (!box) {
        SkipAvatarRecord();
        return;
    }
    core::MessageBoxYesNoUI::Parameters parameters;
    parameters.message =
        host::LocTranslations::GetTranslation("CORE_EXIT_GAME_PROMPT", "are you sure you want to exit the game?");
    parameters.yesText = host::LocTranslations::GetTranslation("CORE_YES", "Yes");
    parameters.noText = host::LocTranslations::GetTranslation("CORE_NO", "No");
    box->SetParameters(parameters);
    engine::Ref<core::MessageBoxYesNoUI> boxRef(box);
    const auto close = [boxRef] {
        if (core::MessageBoxYesNoUI* b = boxRef.Get()) {
            b->OnYes = nullptr;
            b->OnNo = nullptr;
        }
    };
    box->OnYes = engine::Bind(this, [this, boxRef, close] {
        close();
        if (core::MessageBoxYesNoUI* b = boxRef.Get()) b->HideTween(engine::Bind(this, [this] { SkipAvatarRecord(); }));
    });
    box->OnNo = engine::Bind(this, [boxRef, close] {
        close();
        if (core::MessageBoxYesNoUI* b = boxRef.Get()) b->HideTween();
    });
    box->ShowTween();
}

void AvatarSceneController::SkipAvatarRecord() {
    SendAvatarButtonSelectedAnalytics(Button::RecordSkip);
    SendAvatarSpentTimeAnalytics(_startTime);
    DoGoToGameSelector();
}

void AvatarSceneController::ConfirmExitAvatarRecord() { DoClickAvatarRecordSkip(); }

void AvatarSceneController::DoClickAvatarRecordSelectBackground(const std::string& id, const std::string& index) {
    SendAvatarButtonSelectedAnalytics(Button::SelectBackground, id, index);
}

void AvatarSceneController::DoClickAvatarRecordSelectAnimation(const std::string& id) {
    SendAvatarButtonSelectedAnalytics(Button::SelectAnimation, id);
}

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
