/*
 * Works out whether one line of the board is won, and shows or hides the image drawn over it. The
 * state is read from the spots at each call, so nothing here has to be updated when a mark is
 * placed.
 */
#include "selector/loading/TicTacToeSolution.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace selector {

TicTacToeSolution::TicTacToeSolution() = default;
TicTacToeSolution::TicTacToeSolution(const TicTacToeSolution& other) = default;
TicTacToeSolution::~TicTacToeSolution() = default;

void TicTacToeSolution::SetImageLine(engine::Image* imageLine) { _imageLine = imageLine; }

void TicTacToeSolution::Setup() {
    BaseUI::Setup();
    HideLine();
}

void TicTacToeSolution::Reset() { HideLine(); }

// The first spot sets the mark that the rest must match: X, X, X gives X, while X, X, O gives
// NONE. Three open spots agree as well, but on NONE, so an untouched line does not count as won.
TicTacToeSolution::State TicTacToeSolution::GetState() const {
    if (Spots.empty()) return State::NONE;
    const TicTacToeSpotUI* first = Spots.front().Get();
    if (!first) return State::NONE;
    const State state = first->GetState();
    for (const engine::Ref<TicTacToeSpotUI>& spot : Spots) {
        if (!spot || spot->GetState() != state) return State::NONE;
    }
    return state;
}

void TicTacToeSolution::ShowLine(const engine::Color& color) {
    engine::Image* line = _imageLine.Get();
    if (!line) return;
    line->SetColor(color);
    if (engine::SceneObject* o = line->GetSceneObject()) o->SetActive(true);
}

bool TicTacToeSolution::IsLineShown() const {
    const engine::Image* line = _imageLine.Get();
    return line && line->GetSceneObject() && line->GetSceneObject()->ActiveSelf();
}

void TicTacToeSolution::HideLine() {
    engine::Image* line = _imageLine.Get();
    if (line && line->GetSceneObject()) line->GetSceneObject()->SetActive(false);
}

}  // namespace selector
