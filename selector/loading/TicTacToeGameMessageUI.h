#pragma once
#include <string>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "selector/loading/TicTacToeSpotUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace selector {

// The message over the board at the end of a game: a text with the winner's mark, or both marks
// for a draw.
class TicTacToeGameMessageUI : public core::BaseUI {
public:
    using State = TicTacToeMark;

    TicTacToeGameMessageUI();
    TicTacToeGameMessageUI(const TicTacToeGameMessageUI& other);
    ~TicTacToeGameMessageUI() override;

    void SetControls(engine::Image* imageX, engine::Image* imageO, engine::Text* textMessage);

    // Hides the message.
    void Setup() override;

    void HideMessage();
    void ShowMessage();
    // The winner text with the mark of `state`.
    void ShowMessageWin(State state);
    void ShowMessageWinX();
    void ShowMessageWinO();
    void ShowMessageDraw();
    void SetMessage(const std::string& text);
    void SetXColor(const engine::Color& color);
    void SetOColor(const engine::Color& color);
    void ShowImageX();
    void ShowImageO();
    void HideImageX();
    void HideImageO();
    void Reset() { HideMessage(); }

    bool IsMessageShown() const;
    std::string Message() const;

private:
    engine::Ref<engine::Image> _imageX;
    engine::Ref<engine::Image> _imageO;
    engine::Ref<engine::Text> _textMessage;
};

}  // namespace selector
