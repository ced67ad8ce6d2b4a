/*
 * Builds the tic-tac-toe panel in code and passes calls and clicks between the game and the board.
 * A click that the board reports is raised again as this panel's own OnSpotClicked, while marks,
 * wins and resets go the other way. Create assembles the parts and hands them to each other;
 * clicks are forwarded only after Setup. The board may be absent: calls then do nothing, and
 * queries give nullptr or NONE.
 */
#include "selector/loading/TicTacToeUI.h"

#include <string>
#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace selector {

TicTacToeUI::TicTacToeUI() = default;
TicTacToeUI::TicTacToeUI(const TicTacToeUI& other) = default;
TicTacToeUI::~TicTacToeUI() = default;

TicTacToeUI* TicTacToeUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    engine::SceneObject* root = PanelLayout::Panel(parent, "TicTacToeUI", {0.1f, 0.1f, 0.16f, 1});
    auto* panel = root->AddComponent<TicTacToeUI>();
    BuildControls(panel, root->GetTransform());

    const engine::Color colorX{0.95f, 0.35f, 0.6f, 1};
    const engine::Color colorO{0.35f, 0.75f, 0.95f, 1};
    const float cell = 220;
    engine::SceneObject* boardObject = PanelLayout::Box(root->GetTransform(), "Board", {0, 100}, {3 * cell, 3 * cell});
    auto* board = boardObject->AddComponent<TicTacToeBoardUI>();
    engine::Transform* boardT = boardObject->GetTransform();

    // Filled in reading order, so a spot's index is row * 3 + column: row 2, column 0 is spot 6.
    // The table of lines below relies on this order.
    std::vector<TicTacToeSpotUI*> spots;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Positions count from the centre of the board, with y upwards. Row 0, column 2 gives
            // (1 * 220, 1 * 220) = (220, 220), the top right corner. Each box is 10 smaller than
            // its cell, which leaves a gap of 10 between neighbours.
            const engine::Vector2 at{(static_cast<float>(column) - 1) * cell, (1 - static_cast<float>(row)) * cell};
            engine::SceneObject* spotObject =
                PanelLayout::Box(boardT, "Spot" + std::to_string(row * 3 + column), at, {cell - 10, cell - 10});
            PanelLayout::AddImage(spotObject, {1, 1, 1, 0.12f});
            auto* button = spotObject->AddComponent<engine::Button>();
            engine::Image* mark = PanelLayout::AddImage(
                PanelLayout::FullScreen(spotObject->GetTransform(), "Mark"), engine::Color::White(), false);
            auto* spot = spotObject->AddComponent<TicTacToeSpotUI>();
            spot->SetControls(button, mark);
            spots.push_back(spot);
        }
    }

    // Each entry holds three indices into spots. The last one, {2, 4, 6}, runs from the top right
    // over the centre to the bottom left.
    const int lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    std::vector<TicTacToeSolution*> solutions;
    for (int i = 0; i < 8; ++i) {
        engine::SceneObject* lineObject = PanelLayout::FullScreen(boardT, "Solution" + std::to_string(i));
        engine::Image* image = PanelLayout::AddImage(
            PanelLayout::FullScreen(lineObject->GetTransform(), "Line"), engine::Color::White(), false);
        auto* solution = lineObject->AddComponent<TicTacToeSolution>();
        solution->SetImageLine(image);
        for (int s : lines[i]) solution->Spots.emplace_back(spots[static_cast<size_t>(s)]);
        solutions.push_back(solution);
    }

    engine::SceneObject* messageObject = PanelLayout::Box(root->GetTransform(), "GameMessage", {0, 100}, {600, 300});
    PanelLayout::AddImage(messageObject, {0, 0, 0, 0.7f}, false);
    engine::Image* imageX = PanelLayout::AddImage(
        PanelLayout::Box(messageObject->GetTransform(), "ImageX", {-120, 40}, {120, 120}), colorX, false);
    engine::Image* imageO = PanelLayout::AddImage(
        PanelLayout::Box(messageObject->GetTransform(), "ImageO", {120, 40}, {120, 120}), colorO, false);
    engine::Text* text = PanelLayout::Label(messageObject->GetTransform(), "Message", "", "", 48, {0, -90}, {560, 80});
    auto* message = messageObject->AddComponent<TicTacToeGameMessageUI>();
    message->SetControls(imageX, imageO, text);

    board->SetSpots(spots);
    board->SetSolutions(solutions);
    board->SetMessageUi(message);
    // No sprites are given for the two marks, so their colours tell them apart. The X and O images
    // of the message are tinted with the same colours.
    board->SetMarks(nullptr, nullptr, colorX, colorO);
    panel->SetBoard(board);
    return panel;
}

void TicTacToeUI::SetBoard(TicTacToeBoardUI* board) { _board = board; }

void TicTacToeUI::Setup() {
    LoadingGameUI::Setup();
    SetupBoard();
}

void TicTacToeUI::Cleanup() {
    LoadingGameUI::Cleanup();
    CleanupBoard();
}

void TicTacToeUI::SetupBoard() {
    TicTacToeBoardUI* board = _board.Get();
    if (!board) return;
    board->Setup();
    // AddOnce keeps a repeated Setup from forwarding one click twice.
    engine::AddOnce(board->OnSpotClicked, engine::Bind(this, &TicTacToeUI::DoSpotClicked));
}

// Unsubscribes before the reference is dropped, since the board cannot be reached from here
// afterwards. From then on the panel has no board until SetBoard gives it one, and Setup passes
// over the board.
void TicTacToeUI::CleanupBoard() {
    if (TicTacToeBoardUI* board = _board.Get()) board->OnSpotClicked -= engine::Bind(this, &TicTacToeUI::DoSpotClicked);
    _board = nullptr;
}

void TicTacToeUI::DoSpotClicked(TicTacToeSpotUI* spot) {
    if (OnSpotClicked) OnSpotClicked(spot);
}

void TicTacToeUI::Reset() {
    if (TicTacToeBoardUI* board = _board.Get()) board->Reset();
}
void TicTacToeUI::ShowWinX() {
    if (TicTacToeBoardUI* board = _board.Get()) board->ShowWinX();
}
void TicTacToeUI::ShowWinO() {
    if (TicTacToeBoardUI* board = _board.Get()) board->ShowWinO();
}
void TicTacToeUI::ShowDraw() {
    if (TicTacToeBoardUI* board = _board.Get()) board->ShowDraw();
}
TicTacToeSpotUI* TicTacToeUI::GetRandomOpenSpot() const {
    TicTacToeBoardUI* board = _board.Get();
    return board ? board->GetRandomOpenSpot() : nullptr;
}
// NONE is also the answer when there is no board, so it does not prove that a board was looked at.
TicTacToeUI::State TicTacToeUI::GetSolutionState() {
    TicTacToeBoardUI* board = _board.Get();
    return board ? board->GetSolutionState() : State::NONE;
}
void TicTacToeUI::PlaceXMark(TicTacToeSpotUI* spot) {
    if (TicTacToeBoardUI* board = _board.Get()) board->PlaceXMark(spot);
}
void TicTacToeUI::PlaceOMark(TicTacToeSpotUI* spot) {
    if (TicTacToeBoardUI* board = _board.Get()) board->PlaceOMark(spot);
}

}  // namespace selector
