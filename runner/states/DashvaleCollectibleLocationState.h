#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "runner/summary/GameSummaryUIDashvale.h"
#include "session/states/play/GameCollectibleLocationState.h"

class CollectibleCollectionFlowUIDashvale;

namespace runner {

class DashvaleCollectibleObject;
class DashvaleGameController;

// The runner's play of a theme: the theme's object is spawned with its game controller, each run
// ends in one collectible transaction with the metres and points reached, and the post-game
// screens offer another run on the same theme or the way home.
class DashvaleCollectibleLocationState : public session::GameCollectibleLocationState {
public:
    using GameSummaryParameters = GameSummaryUIDashvale::GameSummaryParameters;

    void Cleanup() override;

    DashvaleGameController* GameController() const { return _gameController.Get(); }
    const GameSummaryParameters& LastGameSummary() const { return _gameSummaryParameters; }

protected:
    std::string _itemCollectionMessageFormat() const override;

    void SetupState() override;
    void CleanupState() override;
    core::MessageBoxYesNoUI::Parameters BuildExitToHomepageUIParameters() override;
    void PresentExitUIDone() override {}
    void DoYesExit() override;
    void DoNoExit() override;
    // A run outlives an app pause: the controller pauses and resumes the game itself, and the
    // state stays, so the run's metres and points still end in its transaction and summary.
    // Before the theme is spawned there is nothing to keep and the framework goes home.
    void GoToApplicationPauseState() override;
    void SendSpentTimeInGameAnalytic() override {}
    void InstantiateAvatar() override;
    void InstantiateGameAssets() override;
    void ShowCameraJoystick() override {}
    void InstantiateCollectibleFromLocal() override;
    void InstantiateCollectibleDone() override;
    void CheckForRequiredSpendables() override {}
    void ShowUseSpendablesPanel() override {}
    backend::CollectibleTransaction BuildCollectibleTransaction() override;

    // Starts a run of the spawned theme; false (logged) when there is no controller to run it.
    virtual bool InitGameController();
    bool InitGameController(int highScore, bool isPreview);

    void DoGameStarted();
    void DoGameStopped(const GameSummaryParameters& parameters);
    void DoTryAgainButtonSelected();
    void DoToggleLevelsGroupCompletedUI(bool shown);
    void SendExitButtonClickedAnalytic();
    std::string GetCurrentCollectibleChallengeID() const;
    CollectibleCollectionFlowUIDashvale* DashvaleFlowPanel() const;
    DashvaleCollectibleObject* DashvaleObject() const;

    engine::Ref<DashvaleGameController> _gameController;
    GameSummaryParameters _gameSummaryParameters;
    // The run of the current controller has ended (its transaction is the one of this run).
    bool _runStopped = false;

private:
    void Unsubscribe(DashvaleCollectibleObject* object);
    engine::Ref<DashvaleCollectibleObject> _subscribedObject;
    engine::Ref<CollectibleCollectionFlowUIDashvale> _subscribedFlow;
};

}  // namespace runner
