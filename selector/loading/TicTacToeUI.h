#pragma once
#include "core/ui/scenes/LoadingGameUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "selector/loading/TicTacToeBoardUI.h"

namespace engine {
class Transform;
}

namespace selector {

// The loading screen's panel that carries the tic-tac-toe board; it forwards to the board.
class TicTacToeUI : public LoadingGameUI {
public:
    using State = TicTacToeMark;

    TicTacToeUI();
    TicTacToeUI(const TicTacToeUI& other);
    ~TicTacToeUI() override;

    // Raised with a spot whose button was clicked.
    engine::Delegate<void(TicTacToeSpotUI*)> OnSpotClicked;

    // Builds the panel under `parent`: slider, text and button, and the classic 3 × 3 board with
    // its 8 lines (rows, columns, then the two diagonals), spots in reading order.
    static TicTacToeUI* Create(engine::Transform* parent);

    void SetBoard(TicTacToeBoardUI* board);
    TicTacToeBoardUI* GetBoard() const { return _board.Get(); }

    void Setup() override;
    void Cleanup() override;

    void Reset();
    void ShowWinX();
    void ShowWinO();
    void ShowDraw();
    TicTacToeSpotUI* GetRandomOpenSpot() const;
    State GetSolutionState();
    void PlaceXMark(TicTacToeSpotUI* spot);
    void PlaceOMark(TicTacToeSpotUI* spot);

protected:
    virtual void CleanupBoard();
    virtual void SetupBoard();

private:
    void DoSpotClicked(TicTacToeSpotUI* spot);

    engine::Ref<TicTacToeBoardUI> _board;
};

}  // namespace selector
