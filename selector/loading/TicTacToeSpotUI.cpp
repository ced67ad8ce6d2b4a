/*
 * Turns a click on the button into OnClick with the spot itself as the argument, and draws the
 * mark it is given. It does not check whether the spot is taken: a click on a marked spot is
 * reported like the first.
 */
#include "selector/loading/TicTacToeSpotUI.h"

#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace selector {

TicTacToeSpotUI::TicTacToeSpotUI() = default;
TicTacToeSpotUI::TicTacToeSpotUI(const TicTacToeSpotUI& other) = default;
TicTacToeSpotUI::~TicTacToeSpotUI() = default;

void TicTacToeSpotUI::SetControls(engine::Button* button, engine::Image* image) {
    _button = button;
    _image = image;
}

void TicTacToeSpotUI::Setup() {
    BaseUI::Setup();
    if (engine::Button* b = _button.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &TicTacToeSpotUI::DoClickButton));
}

void TicTacToeSpotUI::Cleanup() {
    BaseUI::Cleanup();
    if (engine::Button* b = _button.Get()) b->onClick.Clear();
}

void TicTacToeSpotUI::DoClickButton() {
    if (OnClick) OnClick(this);
}

void TicTacToeSpotUI::Reset() {
    _state = State::NONE;
    if (engine::Image* image = _image.Get()) {
        if (engine::SceneObject* o = image->GetSceneObject()) o->SetActive(false);
        image->SetSprite(nullptr);
    }
}

// The mark is stored before the image is looked up, so a spot without an image still counts for
// the solutions. Showing a state over an earlier one replaces it.
void TicTacToeSpotUI::ShowState(State state, std::shared_ptr<engine::Sprite> sprite, const engine::Color& color) {
    _state = state;
    engine::Image* image = _image.Get();
    if (!image) return;
    if (engine::SceneObject* o = image->GetSceneObject()) o->SetActive(true);
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
}

}  // namespace selector
