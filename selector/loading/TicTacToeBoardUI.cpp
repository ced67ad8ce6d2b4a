/*
 * Passes clicks on the spots to one board-level delegate, paints marks, and finds a finished line
 * by asking the configured solutions in turn. The configuration setters belong before Setup, which
 * wires the spots, prepares the lines and the message, and then resets them all. From then on a
 * caller places marks, asks for the solution state and shows the matching message; the board
 * itself keeps no turn or score.
 */
#include "selector/loading/TicTacToeBoardUI.h"

#include "engine/core/Engine.h"
#include "engine/services/Random.h"

namespace selector {

TicTacToeBoardUI::TicTacToeBoardUI() = default;
TicTacToeBoardUI::TicTacToeBoardUI(const TicTacToeBoardUI& other) = default;
TicTacToeBoardUI::~TicTacToeBoardUI() = default;

void TicTacToeBoardUI::SetMessageUi(TicTacToeGameMessageUI* messageUi) { _messageUi = messageUi; }

void TicTacToeBoardUI::SetSpots(const std::vector<TicTacToeSpotUI*>& spots) {
    _spots.assign(spots.begin(), spots.end());
}

void TicTacToeBoardUI::SetSolutions(const std::vector<TicTacToeSolution*>& solutions) {
    _solutions.assign(solutions.begin(), solutions.end());
}

void TicTacToeBoardUI::SetMarks(std::shared_ptr<engine::Sprite> spriteX, std::shared_ptr<engine::Sprite> spriteO,
                                const engine::Color& colorX, const engine::Color& colorO) {
    _spriteX = std::move(spriteX);
    _spriteO = std::move(spriteO);
    _colorX = colorX;
    _colorO = colorO;
}

void TicTacToeBoardUI::Setup() {
    BaseUI::Setup();
    SetupSpots();
    SetupSolutions();
    SetupMessageUi();
    // Comes last, once the parts have had their own Setup, so that a round starts from an empty
    // board.
    Reset();
}

void TicTacToeBoardUI::Cleanup() {
    BaseUI::Cleanup();
    CleanupSpots();
    CleanupSolutions();
    CleanupMessageUi();
}

void TicTacToeBoardUI::SetupSpots() {
    for (engine::Ref<TicTacToeSpotUI>& ref : _spots) {
        TicTacToeSpotUI* spot = ref.Get();
        if (!spot) continue;
        spot->Setup();
        spot->OnClick = engine::Bind(this, &TicTacToeBoardUI::DoSpotClicked);
    }
}

void TicTacToeBoardUI::CleanupSpots() {
    for (engine::Ref<TicTacToeSpotUI>& ref : _spots)
        if (TicTacToeSpotUI* spot = ref.Get()) spot->OnClick.Clear();
}

void TicTacToeBoardUI::SetupSolutions() {
    for (engine::Ref<TicTacToeSolution>& ref : _solutions)
        if (TicTacToeSolution* line = ref.Get()) line->Setup();
}

void TicTacToeBoardUI::CleanupSolutions() {}

void TicTacToeBoardUI::SetupMessageUi() {
    TicTacToeGameMessageUI* message = _messageUi.Get();
    if (!message) return;
    message->Setup();
    // The message gets its colours only here. A later SetMarks changes new marks and lines, but
    // not the message images.
    message->SetXColor(_colorX);
    message->SetOColor(_colorO);
}

// Only the message reference is dropped. The lists of spots and lines stay, so a later Setup finds
// them again but needs SetMessageUi first to have a message.
void TicTacToeBoardUI::CleanupMessageUi() { _messageUi = nullptr; }

void TicTacToeBoardUI::Reset() {
    for (engine::Ref<TicTacToeSpotUI>& ref : _spots)
        if (TicTacToeSpotUI* spot = ref.Get()) spot->Reset();
    for (engine::Ref<TicTacToeSolution>& ref : _solutions)
        if (TicTacToeSolution* line = ref.Get()) line->Reset();
    ResetMessageUi();
}

void TicTacToeBoardUI::ResetMessageUi() {
    if (TicTacToeGameMessageUI* message = _messageUi.Get()) message->Reset();
}

TicTacToeSpotUI* TicTacToeBoardUI::GetRandomOpenSpot() const {
    std::vector<TicTacToeSpotUI*> open;
    for (const engine::Ref<TicTacToeSpotUI>& ref : _spots) {
        TicTacToeSpotUI* spot = ref.Get();
        if (spot && spot->GetState() == State::NONE) open.push_back(spot);
    }
    if (open.empty()) return nullptr;
    // The upper bound has to be exclusive: with 3 open spots the index is 0, 1 or 2. The empty
    // check above is needed because there would be no valid index to pick.
    const int index = engine::Engine::Current().GetRandom().Range(0, static_cast<int>(open.size()));
    return open[static_cast<size_t>(index)];
}

void TicTacToeBoardUI::PlaceXMark(TicTacToeSpotUI* spot) {
    if (spot) spot->ShowState(State::X, _spriteX, _colorX);
}

void TicTacToeBoardUI::PlaceOMark(TicTacToeSpotUI* spot) {
    if (spot) spot->ShowState(State::O, _spriteO, _colorO);
}

TicTacToeBoardUI::State TicTacToeBoardUI::GetSolutionState() {
    for (engine::Ref<TicTacToeSolution>& ref : _solutions) {
        TicTacToeSolution* line = ref.Get();
        if (!line) continue;
        const State state = line->GetState();
        if (state == State::NONE) continue;
        // Asking has a side effect: the line is drawn in the winner's colour. NONE was skipped
        // above, so whatever is not O here is X.
        line->ShowLine(state == State::O ? _colorO : _colorX);
        return state;
    }
    return State::NONE;
}

void TicTacToeBoardUI::ShowWinX() {
    if (TicTacToeGameMessageUI* message = _messageUi.Get()) message->ShowMessageWinX();
}

void TicTacToeBoardUI::ShowWinO() {
    if (TicTacToeGameMessageUI* message = _messageUi.Get()) message->ShowMessageWinO();
}

void TicTacToeBoardUI::ShowDraw() {
    if (TicTacToeGameMessageUI* message = _messageUi.Get()) message->ShowMessageDraw();
}

void TicTacToeBoardUI::DoSpotClicked(TicTacToeSpotUI* spot) {
    // A click with nobody listening is dropped. Spots that already carry a mark are passed on too,
    // so the listener has to check the state.
    if (OnSpotClicked) OnSpotClicked(spot);
}

}  // namespace selector
