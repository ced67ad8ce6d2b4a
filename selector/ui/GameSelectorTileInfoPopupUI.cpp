/*
 * Shows a full-screen message that closes on a tap or on the back button. The root itself carries
 * the button, so one binding covers the whole screen. Setup binds the tap and hides the pop-up,
 * Cleanup unbinds it, and showing it is left to the owner.
 */
#include "selector/ui/GameSelectorTileInfoPopupUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace selector {

namespace {

void BuildPopup(engine::SceneObject& root) {
    using core::PanelLayout;
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::RectOf(&root)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.AddComponent<engine::CanvasGroup>();
    PanelLayout::AddImage(&root, {0.02f, 0.03f, 0.06f, 0.85f});
    // The whole pop-up is the tap area that closes it.
    auto* close = root.AddComponent<engine::Button>();
    engine::SceneObject* box = PanelLayout::Box(root.GetTransform(), "Message", {0, 0}, {680, 500});
    PanelLayout::AddImage(box, {0.1f, 0.12f, 0.2f, 1}, false);
    PanelLayout::Label(box->GetTransform(), "Title", "CORE_GAMESELECTOR_TILEINFO_TITLE", "coming soon", 48, {0, 140},
                       {620, 100});
    PanelLayout::Label(box->GetTransform(), "Text", "CORE_GAMESELECTOR_TILEINFO_MESSAGE",
                       "this game is not playable yet. stay tuned!", 36, {0, -40}, {620, 240});
    root.AddComponent<GameSelectorTileInfoPopupUI>()->closeButton = close;
    // Built inactive, so the message does not appear before someone shows it.
    root.SetActive(false);
}

}  // namespace

void GameSelectorTileInfoPopupUI::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildPopup);
}

GameSelectorTileInfoPopupUI::GameSelectorTileInfoPopupUI(const GameSelectorTileInfoPopupUI& other) = default;

// Ends hidden whatever the state before, so an owner that wants the pop-up visible must show it
// after Setup, not before.
void GameSelectorTileInfoPopupUI::Setup() {
    core::BaseUI::Setup();
    if (engine::Button* b = closeButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &GameSelectorTileInfoPopupUI::DoCloseSelected));
    Hide();
}

// Removes the tap binding but does not hide a pop-up that is still open.
void GameSelectorTileInfoPopupUI::Cleanup() {
    core::BaseUI::Cleanup();
    if (engine::Button* b = closeButton.Get())
        b->onClick -= engine::Bind(this, &GameSelectorTileInfoPopupUI::DoCloseSelected);
}

// The base handler is not called: back just closes the message, the same as a tap.
void GameSelectorTileInfoPopupUI::DoClickHardwareBackButton() { Hide(); }

void GameSelectorTileInfoPopupUI::DoCloseSelected() { Hide(); }

}  // namespace selector
