#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "core/TimedAction.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}
namespace host {
class IPlatformService;
}
namespace core {
class IAppController;
class IAppDataManager;
class ISceneStatesController;
class MessageBoxUI;
class MessageBoxYesNoUI;
}  // namespace core

namespace selector {

class LoadingGameUI;

// How one loading run ended for those who waited on it.
enum class LoadingOutcome {
    Done,     // the content is ready and the screen has gone
    Aborted,  // the run was left without its content (exit, failure, a newer run)
};

// The app's one loading screen, held by the app controller for the whole run. A run goes from
// `StartedLoading` to `OnLoadingDone`: the panel fades in with music, shows the progress, tells the
// player when loading is complete or has failed, and fades out again. From the screen the player
// may also leave to the game selector with the back button. Main thread only.
//
// Besides the plain `OnLoadingDone`, a caller may register a one-shot wait on the current run
// (`WaitLoadingDone`): it is answered exactly once, with `Done` when the last of the run's
// `FinishedLoading` / `ErrorLoading` was a finish and the run was not abandoned, otherwise with
// `Aborted`.
class LoadingGame : public core::ComponentSetup {
public:
    using LoadingWait = engine::Handler<void(LoadingOutcome)>;

    LoadingGame();
    // Defined where the referenced types are complete (clones copy the references).
    LoadingGame(const LoadingGame& other);
    ~LoadingGame() override;

    // The five texts of the screen; `UseDefaultText` and `UpdateDisplayNameText` fill them, and
    // callers may replace each (the setters below do the same).
    std::string messageDownloading;
    std::string messageDownloadComplete;
    std::string messageDownloadError;
    std::string dialogMessageDownloadComplete;
    std::string dialogMessageDownloadError;
    // The display name last given to `UpdateDisplayNameText`.
    std::string gameDisplayName;
    // Set by `ErrorLoading`, cleared by the next `StartedLoading`.
    bool isErrorLoading = false;

    // Raised each time the screen has faded in.
    engine::Delegate<void()> OnPresentDone;
    // Raised each time the screen has gone.
    engine::Delegate<void()> OnLoadingDone;

    // Configuration of the scene object: the panel and the music (either may be missing).
    void SetLoadingGameUI(LoadingGameUI* panel);
    LoadingGameUI* GetLoadingGameUI() const { return _loadingGameUi.Get(); }
    void SetAudioSourceMusic(engine::AudioSource* source);

    // Takes the app's services from the app controller, sets the panel up hidden, default texts.
    void Setup() override;
    void Cleanup() override;

    // A new run; waits of an earlier run that are still open end as `Aborted`.
    virtual void StartedLoading();
    // The content is ready: the complete dialog, or the end at once when the panel is not shown.
    virtual void FinishedLoading();
    // Loading failed: the error text and dialog; the screen stays until it is left.
    virtual void ErrorLoading();
    // Shows a fraction from 0 to 1.
    virtual void UpdateProgress(float progress);
    virtual bool IsInUse() const { return _isInUse; }
    // The generic texts, and the forms naming the game ("{0}" is the display name).
    virtual void UseDefaultText();
    virtual void UpdateDisplayNameText(const std::string& displayName);
    // Leaves the screen: dialogs closed, panel faded out, then `OnLoadingDone`.
    virtual void Absent();

    // Registers a one-shot wait on the current run. Refused (false, logged as a warning, never
    // called) when no run is in use or the run has already been told `FinishedLoading`.
    bool WaitLoadingDone(LoadingWait wait);
    size_t PendingWaitCount() const { return _waits.size(); }

    void SetMessageDownloading(const std::string& text) { messageDownloading = text; }
    void SetMessageDownloadComplete(const std::string& text) { messageDownloadComplete = text; }
    void SetMessageDownloadError(const std::string& text) { messageDownloadError = text; }
    void SetDialogMessageDownloadComplete(const std::string& text) { dialogMessageDownloadComplete = text; }
    void SetDialogMessageDownloadError(const std::string& text) { dialogMessageDownloadError = text; }

    void ShowButtonContinue();
    void HideInstantlyBackExitMessage();
    void HideBackExitMessage();

    float GetTimeSinceStart() const;
    // The progress last shown, 0 to 1.
    float DisplayedProgress() const { return _displayedProgress; }
    bool IsFinishedLoading() const { return _isFinishedLoading; }

protected:
    virtual void CleanupDependencies();
    virtual void SetupDependencies();
    virtual void CleanupUi();
    virtual void SetupUi();
    virtual void DelayPresent();
    virtual void CancelDelayPresent();
    virtual void Present();
    virtual void PresentDone();
    virtual void PresentUi();
    virtual void PresentUiDone();
    virtual void AbsentDone();
    virtual void AbsentUi();
    virtual void AbsentUiDone();
    virtual void FinishedLoadingUi();
    virtual bool IsSkipToLoadingDone() const;
    virtual void ErrorLoadingUi();
    virtual void ShowDownloadCompleteMessage();
    virtual void ShowDownloadErrorMessage();
    virtual void HideDownloadCompleteMessage();
    virtual void HideInstantlyDownloadCompleteMessage();
    virtual void DoContinue();
    virtual void ContinueToGame();
    virtual void LoadingDone();
    virtual void DoClickPlatformBack();
    virtual void ShowBackErrorMessage();
    virtual void HideBackErrorMessage();
    virtual void HideInstantlyBackErrorMessage();
    virtual void ShowBackExitMessage();
    // Whether the avatar data manager counts the player as a new avatar user. It lives above this
    // target, so the loading games of the selector answer it (false here).
    virtual bool IsNewAvatarUser() const { return false; }

    void SaveTimeStart();
    void SaveLoadDuration();
    void PlayMusic();
    void StopMusic();
    // Sends "tappedButtonInLoading" with the button value.
    void SendTappedButton(const char* button);
    // The current run ends as `Aborted` whatever its loading did.
    void AbortRun() { _isRunAborted = true; }
    void ExitToGameSelector();
    void GoToGameSelector();
    void BindPlatformBack();
    void UnbindPlatformBack();
    void ClearDialogBindings();
    static float Now();

    engine::Ref<LoadingGameUI> _loadingGameUi;
    engine::Ref<engine::AudioSource> _audioSourceMusic;
    core::IAppController* _appController = nullptr;
    engine::Ref<core::IAppDataManager> _appDataManager;
    engine::Ref<core::ISceneStatesController> _sceneStatesController;
    engine::Ref<host::IPlatformService> _platformService;
    engine::Ref<core::MessageBoxUI> _messageBoxUi;
    engine::Ref<core::MessageBoxYesNoUI> _messageBoxYesNoUI;
    bool _isInUse = false;
    std::shared_ptr<core::TimedAction> _timedActionDelayPresent;
    bool _isFinishedLoading = false;
    float _timeStart = 0;
    float _loadDuration = 0;
    float _displayedProgress = 0;

    static constexpr float _delayPresentDuration = 0;

private:
    void DoContinueDownloadCompleteMessage();
    void DoCloseDownloadCompleteMessage();
    void DoCloseBackErrorMessage();
    void DoBackExitYes();
    void DoBackExitNo();
    void EndWaits(LoadingOutcome outcome);

    // The last of FinishedLoading and ErrorLoading in this run was a finish.
    bool _isLoadSucceeded = false;
    bool _isRunAborted = false;
    bool _isExitToGameSelector = false;
    engine::Ref<host::IPlatformService> _backBoundTo;
    std::vector<LoadingWait> _waits;
};

}  // namespace selector
