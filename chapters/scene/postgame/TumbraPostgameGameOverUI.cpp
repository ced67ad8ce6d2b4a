/*
 * Offers a replay or the way home after a lost chapter. The replay button raises the flow's action
 * callback and the home button its advance callback; ActivateScreen decides from the record
 * whether a replay is on offer.
 */
#include "chapters/scene/postgame/TumbraPostgameGameOverUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace chapters {

TumbraPostgameGameOverUI* TumbraPostgameGameOverUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    auto* screen = NewScreen<TumbraPostgameGameOverUI>(parent, "TumbraPostgameGameOverUI");
    engine::Transform* t = screen->GetTransform();
    // A scene label: the screen sets no texts itself; the label reads its key in the current language.
    PanelLayout::Label(t, "Title", "TUMBRA_POSTGAME_GAMEOVERTITLE", "game over!", 56, {0, 560}, {700, 100});
    screen->_buttonPlayAgain = PanelLayout::AddButton(t, "PlayAgain", "", "play again", {0, -390}, {420, 100});
    screen->_buttonBackToHome = PanelLayout::AddButton(t, "BackToHome", "", "back to home", {0, -530}, {420, 100});
    return screen;
}

void TumbraPostgameGameOverUI::Setup() {
    TumbraOutroScreenUI::Setup();
    BindAction(_buttonPlayAgain, true);
    BindAdvance(_buttonBackToHome, true);
}

void TumbraPostgameGameOverUI::Cleanup() {
    TumbraOutroScreenUI::Cleanup();
    BindAction(_buttonPlayAgain, false);
    BindAdvance(_buttonBackToHome, false);
}

void TumbraPostgameGameOverUI::ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool, bool) {
    auto* over = dynamic_cast<TumbraOutroUIDataGameOver*>(data.get());
    // A null record or one of another kind fails the cast, and the screen stays hidden.
    if (!over) return;
    // Set in both directions, because the same screen object is used again: a preview hides the
    // button and a later normal game must bring it back.
    SetButtonActive(_buttonPlayAgain, !over->IsPreviewMode);
    ShowTween();
}

}  // namespace chapters
