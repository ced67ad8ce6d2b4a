/*
 * Drives the loading screen as a chain of steps linked by callbacks. `StartedLoading` resets the
 * run and schedules the fade-in; `FinishedLoading` and `ErrorLoading` put a dialog over the panel;
 * the player's answer leads through `Absent` and the fade-out to `LoadingDone`, which answers the
 * waits and raises `OnLoadingDone`. The run's flags tie these steps together, since each callback
 * reads them to decide what still applies. Panel, music, boxes and services may each be missing: a
 * missing panel skips its fade, and the chain goes on.
 */
#include "core/ui/scenes/LoadingGame.h"

#include <utility>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ISceneStatesController.h"
#include "core/UpdateManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/scenes/LoadingGameUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/compat/Format.h"
#include "engine/compat/NumberFormat.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "host/analytics/TappedButtonInLoadingPayload.h"
#include "host/localization/LocTranslations.h"
#include "host/platform/IPlatformService.h"

namespace selector {

namespace {
// The loading screen's dialogs with a button: `onContinue` for the button, `onOutside` for a
// tap outside the box.
void ShowButtonBox(core::MessageBoxUI& box, const std::string& message, const std::string& buttonText,
                   engine::Delegate<void()> onContinue, engine::Delegate<void()> onOutside) {
    core::MessageBoxUI::Parameters parameters;
    parameters.flagBackgroundVisible = true;
    parameters.flagContinueButtonVisible = true;
    parameters.message = message;
    parameters.buttonText = buttonText;
    // Assigned rather than added: the box serves several dialogs in turn, and the answer to an
    // earlier one must not run for this one.
    box.OnContinue = std::move(onContinue);
    box.OnTappedOutside = std::move(onOutside);
    box.SetParameters(parameters);
    box.ShowTween();
}

std::string Text(const char* key, const char* english) { return host::LocTranslations::GetTranslation(key, english); }
std::string NamedText(const char* key, const char* english, const std::string& displayName) {
    return engine::compat::Format(Text(key, english), displayName);
}
}  // namespace

LoadingGame::LoadingGame() = default;
LoadingGame::LoadingGame(const LoadingGame& other) = default;
LoadingGame::~LoadingGame() = default;

// Without an engine the time is 0, so durations measured from a start of 0 are 0 as well.
float LoadingGame::Now() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? static_cast<float>(e->GameTime()) : 0;
}

void LoadingGame::SetLoadingGameUI(LoadingGameUI* panel) { _loadingGameUi = panel; }
void LoadingGame::SetAudioSourceMusic(engine::AudioSource* source) { _audioSourceMusic = source; }

// ---- set-up and clean-up ----

void LoadingGame::Setup() {
    core::ComponentSetup::Setup();
    SetupDependencies();
    SetupUi();
    UseDefaultText();
}

void LoadingGame::Cleanup() {
    core::ComponentSetup::Cleanup();
    CleanupUi();
    CancelDelayPresent();
    UnbindPlatformBack();
    // Nobody may be left waiting on a screen that is gone.
    EndWaits(LoadingOutcome::Aborted);
    // The services go last, so a waiter answered just above can still use the screen while they
    // are set.
    CleanupDependencies();
}

void LoadingGame::SetupDependencies() {
    _appController = backend::BackendServices::GetAppController();
    core::IAppController* app = _appController;
    // Without an app controller the references below stay as they were, null on a first set-up.
    // Each use checks its own reference, so dialogs, analytics and the back button then do
    // nothing.
    if (!app) return;
    _appDataManager = app->GetAppDataManager();
    _sceneStatesController = app->GetSceneStateController();
    _platformService = app->GetPlatformService();
    if (core::IPromptManagerUI* prompts = app->GetUIPromptManager()) {
        _messageBoxUi = prompts->GetMessageBoxUI();
        _messageBoxYesNoUI = prompts->GetMessageBoxYesNoUI();
    }
}

void LoadingGame::CleanupDependencies() {
    _appController = nullptr;
    _appDataManager = nullptr;
    _sceneStatesController = nullptr;
    _platformService = nullptr;
    // Must come before the two boxes are dropped: afterwards they could not be reached, and they
    // would keep handlers bound to this object.
    ClearDialogBindings();
    _messageBoxUi = nullptr;
    _messageBoxYesNoUI = nullptr;
}

void LoadingGame::SetupUi() {
    LoadingGameUI* panel = _loadingGameUi.Get();
    if (!panel) return;
    engine::AddOnce(panel->OnContinue, engine::Bind(this, &LoadingGame::DoContinue));
    panel->Setup();
    panel->Hide();
}

void LoadingGame::CleanupUi() {
    if (LoadingGameUI* panel = _loadingGameUi.Get()) panel->OnContinue -= engine::Bind(this, &LoadingGame::DoContinue);
    // The panel is configuration, not something `Setup` looks up: it has to be given again through
    // `SetLoadingGameUI` before a later `Setup` can use it.
    _loadingGameUi = nullptr;
}

// ---- texts ----

void LoadingGame::UseDefaultText() {
    messageDownloading = Text("LOADINGGAME_DOWNLOADING", "loading game");
    messageDownloadComplete = Text("LOADINGGAME_DOWNLOADCOMPLETE", "download complete!");
    messageDownloadError = Text("LOADINGGAME_DOWNLOADERROR", "download failed...");
    dialogMessageDownloadComplete =
        Text("LOADINGGAME_MESSAGE_DOWNLOADCOMPLETE", "load complete! tap next to start your game.");
    dialogMessageDownloadError = Text("LOADINGGAME_MESSAGE_DOWNLOADERROR",
                                      "oops! error downloading game. please check your connection and try again!");
}

// Replaces all five texts; with the English forms, "Chess" gives "loading Chess" and "Chess
// ready!". Call it before `StartedLoading`, which hands `messageDownloading` to the panel; nothing
// here refreshes a text already on display.
void LoadingGame::UpdateDisplayNameText(const std::string& displayName) {
    gameDisplayName = displayName;
    messageDownloading = NamedText("LOADINGGAME_DOWNLOADING_DISPLAYNAME", "loading {0}", displayName);
    messageDownloadComplete = NamedText("LOADINGGAME_DOWNLOADCOMPLETE_DISPLAYNAME", "{0} ready!", displayName);
    messageDownloadError =
        NamedText("LOADINGGAME_DOWNLOADERROR_DISPLAYNAME", "{0} download failed...", displayName);
    dialogMessageDownloadComplete = NamedText("LOADINGGAME_MESSAGE_DOWNLOADCOMPLETE_DISPLAYNAME",
                                              "load complete! tap next to start {0}.", displayName);
    dialogMessageDownloadError =
        NamedText("LOADINGGAME_MESSAGE_DOWNLOADERROR_DISPLAYNAME",
                  "oops! error downloading {0}. please check your connection and try again!", displayName);
}

// ---- a run ----

void LoadingGame::StartedLoading() {
    // A newer run replaces the older one: whoever still waits on that one will not get its content.
    EndWaits(LoadingOutcome::Aborted);
    SaveTimeStart();
    _isInUse = true;
    _isFinishedLoading = false;
    isErrorLoading = false;
    _isLoadSucceeded = false;
    // Left over from an earlier exit, these two flags would end the new run as `Aborted` and send
    // the player to the game selector.
    _isRunAborted = false;
    _isExitToGameSelector = false;
    if (LoadingGameUI* panel = _loadingGameUi.Get()) panel->SetMessage(messageDownloading);
    UpdateProgress(0);
    DelayPresent();
}

bool LoadingGame::WaitLoadingDone(LoadingWait wait) {
    if (!wait) return false;
    // A failed run still takes waits, because `ErrorLoading` leaves `_isInUse` set; they are
    // answered when the screen is left or a newer run starts.
    if (!_isInUse || _isFinishedLoading) {
        engine::Debug::LogWarning(
            "LoadingGame WaitLoadingDone - no loading run waits for its finish; the wait was not registered");
        return false;
    }
    _waits.push_back(std::move(wait));
    return true;
}

void LoadingGame::EndWaits(LoadingOutcome outcome) {
    // Taken out first: a waiter may start the next run, whose waits must stay.
    std::vector<LoadingWait> waits = std::move(_waits);
    _waits.clear();
    for (LoadingWait& wait : waits) {
        // Each wait is guarded on its own, so one that throws neither keeps the others unanswered
        // nor stops the caller's remaining steps, such as raising `OnLoadingDone`.
        try {
            wait(outcome);
        } catch (const std::exception& ex) {
            engine::Debug::LogException(std::string("LoadingGame - a loading wait failed: ") + ex.what());
        } catch (...) {
            engine::Debug::LogException("LoadingGame - a loading wait failed");
        }
    }
}

void LoadingGame::DelayPresent() {
    // At most one presentation is pending: a second run started before the first was shown
    // replaces its timer.
    CancelDelayPresent();
    core::UpdateManager* dispatcher = core::UpdateManager::InstanceLazy();
    if (!dispatcher) return;
    _timedActionDelayPresent =
        dispatcher->RelativeTimeUpdate(_delayPresentDuration, engine::Bind(this, &LoadingGame::Present));
}

void LoadingGame::CancelDelayPresent() {
    if (!_timedActionDelayPresent) return;
    if (core::UpdateManager* dispatcher = core::UpdateManager::Instance())
        dispatcher->CancelTimedActionUpdate(_timedActionDelayPresent);
    _timedActionDelayPresent = nullptr;
}

void LoadingGame::Present() {
    // The timer has fired, so its handle is dropped; a later `CancelDelayPresent` then has nothing
    // to cancel.
    _timedActionDelayPresent = nullptr;
    // A late presentation of a run that has finished, or already ended, shows nothing.
    if (_isFinishedLoading || !_isInUse) return;
    PresentUi();
}

void LoadingGame::PresentUi() {
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(true);
    LoadingGameUI* panel = _loadingGameUi.Get();
    if (panel) {
        // The panel fades in without its controls. The slider returns in `PresentUiDone`, the
        // continue button once a finished run's dialog has been closed without going on.
        panel->HideButtonContinue();
        panel->HideSliderProgress();
    }
    PlayMusic();
    // Without a panel there is no fade to wait for, so the next step is called directly;
    // `OnPresentDone` is still raised and the back button still bound.
    if (panel)
        panel->ShowTween(engine::Bind(this, &LoadingGame::PresentUiDone));
    else
        PresentUiDone();
}

void LoadingGame::PresentUiDone() {
    if (LoadingGameUI* panel = _loadingGameUi.Get()) panel->ShowSliderProgress();
    PresentDone();
}

void LoadingGame::PresentDone() {
    if (OnPresentDone) OnPresentDone();
    // Bound only after the fade-in, so this screen does not answer the back button before it is
    // fully shown.
    BindPlatformBack();
}

void LoadingGame::UpdateProgress(float progress) {
    // Kept as given, without clamping, and also when there is no panel to show it.
    _displayedProgress = progress;
    if (LoadingGameUI* panel = _loadingGameUi.Get()) panel->UpdateProgress(progress);
}

void LoadingGame::FinishedLoading() {
    // Set first: from here on `Present` shows nothing and `WaitLoadingDone` refuses new waits.
    _isFinishedLoading = true;
    _isLoadSucceeded = true;
    SaveLoadDuration();
    CancelDelayPresent();
    // A load that ends before the panel is visible needs no dialog: the run closes at once, with
    // no fade-out and no tap from the player.
    if (IsSkipToLoadingDone())
        LoadingDone();
    else
        FinishedLoadingUi();
}

bool LoadingGame::IsSkipToLoadingDone() const {
    const LoadingGameUI* panel = _loadingGameUi.Get();
    return !panel || !panel->IsVisible();
}

void LoadingGame::FinishedLoadingUi() {
    if (LoadingGameUI* panel = _loadingGameUi.Get()) panel->SetMessage(messageDownloadComplete);
    ShowDownloadCompleteMessage();
}

// Does not end the run: `_isInUse` stays set and the waits stay open until the screen is left. A
// pending presentation is not cancelled either, so a run that fails early still fades in to show
// its error.
void LoadingGame::ErrorLoading() {
    isErrorLoading = true;
    _isLoadSucceeded = false;
    UpdateProgress(0);
    ErrorLoadingUi();
}

void LoadingGame::ErrorLoadingUi() {
    if (LoadingGameUI* panel = _loadingGameUi.Get()) panel->SetMessage(messageDownloadError);
    ShowDownloadErrorMessage();
}

// ---- dialogs ----

void LoadingGame::ClearDialogBindings() {
    if (core::MessageBoxUI* box = _messageBoxUi.Get()) {
        box->OnContinue.Clear();
        box->OnTappedOutside.Clear();
    }
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI.Get()) {
        box->OnYes.Clear();
        box->OnNo.Clear();
    }
}

void LoadingGame::ShowDownloadCompleteMessage() {
    ClearDialogBindings();
    // The finish may arrive while a back-button dialog is open. Both boxes are hidden at once,
    // without a fade, so the complete dialog takes their place.
    HideInstantlyDownloadCompleteMessage();
    HideInstantlyBackExitMessage();
    core::MessageBoxUI* box = _messageBoxUi.Get();
    if (!box) return;
    ShowButtonBox(*box, dialogMessageDownloadComplete, Text("BUTTON_NEXT", "next"),
                  engine::Bind(this, &LoadingGame::DoContinueDownloadCompleteMessage),
                  engine::Bind(this, &LoadingGame::DoCloseDownloadCompleteMessage));
}

void LoadingGame::DoContinueDownloadCompleteMessage() {
    ClearDialogBindings();
    HideDownloadCompleteMessage();
    SendTappedButton(host::TappedButtonInLoadingPayload::Values::Button::PopupNext);
    ContinueToGame();
}

// Closing the dialog does not leave the screen: the panel's continue button takes over and leads
// through `DoContinue` to the same exit.
void LoadingGame::DoCloseDownloadCompleteMessage() {
    ClearDialogBindings();
    HideDownloadCompleteMessage();
    SendTappedButton(host::TappedButtonInLoadingPayload::Values::Button::PopupDismiss);
    ShowButtonContinue();
}

void LoadingGame::HideDownloadCompleteMessage() {
    if (core::MessageBoxUI* box = _messageBoxUi.Get()) box->HideTween();
}

void LoadingGame::HideInstantlyDownloadCompleteMessage() {
    if (core::MessageBoxUI* box = _messageBoxUi.Get()) box->Hide();
}

void LoadingGame::ShowDownloadErrorMessage() {
    ClearDialogBindings();
    core::MessageBoxUI* box = _messageBoxUi.Get();
    if (!box) return;
    core::MessageBoxUI::Parameters parameters;
    parameters.flagBackgroundVisible = true;
    // No button and no handlers: this dialog cannot be answered. The player's way on is the back
    // button, whose exit prompt hides it.
    parameters.flagContinueButtonVisible = false;
    parameters.message = dialogMessageDownloadError;
    box->SetParameters(parameters);
    box->ShowTween();
}

void LoadingGame::DoContinue() {
    SendTappedButton(host::TappedButtonInLoadingPayload::Values::Button::GameNext);
    ContinueToGame();
}

void LoadingGame::ContinueToGame() { Absent(); }

void LoadingGame::ShowButtonContinue() {
    if (LoadingGameUI* panel = _loadingGameUi.Get()) panel->ShowButtonContinue();
}

// ---- leaving ----

void LoadingGame::Absent() {
    // Dialogs and back button are disconnected before the fade-out starts, so an input during the
    // fade cannot set off a second exit.
    ClearDialogBindings();
    UnbindPlatformBack();
    AbsentUi();
}

void LoadingGame::AbsentUi() {
    if (LoadingGameUI* panel = _loadingGameUi.Get())
        panel->HideTween(engine::Bind(this, &LoadingGame::AbsentUiDone));
    else
        AbsentUiDone();
}

void LoadingGame::AbsentUiDone() {
    // The music plays through the fade-out and stops only once the panel has gone.
    StopMusic();
    AbsentDone();
}

void LoadingGame::AbsentDone() { LoadingDone(); }

void LoadingGame::LoadingDone() {
    // Cleared before anyone is told, so a waiter or listener that starts the next run does not
    // have its `_isInUse` wiped here.
    _isInUse = false;
    // A failure followed by a finish gives `Done`. A finish followed by back and "Yes" gives
    // `Aborted`, although the content was ready.
    EndWaits(_isLoadSucceeded && !_isRunAborted ? LoadingOutcome::Done : LoadingOutcome::Aborted);
    if (OnLoadingDone) OnLoadingDone();
    // Last, after everyone who waited on the run: the state change tears their scene down.
    if (_isExitToGameSelector) {
        // Cleared before the change of state, so a later `LoadingDone` does not repeat it.
        _isExitToGameSelector = false;
        GoToGameSelector();
    }
}

void LoadingGame::ExitToGameSelector() {
    AbortRun();
    // Both flags must be set before `Absent`: without a panel it runs straight through to
    // `LoadingDone`, which reads them. The change of state itself waits there until the screen has
    // gone.
    _isExitToGameSelector = true;
    Absent();
}

void LoadingGame::GoToGameSelector() {
    if (core::ISceneStatesController* machine = _sceneStatesController.Get()) machine->GoTo("GameSelector", true, false);
}

// ---- back button ----

void LoadingGame::BindPlatformBack() {
    host::IPlatformService* platform = _platformService.Get();
    // Presenting again on the same platform service must not subscribe twice, or one press would
    // be handled twice.
    if (!platform || _backBoundTo.Get() == platform) return;
    UnbindPlatformBack();
    platform->OnClickBack += engine::Bind(this, &LoadingGame::DoClickPlatformBack);
    _backBoundTo = platform;
}

void LoadingGame::UnbindPlatformBack() {
    // Unsubscribes from the service remembered at binding, so the handler is removed from the
    // right one even if `_platformService` has changed since.
    if (host::IPlatformService* platform = _backBoundTo.Get())
        platform->OnClickBack -= engine::Bind(this, &LoadingGame::DoClickPlatformBack);
    _backBoundTo = nullptr;
}

// While loading, a press only brings the "not now" notice. After a finish it offers the exit,
// except to a new avatar user, who still gets the notice.
void LoadingGame::DoClickPlatformBack() {
    // A failed run offers the way out to everyone: there is nothing else to wait for.
    if (isErrorLoading || (_isFinishedLoading && !IsNewAvatarUser()))
        ShowBackExitMessage();
    else
        ShowBackErrorMessage();
}

void LoadingGame::ShowBackErrorMessage() {
    ClearDialogBindings();
    HideInstantlyBackErrorMessage();
    HideInstantlyBackExitMessage();
    core::MessageBoxUI* box = _messageBoxUi.Get();
    if (!box) return;
    ShowButtonBox(*box,
                  Text("LOADINGGAME_MESSAGE_BACK",
                       "oops! you can\u2019t do that right now. please try again when the game loads!"),
                  Text("LOADINGGAME_MESSAGE_BUTTON_OK", "ok"), engine::Bind(this, &LoadingGame::DoCloseBackErrorMessage),
                  engine::Bind(this, &LoadingGame::DoCloseBackErrorMessage));
}

void LoadingGame::DoCloseBackErrorMessage() {
    ClearDialogBindings();
    HideBackErrorMessage();
    // After a finish the notice has taken the place of the complete dialog and its "next" button,
    // so the panel's continue button must offer the way on.
    if (_isFinishedLoading) ShowButtonContinue();
}

void LoadingGame::HideBackErrorMessage() {
    if (core::MessageBoxUI* box = _messageBoxUi.Get()) box->HideTween();
}

void LoadingGame::HideInstantlyBackErrorMessage() {
    if (core::MessageBoxUI* box = _messageBoxUi.Get()) box->Hide();
}

void LoadingGame::ShowBackExitMessage() {
    ClearDialogBindings();
    // The complete or error dialog gives way to the question; `DoBackExitNo` has to restore a way
    // on.
    if (core::MessageBoxUI* box = _messageBoxUi.Get()) box->Hide();
    core::MessageBoxYesNoUI* box = _messageBoxYesNoUI.Get();
    if (!box) return;
    core::MessageBoxYesNoUI::Parameters parameters;
    parameters.message = Text("CORE_EXIT_LOADINGGAME_PROMPT", "are you sure you want to exit?");
    parameters.yesText = Text("CORE_YES", "Yes");
    parameters.noText = Text("CORE_NO", "No");
    parameters.flagBackgroundVisible = true;
    box->OnYes = engine::Bind(this, &LoadingGame::DoBackExitYes);
    box->OnNo = engine::Bind(this, &LoadingGame::DoBackExitNo);
    box->SetParameters(parameters);
    box->ShowTween();
}

void LoadingGame::DoBackExitYes() {
    ClearDialogBindings();
    HideBackExitMessage();
    ExitToGameSelector();
}

void LoadingGame::DoBackExitNo() {
    ClearDialogBindings();
    HideBackExitMessage();
    // Staying brings back what the prompt replaced: the continue button after a finish, the error
    // dialog after a failure, both if the run had both.
    if (_isFinishedLoading) ShowButtonContinue();
    if (isErrorLoading) ShowDownloadErrorMessage();
}

void LoadingGame::HideInstantlyBackExitMessage() {
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI.Get()) box->Hide();
}

void LoadingGame::HideBackExitMessage() {
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI.Get()) box->HideTween();
}

// ---- small helpers ----

void LoadingGame::SaveTimeStart() { _timeStart = Now(); }
void LoadingGame::SaveLoadDuration() { _loadDuration = Now() - _timeStart; }
float LoadingGame::GetTimeSinceStart() const { return Now() - _timeStart; }

void LoadingGame::PlayMusic() {
    if (engine::AudioSource* music = _audioSourceMusic.Get()) music->Play();
}

void LoadingGame::StopMusic() {
    if (engine::AudioSource* music = _audioSourceMusic.Get()) music->Stop();
}

void LoadingGame::SendTappedButton(const char* button) {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::TappedButtonInLoadingPayload payload;
    // Without a data manager the payload is still sent, with `gameId` left at its default.
    if (core::IAppDataManager* data = _appDataManager.Get()) payload.gameId = data->GetGameIdSelected();
    payload.button = button;
    // The load time stops at the finish, while the play time runs on to the tap: started at 10,
    // finished at 14 and tapped at 20, they are 4 and 10.
    payload.loadTime = engine::compat::ToString(_loadDuration);
    payload.playTime = engine::compat::ToString(GetTimeSinceStart());
    platform->SendPayloadAnalytic(payload);
}

}  // namespace selector
