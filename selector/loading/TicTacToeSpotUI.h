#pragma once
#include <memory>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace selector {

// The marks of the tic-tac-toe board.
enum class TicTacToeMark { NONE = 0, X = 1, O = 2 };

// One spot of the board: a button, and the image of the mark placed on it.
class TicTacToeSpotUI : public core::BaseUI {
public:
    using State = TicTacToeMark;

    TicTacToeSpotUI();
    TicTacToeSpotUI(const TicTacToeSpotUI& other);
    ~TicTacToeSpotUI() override;

    // Raised with the spot when its button is clicked.
    engine::Delegate<void(TicTacToeSpotUI*)> OnClick;

    void SetControls(engine::Button* button, engine::Image* image);
    engine::Button* GetButton() const { return _button.Get(); }

    void Setup() override;
    void Cleanup() override;

    // No mark: state NONE, the image off and without sprite.
    void Reset();
    void ShowState(State state, std::shared_ptr<engine::Sprite> sprite, const engine::Color& color);
    State GetState() const { return _state; }

private:
    void DoClickButton();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;
    State _state = State::NONE;
};

}  // namespace selector
