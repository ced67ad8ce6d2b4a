#pragma once
#include <memory>

#include "core/TimedAction.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace selector {

class TicTacToeSpotUI;
class TicTacToeUI;

// The loading screen on which the player plays tic-tac-toe against the computer while the
// content loads: the computer has O, opens every game and picks its spots at random; the player
// has X. Games follow each other while the screen is shown. Its panel must be a TicTacToeUI.
class TicTacToeLoadingGame : public LoadingSceneGame {
public:
    TicTacToeLoadingGame();
    TicTacToeLoadingGame(const TicTacToeLoadingGame& other);
    ~TicTacToeLoadingGame() override;

    void Setup() override;
    void Cleanup() override;
    void Absent() override;
    void ErrorLoading() override;

    // A fresh board; the computer moves 0.5 s later. A game that runs is stopped first.
    virtual void StartGame();
    // Cancels the scheduled step and stops taking clicks; the board stays as it is.
    virtual void StopGame();
    virtual void ResetGame();
    virtual void EndGame();
    virtual void PlayAgain();
    virtual void WonGame();
    virtual void LostGame();
    virtual void DrawGame();
    virtual void PlayUserTurn();
    virtual void PlayUserTurnDone();
    virtual void PlayOpponentTurn();
    virtual void PlaceOpponentMark(TicTacToeSpotUI* spot);
    virtual void PlayOpponentTurnDone();
    virtual void DoSpotClicked(TicTacToeSpotUI* spot);
    virtual void PlaceUserMark(TicTacToeSpotUI* spot);

    TicTacToeUI* GetTicTacToeUI() const { return _ticTacToeUI.Get(); }
    // Whether a step of the game is scheduled.
    bool HasScheduledStep() const { return _timedActionDelay != nullptr; }

protected:
    // The avatar data manager's flag, so a new avatar player is not offered the way out.
    bool IsNewAvatarUser() const override;
    void CleanupUi() override;
    void SetupUi() override;
    void PresentDone() override;

private:
    // The one scheduled step of the game: a new one replaces the one before.
    void Schedule(float seconds, void (TicTacToeLoadingGame::*step)());
    void CancelScheduledStep();
    void RunScheduled(void (TicTacToeLoadingGame::*step)());
    void BindSpotClicked();
    void UnbindSpotClicked();

    engine::Ref<TicTacToeUI> _ticTacToeUI;
    std::shared_ptr<core::TimedAction> _timedActionDelay;
};

}  // namespace selector
