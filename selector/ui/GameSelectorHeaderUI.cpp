/*
 * Stands between the settings dropdown and the selector's owner. Setup sets up the dropdown and
 * binds this header to its events and to the two header buttons; Cleanup undoes both. Taps travel
 * up as the header's own events, with their values unchanged, while states travel down through the
 * setters to the dropdown. The header stores no setting itself, and whether the dropdown is open
 * is always asked of the dropdown. If there is no dropdown, the setters do nothing and it counts
 * as closed.
 */
#include "selector/ui/GameSelectorHeaderUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "selector/ui/GameSelectorDropdownUI.h"

namespace selector {

namespace {

// Builds the bar, its two buttons and a nested dropdown. The dropdown is made from its own
// template as a child of the header, so it is created along with it.
void BuildHeader(engine::SceneObject& root) {
    using core::PanelLayout;
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    // A bar along the top of the screen.
    PanelLayout::RectOf(&root)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 180});
    root.AddComponent<engine::CanvasGroup>();
    PanelLayout::AddImage(&root, {0.05f, 0.06f, 0.1f, 1});
    auto* leaderboard = PanelLayout::AddButton(root.GetTransform(), "LeaderboardButton",
                                               "CORE_GAMESELECTOR_LEADERBOARD", "leaderboard", {-230, -20}, {220, 100});
    auto* settings = PanelLayout::AddButton(root.GetTransform(), "DropdownButton", "CORE_GAMESELECTOR_SETTINGS",
                                            "settings", {230, -20}, {220, 100});
    // The dropdown covers the screen below the header's canvas.
    if (!engine::Engine::Current().GetTemplates().Has(GameSelectorDropdownUI::TemplateName))
        GameSelectorDropdownUI::RegisterTemplate();
    // This may give null. The header is then still built, with dropdownUI left empty, which the
    // methods below allow for.
    engine::SceneObject* dropdown = engine::InstantiateTemplate(GameSelectorDropdownUI::TemplateName, root.GetTransform());

    auto* header = root.AddComponent<GameSelectorHeaderUI>();
    header->leaderboardButton = leaderboard;
    header->dropdownButton = settings;
    // The dropdown is anchored to the header's bottom edge with its pivot at the top, so it hangs
    // downwards at the header's full width. With a bar 180 high, it runs from 180 to 2580 units
    // below the top of the screen.
    if (dropdown) {
        // Stretched over the screen from the header's place.
        PanelLayout::RectOf(dropdown)->Set({0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 2400});
        header->dropdownUI = dropdown->GetComponent<GameSelectorDropdownUI>();
    }
}

}  // namespace

// Registers the dropdown first, so BuildHeader finds its template and does not register it again.
void GameSelectorHeaderUI::RegisterTemplate() {
    GameSelectorDropdownUI::RegisterTemplate();
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildHeader);
}

// Copies member by member, delegates included, unlike the tile, which leaves its listener out.
// Button and dropdown handlers are bound to one particular header, so a copy needs its own Setup
// before it reacts to taps.
GameSelectorHeaderUI::GameSelectorHeaderUI(const GameSelectorHeaderUI& other) = default;

// The dropdown is set up here as well, so the owner calls Setup on the header alone. AddOnce is
// used in place of += to keep a repeated Setup from making one tap report twice.
void GameSelectorHeaderUI::Setup() {
    core::TweenFadeUI::Setup();
    if (GameSelectorDropdownUI* dropdown = dropdownUI.Get()) {
        dropdown->Setup();
        engine::AddOnce(dropdown->OnAudioButtonPressed,
                        engine::Bind(this, &GameSelectorHeaderUI::DoDropdownAudioButtonSelected));
        engine::AddOnce(dropdown->OnARModeButtonPressed,
                        engine::Bind(this, &GameSelectorHeaderUI::DoDropdownARModeButtonSelected));
        engine::AddOnce(dropdown->OnOfflineModeButtonPressed,
                        engine::Bind(this, &GameSelectorHeaderUI::DoDropdownOfflineModeButtonSelected));
        engine::AddOnce(dropdown->OnLogOutButtonPressed,
                        engine::Bind(this, &GameSelectorHeaderUI::DoDropdownLogOutButtonSelected));
        engine::AddOnce(dropdown->OnEditAvatarButtonPressed,
                        engine::Bind(this, &GameSelectorHeaderUI::DoDropdownEditAvatarButtonSelected));
        engine::AddOnce(dropdown->OnCloseButtonPressed,
                        engine::Bind(this, &GameSelectorHeaderUI::DoDropdownCloseButtonSelected));
    }
    if (engine::Button* b = dropdownButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &GameSelectorHeaderUI::DoDropdownSelected));
    if (engine::Button* b = leaderboardButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &GameSelectorHeaderUI::DoLeaderboardButtonPressed));
}

// Mirrors Setup: a binding added there needs its removal here, or the dropdown or button would go
// on calling this header after it was cleaned up.
void GameSelectorHeaderUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (GameSelectorDropdownUI* dropdown = dropdownUI.Get()) {
        dropdown->Cleanup();
        dropdown->OnAudioButtonPressed -= engine::Bind(this, &GameSelectorHeaderUI::DoDropdownAudioButtonSelected);
        dropdown->OnARModeButtonPressed -= engine::Bind(this, &GameSelectorHeaderUI::DoDropdownARModeButtonSelected);
        dropdown->OnOfflineModeButtonPressed -=
            engine::Bind(this, &GameSelectorHeaderUI::DoDropdownOfflineModeButtonSelected);
        dropdown->OnLogOutButtonPressed -= engine::Bind(this, &GameSelectorHeaderUI::DoDropdownLogOutButtonSelected);
        dropdown->OnEditAvatarButtonPressed -=
            engine::Bind(this, &GameSelectorHeaderUI::DoDropdownEditAvatarButtonSelected);
        dropdown->OnCloseButtonPressed -= engine::Bind(this, &GameSelectorHeaderUI::DoDropdownCloseButtonSelected);
    }
    if (engine::Button* b = dropdownButton.Get()) b->onClick -= engine::Bind(this, &GameSelectorHeaderUI::DoDropdownSelected);
    if (engine::Button* b = leaderboardButton.Get())
        b->onClick -= engine::Bind(this, &GameSelectorHeaderUI::DoLeaderboardButtonPressed);
}

// Without a dropdown the value is dropped, not kept for later; the same goes for the other setters
// below.
void GameSelectorHeaderUI::SetDropdownAudioState(bool value) {
    if (auto* d = dropdownUI.Get()) d->SetDropdownAudioState(value);
}

void GameSelectorHeaderUI::SetDropdownARModeState(bool value) {
    if (auto* d = dropdownUI.Get()) d->SetDropdownARModeState(value);
}

void GameSelectorHeaderUI::SetDropdownOfflineModeState(bool value) {
    if (auto* d = dropdownUI.Get()) d->SetDropdownOfflineModeState(value);
}

// The value is turned round here, so callers pass the plain signed-in state: signedIn true reaches
// the dropdown as false.
void GameSelectorHeaderUI::SetDropdownLogInOutButtonState(bool signedIn) {
    if (auto* d = dropdownUI.Get()) d->SetDropdownLogInOutButtonState(!signedIn);
}

// Updates the log row and the rows that depend on being signed in together. For true, the log row
// gets false through the inverting setter, while the dropdown's SetUserAuthorization gets true as
// it is.
void GameSelectorHeaderUI::SetUserAuthorization(bool signedIn) {
    SetDropdownLogInOutButtonState(signedIn);
    if (auto* d = dropdownUI.Get()) d->SetUserAuthorization(signedIn);
}

// Only starts the hide tween; this method does not itself raise OnDropdownToggled.
void GameSelectorHeaderUI::ForceCloseSettingsDropdown() {
    if (auto* d = dropdownUI.Get()) d->HideTween();
}

bool GameSelectorHeaderUI::DropdownIsActive() const {
    const GameSelectorDropdownUI* d = dropdownUI.Get();
    return d && d->IsVisible();
}

// The button opens but does not close: a tap while the dropdown is visible leaves it open and
// reports true again. Without a dropdown the report is false. The self reference is checked after
// ShowTween because code run by the show could destroy this header, and the members must not be
// touched then.
void GameSelectorHeaderUI::DoDropdownSelected() {
    engine::Ref<GameSelectorHeaderUI> self(this);
    if (auto* d = dropdownUI.Get())
        if (!d->IsVisible()) d->ShowTween();
    if (self && OnDropdownToggled) OnDropdownToggled(DropdownIsActive());
}

void GameSelectorHeaderUI::DoLeaderboardButtonPressed() {
    if (OnLeaderboardSelected) OnLeaderboardSelected();
}

// The value is the state the user wishes for, not the one shown. The header changes nothing on the
// row; the owner answers through SetDropdownAudioState once the change holds. The AR and offline
// handlers follow the same pattern.
void GameSelectorHeaderUI::DoDropdownAudioButtonSelected(bool value) {
    if (OnDropdownAudioButtonSelected) OnDropdownAudioButtonSelected(value);
}

void GameSelectorHeaderUI::DoDropdownARModeButtonSelected(bool value) {
    if (OnDropdownARModeButtonSelected) OnDropdownARModeButtonSelected(value);
}

void GameSelectorHeaderUI::DoDropdownOfflineModeButtonSelected(bool value) {
    if (OnDropdownOfflineModeButtonSelected) OnDropdownOfflineModeButtonSelected(value);
}

void GameSelectorHeaderUI::DoDropdownLogOutButtonSelected() {
    if (OnDropdownLogOutButtonSelected) OnDropdownLogOutButtonSelected();
}

void GameSelectorHeaderUI::DoDropdownEditAvatarButtonSelected() {
    if (OnDropdownEditAvatarButtonSelected) OnDropdownEditAvatarButtonSelected();
}

// Reports a fixed false without asking DropdownIsActive, so the answer does not depend on whether
// the panel is still visible while it fades out.
void GameSelectorHeaderUI::DoDropdownCloseButtonSelected() {
    if (OnDropdownToggled) OnDropdownToggled(false);
}

}  // namespace selector
