#include <gtest/gtest.h>

#include <vector>

#include "core/ui/tests/UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "selector/loading/TicTacToeLoadingGame.h"
#include "selector/loading/TicTacToeUI.h"

using engine::SceneObject;
using selector::TicTacToeMark;

namespace {

struct TicTacToe : ::testing::Test {
    engine::Engine e{coreuitest::Options()};
    coreuitest::AppWithPlatform app;
    selector::TicTacToeUI* panel = nullptr;
    selector::TicTacToeLoadingGame* game = nullptr;

    TicTacToe() {
        SceneObject* canvas = SceneObject::CreateWith<engine::RectTransform>("Canvas");
        panel = selector::TicTacToeUI::Create(canvas->GetTransform());
        game = SceneObject::Create("LoadingGame")->AddComponent<selector::TicTacToeLoadingGame>();
        game->SetLoadingGameUI(panel);
        game->Setup();
    }

    const std::vector<engine::Ref<selector::TicTacToeSpotUI>>& Spots() const { return panel->GetBoard()->Spots(); }
    int Count(TicTacToeMark mark) const {
        int n = 0;
        for (const auto& s : Spots()) n += s->GetState() == mark ? 1 : 0;
        return n;
    }
    void Click(int index) { Spots()[static_cast<size_t>(index)]->GetButton()->onClick(); }
    int FirstOpen() const {
        for (size_t i = 0; i < Spots().size(); ++i)
            if (Spots()[i]->GetState() == TicTacToeMark::NONE) return static_cast<int>(i);
        return -1;
    }
    int FirstTaken() const {
        for (size_t i = 0; i < Spots().size(); ++i)
            if (Spots()[i]->GetState() != TicTacToeMark::NONE) return static_cast<int>(i);
        return -1;
    }
    bool MessageShown() const { return panel->GetBoard()->GetMessageUi()->IsMessageShown(); }
    // Started and faded in; the first game begins.
    void Present() {
        game->StartedLoading();
        e.StepSeconds(0.35);
        ASSERT_TRUE(panel->IsVisible());
    }
};

}  // namespace

// The computer opens 0.5 s after the fade-in and answers 0.5 s after each move; clicks out of
// turn or on a taken spot change nothing.
TEST_F(TicTacToe, TurnsAlternateOnTheSchedule) {
    Present();
    EXPECT_EQ(Count(TicTacToeMark::O), 0);
    Click(0);  // the computer's turn
    EXPECT_EQ(Count(TicTacToeMark::X), 0);
    e.StepSeconds(0.55);
    ASSERT_EQ(Count(TicTacToeMark::O), 1);
    Click(FirstTaken());
    EXPECT_EQ(Count(TicTacToeMark::X), 0);
    Click(FirstOpen());
    Click(FirstOpen());  // one move per turn
    EXPECT_EQ(Count(TicTacToeMark::X), 1);
    e.StepSeconds(0.55);
    EXPECT_EQ(Count(TicTacToeMark::O), 2);
}

// Starting again replaces the scheduled step: one computer move, not two.
TEST_F(TicTacToe, StartingAgainStopsTheRunningGame) {
    Present();
    game->StartGame();
    game->StartGame();
    e.StepSeconds(1.2);
    EXPECT_EQ(Count(TicTacToeMark::O), 1);
    EXPECT_FALSE(game->HasScheduledStep());  // the player's turn
}

// Games follow each other: a finished board stays 2 s with its message, then a new game opens.
TEST_F(TicTacToe, AFinishedGameIsFollowedByANewOne) {
    Present();
    e.StepSeconds(0.55);
    for (int turn = 0; turn < 5 && !MessageShown(); ++turn) {
        Click(FirstOpen());
        e.StepSeconds(0.55);
    }
    ASSERT_TRUE(MessageShown());
    const int marks = Count(TicTacToeMark::X) + Count(TicTacToeMark::O);
    EXPECT_GE(Count(TicTacToeMark::O), Count(TicTacToeMark::X));  // the computer opened
    e.StepSeconds(1.4);
    EXPECT_EQ(Count(TicTacToeMark::X) + Count(TicTacToeMark::O), marks);
    e.StepSeconds(0.7);
    EXPECT_FALSE(MessageShown());
    EXPECT_EQ(Count(TicTacToeMark::X), 0);
    e.StepSeconds(0.55);
    EXPECT_EQ(Count(TicTacToeMark::O), 1);
}

// A failure stops the game where it stands; the board takes no more clicks.
TEST_F(TicTacToe, AFailureStopsTheGame) {
    Present();
    e.StepSeconds(0.55);
    game->ErrorLoading();
    EXPECT_FALSE(game->HasScheduledStep());
    Click(FirstOpen());
    e.StepSeconds(3);
    EXPECT_EQ(Count(TicTacToeMark::X), 0);
    EXPECT_EQ(Count(TicTacToeMark::O), 1);
}

// With two lines complete, only the first in the configured order is drawn.
TEST_F(TicTacToe, OnlyTheFirstCompleteLineIsDrawn) {
    selector::TicTacToeBoardUI* board = panel->GetBoard();
    for (int i : {0, 1, 2, 3, 6}) board->PlaceXMark(Spots()[static_cast<size_t>(i)].Get());
    EXPECT_EQ(board->GetSolutionState(), TicTacToeMark::X);
    const auto& lines = board->Solutions();
    int shown = 0;
    for (const auto& line : lines) shown += line->IsLineShown() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(lines[0]->IsLineShown());  // the top row, before the left column
}
