#include "selector/loading/MobileSideLoadingGame.h"

#include <cmath>

#include "core/AppConstants.h"
#include "core/IAppDataManager.h"
#include "core/ISceneStatesController.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/scenes/LoadingGameUI.h"
#include "host/analytics/SpawnedGamePayload.h"
#include "host/analytics/TappedButtonInLoadingPayload.h"
#include "host/messages/PayloadLoadingGameCompleted.h"
#include "host/messages/PayloadLoadingGameError.h"
#include "host/messages/PayloadLoadingGameProgress.h"
#include "host/messages/PayloadLoadingGameStarted.h"
#include "host/platform/IPlatformService.h"
#include "selector/UserAvatarCheck.h"

namespace selector {

using Button = host::TappedButtonInLoadingPayload::Values::Button;
using LoadStage = host::SpawnedGamePayload::Values::LoadStage;

void MobileSideLoadingGame::Cleanup() {
    // Before the base drops the services the handlers were bound to.
    _logListener.Stop();
    UnregisterLoadingGameFinished();
    LoadingSceneGame::Cleanup();
}

void MobileSideLoadingGame::StartedLoading() {
    // The start shows progress 0; the host must not hear it before Started, also when the last
    // run reported nothing.
    _lastProgress = 0;
    LoadingSceneGame::StartedLoading();
    _lastProgress = -1;
    RegisterLoadingGameFinished();
    SendLoadingStarted(messageDownloading);
    _startSpawnTime = Now();
    _isSceneLoadedAnalyticSent = false;
    _isGameLoadingAnalyticSent = false;
    DropLoggedError();
    _isErrorSent = false;
    _isLoadFailureSent = false;
}

void MobileSideLoadingGame::FinishedLoading() {
    LoadingSceneGame::FinishedLoading();
    SendLoadingCompleted(messageDownloadComplete);
    SendSpawnedGame(LoadStage::GameLoaded);
}

void MobileSideLoadingGame::ErrorLoading() {
    LoadingSceneGame::ErrorLoading();
    // The failure is the run's word: errors logged on the way to it are not told apart, and a
    // second report of the same run would only repeat it.
    DropLoggedError();
    if (_isLoadFailureSent) return;
    _isLoadFailureSent = true;
    _isErrorSent = true;
    SendLoadingError(messageDownloadError, false);
}

void MobileSideLoadingGame::UpdateProgress(float progress) {
    if (!IsInUse()) return;
    LoadingSceneGame::UpdateProgress(progress);
    SendLoadingProgress(progress, messageDownloading);
}

void MobileSideLoadingGame::SendLoadingProgress(float progress, const std::string& displayMessage) {
    // 100 % is never a progress step: Completed says it.
    if (progress == 1.0f || progress < _lastProgress + 0.01f) return;
    host::PayloadLoadingGameProgress message;
    message.Progress = static_cast<int32_t>(std::floor(progress * 100.0f));
    message.DisplayMessage = displayMessage;
    message.GameName = GameName();
    if (host::IPlatformService* platform = _platformService.Get()) platform->SendPayloadMessage(message);
    _lastProgress = static_cast<float>(message.Progress) / 100.0f;

    const float reported = _lastProgress;
    if (reported >= 0.5f && reported < 0.65f && !_isSceneLoadedAnalyticSent) {
        _isSceneLoadedAnalyticSent = true;
        SendSpawnedGame(LoadStage::SceneLoaded);
    } else if (reported >= 0.75f && !_isGameLoadingAnalyticSent) {
        if (!_isSceneLoadedAnalyticSent) {
            _isSceneLoadedAnalyticSent = true;
            SendSpawnedGame(LoadStage::SceneLoaded);
        }
        _isGameLoadingAnalyticSent = true;
        SendSpawnedGame(LoadStage::GameLoading);
    }
}

void MobileSideLoadingGame::SendLoadingStarted(const std::string& displayMessage) {
    host::PayloadLoadingGameStarted message;
    message.DisplayMessage = displayMessage;
    message.GameName = GameName();
    if (host::IPlatformService* platform = _platformService.Get()) platform->SendPayloadMessage(message);
}

void MobileSideLoadingGame::SendLoadingCompleted(const std::string& displayMessage) {
    host::PayloadLoadingGameCompleted message;
    message.DisplayMessage = displayMessage;
    message.GameName = GameName();
    if (host::IPlatformService* platform = _platformService.Get()) platform->SendPayloadMessage(message);
}

void MobileSideLoadingGame::SendLoadingError(const std::string& displayError, bool showGameLayer) {
    host::PayloadLoadingGameError message;
    message.DisplayError = displayError;
    message.GameName = GameName();
    message.ShowGameLayer = showGameLayer;
    if (host::IPlatformService* platform = _platformService.Get()) platform->SendPayloadMessage(message);
}

void MobileSideLoadingGame::SendSpawnedGame(const char* loadStage) {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::SpawnedGamePayload payload;
    if (core::IAppDataManager* data = _appDataManager.Get()) {
        payload.gameId = data->GetGameIdSelected();
        payload.gameSessionId = data->GetSessionId("Game");
    }
    // The opening's own path: a host navigation stays "mobile" through its stages.
    payload.path = host::SpawnedGamePayload::OpeningPath();
    payload.loadStage = loadStage;
    payload.duration = Now() - _startSpawnTime;
    platform->SendPayloadAnalytic(payload);
}

std::optional<std::string> MobileSideLoadingGame::GameName() const {
    core::IAppDataManager* data = _appDataManager.Get();
    return data ? data->GetGameSelectedDisplayName() : std::nullopt;
}

// ---- presentation ----

void MobileSideLoadingGame::PresentUi() {
    _logListener.Start([this](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
        DoHandleException(condition, stackTrace, type);
    });
    PresentUiDone();
}

void MobileSideLoadingGame::Absent() {
    if (core::MessageBoxUI* box = _messageBoxUi.Get()) box->Hide();
    // Whoever ends the screen, the host's answers and the state exit no longer belong to a run.
    UnregisterLoadingGameFinished();
    LoadingSceneGame::Absent();
}

void MobileSideLoadingGame::AbsentUi() {
    _logListener.Stop();
    DropLoggedError();
    if (LoadingGameUI* panel = _loadingGameUi.Get()) panel->Hide();
    AbsentUiDone();
}

void MobileSideLoadingGame::DoHandleException(const std::string& condition, const std::string& stackTrace,
                                              engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    if (_isHandlingException) return;
    host::IPlatformService* platform = _platformService.Get();
    if (!platform || platform->GetEnvironment() == core::AppConstants::ZarvoAPIEnviroment::Production) return;
    _isHandlingException = true;
    // At info level, so that the echo is not an error line itself.
    engine::Debug::Log("DoHandleException \n" + condition + "\n" + std::string(engine::LogTypeName(type)) + "\n" +
                       stackTrace);
    _isHandlingException = false;
    // The host shows the text to the player: the log line itself (internal addresses, answers of
    // the web layer) stays in the log. One failure usually logs several lines in one frame and
    // often ends in the run's own failure report: the host hears once, at the frame's end.
    if (_isErrorSent || _sendLoggedError) return;
    _sendLoggedError = StartRoutine(SendLoggedErrorAtEndOfFrame());
}

engine::Routine MobileSideLoadingGame::SendLoggedErrorAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    _sendLoggedError = {};
    if (_isErrorSent) co_return;
    _isErrorSent = true;
    SendLoadingError(messageDownloadError, true);
}

void MobileSideLoadingGame::DropLoggedError() {
    StopRoutine(_sendLoggedError);
    _sendLoggedError = {};
}

// ---- the host's answers ----

void MobileSideLoadingGame::RegisterLoadingGameFinished() {
    if (_isRegisterEvents) return;
    _isRegisterEvents = true;
    if (host::IPlatformService* platform = _platformService.Get()) {
        platform->OnReceiveLoadingGameFinished += engine::Bind(this, &MobileSideLoadingGame::DoLoadingGameFinished);
        platform->OnReceiveLoadingGameCompleteDismissed +=
            engine::Bind(this, &MobileSideLoadingGame::DoLoadingGameCompleteDismissed);
    }
    if (core::ISceneStatesController* machine = _sceneStatesController.Get())
        machine->OnExitStateDone += engine::Bind(this, &MobileSideLoadingGame::DoExistStateDone);
}

void MobileSideLoadingGame::UnregisterLoadingGameFinished() {
    if (!_isRegisterEvents) return;
    _isRegisterEvents = false;
    if (host::IPlatformService* platform = _platformService.Get()) {
        platform->OnReceiveLoadingGameFinished -= engine::Bind(this, &MobileSideLoadingGame::DoLoadingGameFinished);
        platform->OnReceiveLoadingGameCompleteDismissed -=
            engine::Bind(this, &MobileSideLoadingGame::DoLoadingGameCompleteDismissed);
    }
    if (core::ISceneStatesController* machine = _sceneStatesController.Get())
        machine->OnExitStateDone -= engine::Bind(this, &MobileSideLoadingGame::DoExistStateDone);
}

void MobileSideLoadingGame::DoLoadingGameFinished(const std::string& button) {
    if (button == Button::PopupNext)
        SendTappedButton(Button::PopupNext);
    else if (button == Button::GameNext)
        SendTappedButton(Button::GameNext);
    // A next over the host's error screen ends the run as aborted: its last word was the error.
    UnregisterLoadingGameFinished();
    Absent();
}

void MobileSideLoadingGame::DoLoadingGameCompleteDismissed() { SendTappedButton(Button::PopupDismiss); }

void MobileSideLoadingGame::DoExistStateDone(const std::optional<std::string>&) {
    AbortRun();
    UnregisterLoadingGameFinished();
    Absent();
}

bool MobileSideLoadingGame::IsNewAvatarUser() const {
    return UserAvatarCheck::IsNewAvatarUser();
}

}  // namespace selector
