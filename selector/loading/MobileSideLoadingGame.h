#pragma once
#include <optional>
#include <string>

#include "core/ui/scenes/LoadingSceneGame.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "host/crash/MainThreadLogListener.h"

namespace selector {

// The loading screen that leaves the visible screen to the host app: it shows no panel of its own,
// reports every step of a run to the host as loading-game messages (type 14), sends the
// "spawnedGame" stages, forwards errors that the game layer logs while it is presented (outside
// production), and hands control back once the host says the player pressed next, or once the
// app's scene state is left.
class MobileSideLoadingGame : public LoadingSceneGame {
public:
    void Cleanup() override;
    void StartedLoading() override;
    void FinishedLoading() override;
    void ErrorLoading() override;
    // Also reports the progress to the host (whole percent, at most once per percent, never 100).
    void UpdateProgress(float progress) override;
    void Absent() override;

    // The fraction last reported to the host; -1 at the start of a run.
    float LastProgress() const { return _lastProgress; }

protected:
    void PresentUi() override;
    void AbsentUi() override;
    void FinishedLoadingUi() override {}
    bool IsSkipToLoadingDone() const override { return false; }
    void ErrorLoadingUi() override {}
    // The back button is the host's while its loading screen is up.
    void DoClickPlatformBack() override {}
    // The avatar data manager's flag, so a new avatar player is not offered the way out.
    bool IsNewAvatarUser() const override;

    // Handles one log line on the main thread.
    virtual void DoHandleException(const std::string& condition, const std::string& stackTrace,
                                   engine::LogType type);

    void SendLoadingProgress(float progress, const std::string& displayMessage);
    void SendLoadingStarted(const std::string& displayMessage);
    void SendLoadingCompleted(const std::string& displayMessage);
    void SendLoadingError(const std::string& displayError, bool showGameLayer);
    void SendSpawnedGame(const char* loadStage);

    void RegisterLoadingGameFinished();
    void UnregisterLoadingGameFinished();
    void DoLoadingGameFinished(const std::string& button);
    void DoLoadingGameCompleteDismissed();
    void DoExistStateDone(const std::optional<std::string>& stateKey);

    std::optional<std::string> GameName() const;

    float _lastProgress = 0;
    float _startSpawnTime = 0;
    bool _isSceneLoadedAnalyticSent = false;
    bool _isGameLoadingAnalyticSent = false;
    bool _isRegisterEvents = false;

private:
    host::MainThreadLogListener _logListener;
    engine::Routine SendLoggedErrorAtEndOfFrame();
    void DropLoggedError();

    // A forwarded line may itself log; that must not be forwarded again.
    bool _isHandlingException = false;
    // This run has told the host of an error (a logged one or its failure), of its failure.
    bool _isErrorSent = false;
    bool _isLoadFailureSent = false;
    // The logged error waiting for the frame's end.
    engine::RoutineHandle _sendLoggedError;
};

}  // namespace selector
