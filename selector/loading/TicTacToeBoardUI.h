#pragma once
#include <memory>
#include <vector>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "selector/loading/TicTacToeGameMessageUI.h"
#include "selector/loading/TicTacToeSolution.h"
#include "selector/loading/TicTacToeSpotUI.h"

namespace engine {
class Sprite;
}

namespace selector {

// The board: its spots, its winning lines and the end-of-game message, all configured on the
// panel's objects (the board creates none of them), and the looks of the two marks.
class TicTacToeBoardUI : public core::BaseUI {
public:
    using State = TicTacToeMark;

    TicTacToeBoardUI();
    TicTacToeBoardUI(const TicTacToeBoardUI& other);
    ~TicTacToeBoardUI() override;

    // Raised with a spot whose button was clicked.
    engine::Delegate<void(TicTacToeSpotUI*)> OnSpotClicked;

    // Configuration.
    void SetMessageUi(TicTacToeGameMessageUI* messageUi);
    void SetSpots(const std::vector<TicTacToeSpotUI*>& spots);
    void SetSolutions(const std::vector<TicTacToeSolution*>& solutions);
    void SetMarks(std::shared_ptr<engine::Sprite> spriteX, std::shared_ptr<engine::Sprite> spriteO,
                  const engine::Color& colorX, const engine::Color& colorO);
    const std::vector<engine::Ref<TicTacToeSpotUI>>& Spots() const { return _spots; }
    const std::vector<engine::Ref<TicTacToeSolution>>& Solutions() const { return _solutions; }
    TicTacToeGameMessageUI* GetMessageUi() const { return _messageUi.Get(); }

    void Setup() override;
    void Cleanup() override;

    // Every spot empty, every line and the message hidden.
    void Reset();
    void ResetMessageUi();
    // An open spot chosen uniformly at random; null when none is open.
    TicTacToeSpotUI* GetRandomOpenSpot() const;
    void PlaceXMark(TicTacToeSpotUI* spot);
    void PlaceOMark(TicTacToeSpotUI* spot);
    // The mark of the first complete line in configured order (only that line is drawn), or NONE.
    State GetSolutionState();
    void ShowWinX();
    void ShowWinO();
    void ShowDraw();
    void DoSpotClicked(TicTacToeSpotUI* spot);

protected:
    virtual void CleanupMessageUi();
    virtual void SetupMessageUi();
    virtual void CleanupSpots();
    virtual void SetupSpots();
    virtual void CleanupSolutions();
    virtual void SetupSolutions();

private:
    engine::Ref<TicTacToeGameMessageUI> _messageUi;
    std::vector<engine::Ref<TicTacToeSpotUI>> _spots;
    std::vector<engine::Ref<TicTacToeSolution>> _solutions;
    std::shared_ptr<engine::Sprite> _spriteX;
    std::shared_ptr<engine::Sprite> _spriteO;
    engine::Color _colorX = engine::Color::White();
    engine::Color _colorO = engine::Color::White();
};

}  // namespace selector
