#pragma once
#include <vector>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "selector/loading/TicTacToeSpotUI.h"

namespace engine {
class Image;
}

namespace selector {

// One winning line of the board: the spots that make it and the line drawn over a win.
class TicTacToeSolution : public core::BaseUI {
public:
    using State = TicTacToeMark;

    TicTacToeSolution();
    TicTacToeSolution(const TicTacToeSolution& other);
    ~TicTacToeSolution() override;

    std::vector<engine::Ref<TicTacToeSpotUI>> Spots;

    void SetImageLine(engine::Image* imageLine);

    // Hides the line.
    void Setup() override;
    void Reset();
    // The one mark that all spots share; NONE when they differ, are empty or missing.
    State GetState() const;
    void ShowLine(const engine::Color& color);
    bool IsLineShown() const;

private:
    void HideLine();

    engine::Ref<engine::Image> _imageLine;
};

}  // namespace selector
