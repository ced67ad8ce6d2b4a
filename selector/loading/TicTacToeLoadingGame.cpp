/*
 * Plays rounds of tic-tac-toe against a random opponent on the loading panel, as a chain of short
 * steps. Once the screen is presented, the opponent (O) marks a spot after a delay, then a click
 * places the user's X, and the turns alternate until a win, a loss or a draw schedules the next
 * round. At most one delayed step is pending, held in a shared handle, and the click handler is
 * bound only for the user's turn. StopGame ends both, whether the screen goes away, loading fails
 * or a new round begins.
 */
#include "selector/loading/TicTacToeLoadingGame.h"

#include "core/UpdateManager.h"
#include "engine/core/Log.h"
#include "selector/UserAvatarCheck.h"
#include "selector/loading/TicTacToeUI.h"

namespace selector {

namespace {
constexpr float kTurnDelay = 0.5f;
constexpr float kPlayAgainDelay = 2.0f;
}  // namespace

TicTacToeLoadingGame::TicTacToeLoadingGame() = default;
TicTacToeLoadingGame::TicTacToeLoadingGame(const TicTacToeLoadingGame& other) = default;
TicTacToeLoadingGame::~TicTacToeLoadingGame() = default;

void TicTacToeLoadingGame::Setup() { LoadingSceneGame::Setup(); }

void TicTacToeLoadingGame::Cleanup() {
    CancelScheduledStep();
    LoadingSceneGame::Cleanup();
}

void TicTacToeLoadingGame::SetupUi() {
    LoadingSceneGame::SetupUi();
    LoadingGameUI* panel = GetLoadingGameUI();
    _ticTacToeUI = dynamic_cast<TicTacToeUI*>(panel);
    if (panel && !_ticTacToeUI)
        engine::Debug::LogError("TicTacToeLoadingGame - the panel \"" + panel->Name() +
                                "\" is not a TicTacToeUI; no game is played");
}

void TicTacToeLoadingGame::CleanupUi() {
    LoadingSceneGame::CleanupUi();
    if (TicTacToeUI* panel = _ticTacToeUI.Get()) panel->OnSpotClicked.Clear();
    _ticTacToeUI = nullptr;
}

void TicTacToeLoadingGame::PresentDone() {
    LoadingSceneGame::PresentDone();
    StartGame();
}

void TicTacToeLoadingGame::Absent() {
    LoadingSceneGame::Absent();
    StopGame();
}

void TicTacToeLoadingGame::ErrorLoading() {
    LoadingSceneGame::ErrorLoading();
    StopGame();
}

// ---- scheduling ----

void TicTacToeLoadingGame::Schedule(float seconds, void (TicTacToeLoadingGame::*step)()) {
    // One handle serves all steps, so a waiting step is cancelled before its handle is
    // overwritten; otherwise two turns could run side by side.
    CancelScheduledStep();
    core::UpdateManager* dispatcher = core::UpdateManager::InstanceLazy();
    if (!dispatcher) return;
    // The action may come due after this object is gone, so it holds a Ref and does nothing when
    // that yields null.
    engine::Ref<TicTacToeLoadingGame> self(this);
    _timedActionDelay = dispatcher->RelativeTimeUpdate(seconds, [self, step] {
        if (TicTacToeLoadingGame* game = self.Get()) game->RunScheduled(step);
    });
}

void TicTacToeLoadingGame::RunScheduled(void (TicTacToeLoadingGame::*step)()) {
    // Cleared before the step runs, because the step may schedule its successor and store a new
    // handle here. Clearing afterwards would lose that handle, and StopGame could no longer cancel
    // the successor.
    _timedActionDelay = nullptr;
    (this->*step)();
}

void TicTacToeLoadingGame::CancelScheduledStep() {
    if (!_timedActionDelay) return;
    if (core::UpdateManager* dispatcher = core::UpdateManager::Instance())
        dispatcher->CancelTimedActionUpdate(_timedActionDelay);
    _timedActionDelay = nullptr;
}

void TicTacToeLoadingGame::BindSpotClicked() {
    TicTacToeUI* panel = _ticTacToeUI.Get();
    if (!panel) return;
    auto handler = engine::Bind(this, &TicTacToeLoadingGame::DoSpotClicked);
    // Binding twice would deliver one click twice, hence the check.
    if (!panel->OnSpotClicked.Contains(handler)) panel->OnSpotClicked += handler;
}

void TicTacToeLoadingGame::UnbindSpotClicked() {
    if (TicTacToeUI* panel = _ticTacToeUI.Get())
        panel->OnSpotClicked -= engine::Bind(this, &TicTacToeLoadingGame::DoSpotClicked);
}

// ---- the game ----

void TicTacToeLoadingGame::StartGame() {
    // Needed although a scheduled restart has no step left: PresentDone may come while an earlier
    // round is still running.
    StopGame();
    ResetGame();
    Schedule(kTurnDelay, &TicTacToeLoadingGame::PlayOpponentTurn);
}

void TicTacToeLoadingGame::StopGame() {
    CancelScheduledStep();
    UnbindSpotClicked();
}

void TicTacToeLoadingGame::ResetGame() {
    if (TicTacToeUI* panel = _ticTacToeUI.Get()) panel->Reset();
}

void TicTacToeLoadingGame::PlayOpponentTurn() {
    TicTacToeUI* panel = _ticTacToeUI.Get();
    TicTacToeSpotUI* spot = panel ? panel->GetRandomOpenSpot() : nullptr;
    if (!spot) {
        DrawGame();
        return;
    }
    PlaceOpponentMark(spot);
    PlayOpponentTurnDone();
}

void TicTacToeLoadingGame::PlaceOpponentMark(TicTacToeSpotUI* spot) {
    if (TicTacToeUI* panel = _ticTacToeUI.Get()) panel->PlaceOMark(spot);
}

void TicTacToeLoadingGame::PlayOpponentTurnDone() {
    TicTacToeUI* panel = _ticTacToeUI.Get();
    // The line is checked before the board is tested for being full, so a last mark that completes
    // a line counts as a loss, not a draw.
    if (panel && panel->GetSolutionState() == TicTacToeMark::O)
        LostGame();
    else
        PlayUserTurn();
}

void TicTacToeLoadingGame::PlayUserTurn() {
    TicTacToeUI* panel = _ticTacToeUI.Get();
    // The random pick serves only to tell whether a spot is open. On a board of nine spots the
    // opponent, who starts, places marks 1, 3, 5, 7 and 9, so a full board is noticed here.
    if (!panel || !panel->GetRandomOpenSpot()) {
        DrawGame();
        return;
    }
    BindSpotClicked();
}

void TicTacToeLoadingGame::DoSpotClicked(TicTacToeSpotUI* spot) {
    // A click on a taken spot leaves the handler bound, so the user can still choose another.
    if (!spot || spot->GetState() != TicTacToeMark::NONE) return;
    // Unbound before the mark is placed, so a second click during the opponent's delay cannot add
    // another X.
    UnbindSpotClicked();
    PlaceUserMark(spot);
    PlayUserTurnDone();
}

void TicTacToeLoadingGame::PlaceUserMark(TicTacToeSpotUI* spot) {
    if (TicTacToeUI* panel = _ticTacToeUI.Get()) panel->PlaceXMark(spot);
}

void TicTacToeLoadingGame::PlayUserTurnDone() {
    TicTacToeUI* panel = _ticTacToeUI.Get();
    if (panel && panel->GetSolutionState() == TicTacToeMark::X)
        WonGame();
    else
        Schedule(kTurnDelay, &TicTacToeLoadingGame::PlayOpponentTurn);
}

void TicTacToeLoadingGame::WonGame() {
    if (TicTacToeUI* panel = _ticTacToeUI.Get()) panel->ShowWinX();
    PlayAgain();
}

void TicTacToeLoadingGame::LostGame() {
    if (TicTacToeUI* panel = _ticTacToeUI.Get()) panel->ShowWinO();
    PlayAgain();
}

void TicTacToeLoadingGame::DrawGame() {
    if (TicTacToeUI* panel = _ticTacToeUI.Get()) panel->ShowDraw();
    PlayAgain();
}

void TicTacToeLoadingGame::EndGame() { PlayAgain(); }

// The result stays visible for this delay, then StartGame clears the board. Rounds repeat this way
// until StopGame cancels the pending step.
void TicTacToeLoadingGame::PlayAgain() { Schedule(kPlayAgainDelay, &TicTacToeLoadingGame::StartGame); }

bool TicTacToeLoadingGame::IsNewAvatarUser() const {
    return UserAvatarCheck::IsNewAvatarUser();
}

}  // namespace selector
