/*
 * Shows and hides the end-of-game message by switching scene objects: the component's own object
 * for the message as a whole, and one object for each mark image. A result sets the text,
 * activates the message and then switches on the images that belong to it. The show methods never
 * switch an image off, so HideMessage, which Setup and Reset also reach, has to run between two
 * results.
 */
#include "selector/loading/TicTacToeGameMessageUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"

namespace selector {

namespace {
// A control that is not set, or has no scene object, is skipped, so the remaining controls still
// work.
void SetObjectActive(engine::Component* c, bool active) {
    if (c && c->GetSceneObject()) c->GetSceneObject()->SetActive(active);
}
}  // namespace

TicTacToeGameMessageUI::TicTacToeGameMessageUI() = default;
TicTacToeGameMessageUI::TicTacToeGameMessageUI(const TicTacToeGameMessageUI& other) = default;
TicTacToeGameMessageUI::~TicTacToeGameMessageUI() = default;

void TicTacToeGameMessageUI::SetControls(engine::Image* imageX, engine::Image* imageO, engine::Text* textMessage) {
    _imageX = imageX;
    _imageO = imageO;
    _textMessage = textMessage;
}

void TicTacToeGameMessageUI::Setup() {
    BaseUI::Setup();
    HideMessage();
}

void TicTacToeGameMessageUI::HideMessage() {
    HideImageX();
    HideImageO();
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(false);
}

void TicTacToeGameMessageUI::ShowMessage() {
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(true);
}

void TicTacToeGameMessageUI::ShowMessageWin(State state) {
    SetMessage(host::LocTranslations::GetTranslation("LOADINGGAME_WINNER", "winner!"));
    ShowMessage();
    // The other image is left as it is: a win for X straight after a draw, without HideMessage
    // between, would still show both marks. NONE shows the text alone.
    if (state == State::X) ShowImageX();
    if (state == State::O) ShowImageO();
}

void TicTacToeGameMessageUI::ShowMessageWinX() { ShowMessageWin(State::X); }
void TicTacToeGameMessageUI::ShowMessageWinO() { ShowMessageWin(State::O); }

void TicTacToeGameMessageUI::ShowMessageDraw() {
    SetMessage(host::LocTranslations::GetTranslation("LOADINGGAME_DRAW", "draw!"));
    ShowMessage();
    ShowImageX();
    ShowImageO();
}

void TicTacToeGameMessageUI::SetMessage(const std::string& text) {
    if (engine::Text* t = _textMessage.Get()) t->SetText(text);
}

void TicTacToeGameMessageUI::SetXColor(const engine::Color& color) {
    if (engine::Image* image = _imageX.Get()) image->SetColor(color);
}

void TicTacToeGameMessageUI::SetOColor(const engine::Color& color) {
    if (engine::Image* image = _imageO.Get()) image->SetColor(color);
}

void TicTacToeGameMessageUI::ShowImageX() { SetObjectActive(_imageX.Get(), true); }
void TicTacToeGameMessageUI::ShowImageO() { SetObjectActive(_imageO.Get(), true); }
void TicTacToeGameMessageUI::HideImageX() { SetObjectActive(_imageX.Get(), false); }
void TicTacToeGameMessageUI::HideImageO() { SetObjectActive(_imageO.Get(), false); }

bool TicTacToeGameMessageUI::IsMessageShown() const {
    const engine::SceneObject* o = GetSceneObject();
    // Looks only at the object that ShowMessage and HideMessage switch, not at the text or the
    // images.
    return o && o->ActiveSelf();
}

std::string TicTacToeGameMessageUI::Message() const {
    const engine::Text* t = _textMessage.Get();
    return t ? t->GetText() : std::string();
}

}  // namespace selector
