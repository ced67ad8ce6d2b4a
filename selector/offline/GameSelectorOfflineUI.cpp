/*
 * Builds the offline panel's template and runs the panel made from it. Build creates the objects
 * and stores their references in the component; Setup then attaches the handlers and places the
 * top bar. Init supplies the data and replaces the tiles with one copy of the tile template per
 * payload. The first Show also opens the tutorial, and a click on the panel's close button is only
 * passed on to the owner.
 */
#include "selector/offline/GameSelectorOfflineUI.h"

#include "core/ColorExtension.h"
#include "core/IAppDataManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "host/localization/LocTranslations.h"
#include "selector/offline/GameSelectorOfflineTutorial.h"
#include "selector/offline/GameTileOffline.h"

namespace selector {

namespace {

void Build(engine::SceneObject& root) {
    using core::PanelLayout;
    PanelLayout::MakeCanvas(root, 40);
    engine::SceneObject* panel = PanelLayout::Panel(root.GetTransform(), "OfflineUI", {0.08f, 0.08f, 0.12f, 1});
    engine::Transform* t = panel->GetTransform();

    engine::SceneObject* bar = PanelLayout::Box(t, "TopBar", {0, 0}, {750, 160});
    engine::RectTransform* barRect = PanelLayout::RectOf(bar);
    // Anchors and pivot sit at the top centre, so the bar's anchored y is its offset from the
    // parent's top edge. Setup relies on this when it writes a negative y to move the bar down.
    barRect->SetAnchorMin({0.5f, 1});
    barRect->SetAnchorMax({0.5f, 1});
    barRect->SetPivot({0.5f, 1});
    PanelLayout::AddImage(bar, {0.12f, 0.12f, 0.18f, 1}, false);
    engine::Text* title = PanelLayout::Label(bar->GetTransform(), "Title", "", "offline mode", 48, {0, 0}, {500, 100});
    engine::Button* close = PanelLayout::AddButton(bar->GetTransform(), "CloseButton", "", "x", {300, 0}, {120, 120});

    engine::SceneObject* container = PanelLayout::Box(t, "GameTiles", {0, -120}, {700, 1100});
    // One tile under the other from the top.
    auto* list = container->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(30);
    list->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // With expansion and size control off, the group only positions the tiles and each keeps its
    // own size.
    list->SetChildForceExpandHeight(false);
    list->SetChildControlHeight(false);
    list->SetChildForceExpandWidth(false);
    list->SetChildControlWidth(false);

    // The template stays outside the container: building the tiles clears the container.
    engine::SceneObject* tileTemplate = engine::Engine::Current().GetTemplates().Instantiate(
        GameTileOffline::TemplateName, t);
    // Inactive so that the template itself does not show up as a tile; CreateTiles switches each
    // copy on.
    if (tileTemplate) tileTemplate->SetActive(false);

    engine::SceneObject* tutorialObject = PanelLayout::Panel(t, "OfflineTutorial", {0, 0, 0, 0.8f});
    PanelLayout::Label(tutorialObject->GetTransform(), "Text", "CORE_OFFLINE_TUTORIAL",
                       "switch a game on to play it without a connection", 40, {0, 100}, {660, 300});
    engine::Button* tutorialClose = PanelLayout::AddButton(tutorialObject->GetTransform(), "CloseButton",
                                                           "BUTTON_GOTIT", "got it!", {0, -300});
    auto* tutorial = tutorialObject->AddComponent<GameSelectorOfflineTutorial>();
    tutorial->closeButton = tutorialClose;

    auto* ui = panel->AddComponent<GameSelectorOfflineUI>();
    ui->title = title;
    ui->closeButton = close;
    ui->offlineTutorial = tutorial;
    // Stays null when the tile template could not be instantiated; CreateTiles then leaves the
    // list empty.
    ui->gameTileOfflineTemplate = tileTemplate ? tileTemplate->GetComponent<GameTileOffline>() : nullptr;
    ui->gameTilesContainer = container->GetTransform();
    ui->topBar = barRect;
}

}  // namespace

void GameSelectorOfflineUI::RegisterTemplate() {
    // Build instantiates the tile by its template name, so that template must be registered before
    // a panel is built.
    GameTileOffline::RegisterTemplate();
    engine::Engine::Current().GetTemplates().Register(TemplateName, Build);
}

GameSelectorOfflineUI::GameSelectorOfflineUI() = default;
GameSelectorOfflineUI::GameSelectorOfflineUI(const GameSelectorOfflineUI& other) = default;
GameSelectorOfflineUI::~GameSelectorOfflineUI() = default;

void GameSelectorOfflineUI::Setup() {
    TweenFadeUI::Setup();
    if (engine::Text* t = title.Get()) t->SetText(host::LocTranslations::GetTranslation("CORE_OFFLINE_MODE", "offline mode"));
    if (engine::Button* button = closeButton.Get())
        engine::AddOnce(button->onClick, engine::Bind(this, &GameSelectorOfflineUI::DoCloseButtonClicked));
    if (GameSelectorOfflineTutorial* tutorial = offlineTutorial.Get()) {
        tutorial->Setup();
        engine::AddOnce(tutorial->OnCloseButtonClicked,
                        engine::Bind(this, &GameSelectorOfflineUI::DoTutorialCloseButtonClicked));
        tutorial->HideTween();
    }
    if (engine::RectTransform* bar = topBar.Get()) {
        auto* scaler = GetComponentInParent<engine::CanvasScaler>(true);
        const int screenHeight = engine::Screen::Height();
        // Scales the safe area's y from screen pixels to canvas units. With a reference height of
        // 1600, a screen height of 3200 and a safe area y of 100, the bar's y becomes -(1600 /
        // 3200 * 100) = -50. Without a scaler, or with a screen height of 0, the bar keeps its
        // built position.
        if (scaler && screenHeight > 0) {
            engine::Vector2 position = bar->AnchoredPosition();
            position.y = -(scaler->ReferenceResolution().y / static_cast<float>(screenHeight) *
                           engine::Screen::SafeArea().y);
            bar->SetAnchoredPosition(position);
        }
    }
}

void GameSelectorOfflineUI::Cleanup() {
    TweenFadeUI::Cleanup();
    appDataManager = nullptr;
    if (engine::Button* button = closeButton.Get()) button->onClick.Clear();
    // Removes only this panel's handler, while the close button above loses every listener.
    if (GameSelectorOfflineTutorial* tutorial = offlineTutorial.Get())
        tutorial->OnCloseButtonClicked -= engine::Bind(this, &GameSelectorOfflineUI::DoTutorialCloseButtonClicked);
}

void GameSelectorOfflineUI::Show() {
    TweenFadeUI::Show();
    // ShowTutorial sets the flag, so later calls on this panel skip the tutorial.
    if (!hasShownTutorial) ShowTutorial();
}

void GameSelectorOfflineUI::Init(core::IAppDataManager* manager, const std::vector<core::PayloadGameTile>& tiles) {
    // Must be stored before the tiles are built, because CreateTiles hands it to every tile's
    // Init.
    appDataManager = manager;
    allGameTiles = tiles;
    UpdateGameTiles();
}

void GameSelectorOfflineUI::UpdateGameTiles() {
    // The tiles are copied from this one list; nothing else reads a wrapped form of it.
    CreateTiles();
}

// Clears the container first and only then checks the template and colours, so a missing template
// or an empty colour list leaves an empty panel rather than old tiles.
void GameSelectorOfflineUI::CreateTiles() {
    if (engine::Transform* container = gameTilesContainer.Get()) {
        // Children are collected before any is destroyed, so the index loop does not depend on
        // when Destroy alters the child list.
        std::vector<engine::SceneObject*> children;
        for (int i = 0; i < container->ChildCount(); ++i)
            if (engine::Transform* child = container->GetChild(i)) children.push_back(child->GetSceneObject());
        for (engine::SceneObject* child : children) engine::Destroy(child);
    }
    // The old entries refer to the tiles just destroyed.
    _gameTiles = {};
    GameTileOffline* original = gameTileOfflineTemplate.Get();
    // The colour check also protects the index and the modulo below, which need at least one
    // colour.
    if (!original || tileColors.empty()) return;
    size_t c = 0;
    for (const core::PayloadGameTile& payload : allGameTiles) {
        engine::Color color = engine::Color::White();
        core::ColorExtension::SetHex(color, tileColors[c]);
        // Set after the hex value is applied, so the tile is opaque whatever alpha that left.
        color.a = 1;
        GameTileOffline* tile = engine::Instantiate(*original, gameTilesContainer.Get());
        if (tile) {
            // A name per game, so a script or a test can find each game's switch by path.
            tile->GetSceneObject()->SetName(original->GetSceneObject()->Name() + "_" +
                                            (payload.profileName.empty() ? payload.id : payload.profileName));
            tile->GetSceneObject()->SetActive(true);
            tile->Setup();
            tile->Init(appDataManager.Get(), payload, color);
            // If two payloads share an id, both tiles stay in the container but the map keeps the
            // later one.
            _gameTiles[payload.id] = tile;
        }
        // Colours repeat in list order: with 3 colours, 5 payloads get 0, 1, 2, 0, 1. The step is
        // taken even when no tile was created, so a payload's colour depends only on its place in
        // the list.
        c = (c + 1) % tileColors.size();
    }
}

void GameSelectorOfflineUI::ShowTutorial() {
    if (GameSelectorOfflineTutorial* tutorial = offlineTutorial.Get()) tutorial->ShowTween();
    // Set even when there is no tutorial to show.
    hasShownTutorial = true;
}

void GameSelectorOfflineUI::HideTutorial() {
    if (GameSelectorOfflineTutorial* tutorial = offlineTutorial.Get()) tutorial->HideTween();
}

// The panel does not hide itself; that is left to the listener.
void GameSelectorOfflineUI::DoCloseButtonClicked() { OnCloseButtonClicked(); }

void GameSelectorOfflineUI::DoTutorialCloseButtonClicked() { HideTutorial(); }

}  // namespace selector
