/*
 * Builds the game selector screen from registered templates and relays events between its parts
 * and its owner. RegisterTemplate stores BuildScreen, which lays out the scroll list, the header,
 * the bar and the pop-up and wires them into the component's references. Setup then subscribes to
 * the header's events and opens a cancellation source, SetData adds tiles, and Cleanup undoes
 * both. A tap travels from the tile or header through a Do… handler to the matching On… delegate,
 * which the owner fills in. References are checked for null before use, so the screen works with
 * parts left out.
 */
#include "selector/ui/GameSelectorUI.h"

#include "backend/content/GameTileData.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "selector/ui/GameSelectorDropdownUI.h"
#include "selector/ui/GameSelectorGameTileUI.h"
#include "selector/ui/GameSelectorHeaderUI.h"
#include "selector/ui/GameSelectorNavBarStandin.h"
#include "selector/ui/GameSelectorSettingsOptionUI.h"
#include "selector/ui/GameSelectorTileData.h"
#include "selector/ui/GameSelectorTileInfoPopupUI.h"
#include "tutorials/GameSelectorTutorialElement.h"

namespace selector {

namespace {

constexpr const char* kTitleSuffix = "_GAMESELECTOR_TITLE";

// Removes every occurrence of the suffix, wherever it stands, not just one at the end. The search
// resumes at the cut, so "CHESS_GAMESELECTOR_TITLE" loses its last 19 characters and becomes
// "CHESS", and a key without the suffix comes back unchanged.
std::string WithoutTitleSuffix(std::string key) {
    const std::string suffix = kTitleSuffix;
    for (std::size_t at = key.find(suffix); at != std::string::npos; at = key.find(suffix, at)) key.erase(at, suffix.size());
    return key;
}

// Creates the scene objects first and the GameSelectorUI component last, when there is something
// for its references to point to. The part templates are looked up by name, so RegisterTemplate
// has to have registered them before this runs.
void BuildScreen(engine::SceneObject& root) {
    using core::PanelLayout;
    PanelLayout::MakeCanvas(root, 10);
    root.AddComponent<engine::CanvasGroup>();

    // The tile list between the header (180) and the host's bar (160).
    engine::SceneObject* scroll = PanelLayout::FullScreen(root.GetTransform(), "ScrollView");
    // The offsets are insets from the stretched edges: 160 up from the bottom and, being negative,
    // 180 down from the top. They have to follow the heights of the bar and the header, or tiles
    // end up underneath them.
    PanelLayout::RectOf(scroll)->SetOffsetMin({0, 160});
    PanelLayout::RectOf(scroll)->SetOffsetMax({0, -180});
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->SetHorizontal(false);
    engine::SceneObject* viewport = PanelLayout::FullScreen(scroll->GetTransform(), "Viewport");
    PanelLayout::AddImage(viewport, {0.1f, 0.11f, 0.16f, 1});
    // Clips the tiles to the viewport; without it, scrolled tiles would be drawn over the header
    // and the bar.
    viewport->AddComponent<engine::RectMask2D>();
    engine::SceneObject* content = engine::SceneObject::CreateWith<engine::RectTransform>("Content");
    engine::RectTransform* contentRect = PanelLayout::RectOf(content);
    contentRect->SetParent(viewport->GetTransform(), false);
    // Stretched across the viewport's width and pinned to its top edge with the pivot at the top,
    // so the content grows downwards as tiles are added.
    contentRect->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(40);
    list->SetChildForceExpandHeight(false);
    // Tiles keep the height of their template; the group only places them, 40 apart.
    list->SetChildControlHeight(false);
    // Sets the content's height to the sum of the tiles and gaps. The scroll range comes from that
    // height, so without the fitter the list would not scroll as tiles are added.
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scrollRect->SetViewport(PanelLayout::RectOf(viewport));
    scrollRect->SetContent(contentRect);

    // Copied for every tile; never shown itself.
    engine::SceneObject* tileTemplate = engine::InstantiateTemplate(GameSelectorGameTileUI::TemplateName, root.GetTransform());
    // The template hangs under the root and not under the content, so it takes no place in the
    // list and does not count in the tiles' child indices.
    if (tileTemplate) tileTemplate->SetActive(false);

    engine::SceneObject* navBar = engine::InstantiateTemplate(GameSelectorNavBarStandin::TemplateName, root.GetTransform());
    engine::SceneObject* header = engine::InstantiateTemplate(GameSelectorHeaderUI::TemplateName, root.GetTransform());
    // Made after the bar and the header, so that as a later sibling it covers both when it opens.
    engine::SceneObject* popup = engine::InstantiateTemplate(GameSelectorTileInfoPopupUI::TemplateName, root.GetTransform());

    auto* ui = root.AddComponent<GameSelectorUI>();
    // Both references name the same scroll view here: Show scrolls through scrollRect, while
    // SetIsViewingTutorials enables and disables through scroller. A screen wired differently has
    // to set both.
    ui->scrollRect = scrollRect;
    ui->scroller = scrollRect;
    ui->gameTileParent = contentRect;
    ui->gameTileTemplate = tileTemplate;
    ui->tileInfoPopupTemp = popup;
    if (navBar) ui->navBarStandin = navBar->GetComponent<GameSelectorNavBarStandin>();
    if (header) {
        auto* headerUI = header->GetComponent<GameSelectorHeaderUI>();
        ui->headerUI = headerUI;
        // The tutorial element sits on the settings button itself, so the pointer follows the
        // button's place. Without that button the reference stays null and Tutorials returns null
        // in its first slot.
        if (engine::Button* settings = headerUI->dropdownButton.Get()) {
            auto* element = settings->GetSceneObject()->AddComponent<tutorials::GameSelectorTutorialElement>();
            element->SetTutorial(tutorials::GameSelectorTutorialElement::TutorialType::TUTORIAL_GAME_SELECTOR_SETTINGS);
            element->SetRenderType(tutorials::RenderType::Pointed);
            element->SetAnchor(tutorials::AnchorPosition::BottomLeft);
            // The arrow points up at the button from below, so the dialog hangs under the header
            // rather than half off the top of the screen.
            element->SetArrowOrientation(tutorials::ArrowOrientation::UpRight);
            ui->showOptionsButtonTutorialElement = element;
        }
    }
}

template <class T>
void Register(engine::Templates& templates) {
    // Keeps a template already registered under that name, so a part registered earlier is not
    // replaced and calling RegisterTemplate again does not register the parts twice.
    if (!templates.Has(T::TemplateName)) T::RegisterTemplate();
}

}  // namespace

void GameSelectorUI::RegisterTemplate() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    Register<GameSelectorSettingsOptionUI>(templates);
    Register<GameSelectorDropdownUI>(templates);
    Register<GameSelectorHeaderUI>(templates);
    Register<GameSelectorGameTileUI>(templates);
    Register<GameSelectorNavBarStandin>(templates);
    Register<GameSelectorTileInfoPopupUI>(templates);
    // Registered without the check used for the parts. BuildScreen is only handed over here, not
    // run.
    templates.Register(TemplateName, BuildScreen);
}

// Copies the references to the parts only. The On… delegates, the tile list and the cancellation
// source start empty, so a copy neither reports to the original's listeners nor destroys the
// original's tiles at its clean-up. A new member that should be copied has to be added to this
// list.
GameSelectorUI::GameSelectorUI(const GameSelectorUI& other)
    : core::SceneUI(other),
      headerUI(other.headerUI),
      navBarStandin(other.navBarStandin),
      scrollRect(other.scrollRect),
      gameTileTemplate(other.gameTileTemplate),
      gameTileParent(other.gameTileParent),
      tileInfoPopupTemp(other.tileInfoPopupTemp),
      showOptionsButtonTutorialElement(other.showOptionsButtonTutorialElement),
      scroller(other.scroller) {}

GameSelectorUI::~GameSelectorUI() = default;

// The parts are set up before their events are subscribed to. No tiles are made here; they come
// from later SetData calls.
void GameSelectorUI::Setup() {
    core::SceneUI::Setup();
    if (GameSelectorHeaderUI* header = headerUI.Get()) header->Setup();
    if (GameSelectorNavBarStandin* navBar = navBarStandin.Get()) navBar->Setup();
    if (engine::SceneObject* popup = tileInfoPopupTemp.Get())
        if (auto* popupUI = popup->GetComponent<GameSelectorTileInfoPopupUI>()) popupUI->Setup();
    SetupActions();
}

// Mirrors Setup and also destroys the tiles, so after a new Setup the list is empty until SetData
// is called again.
void GameSelectorUI::Cleanup() {
    core::SceneUI::Cleanup();
    if (GameSelectorHeaderUI* header = headerUI.Get()) header->Cleanup();
    if (GameSelectorNavBarStandin* navBar = navBarStandin.Get()) navBar->Cleanup();
    if (engine::SceneObject* popup = tileInfoPopupTemp.Get())
        if (auto* popupUI = popup->GetComponent<GameSelectorTileInfoPopupUI>()) popupUI->Cleanup();
    CleanupActions();
    CleanupGameTiles();
}

// Each pair used here has to appear in CleanupActions as well; a handler added only here would
// stay bound to this screen after clean-up.
void GameSelectorUI::SetupActions() {
    if (GameSelectorHeaderUI* header = headerUI.Get()) {
        engine::AddOnce(header->OnDropdownToggled, engine::Bind(this, &GameSelectorUI::DoDropdownSelected));
        engine::AddOnce(header->OnLeaderboardSelected,
                        engine::Bind(this, &GameSelectorUI::DoLeaderboardButtonPressed));
        engine::AddOnce(header->OnDropdownAudioButtonSelected,
                        engine::Bind(this, &GameSelectorUI::DoDropdownAudioButtonSelected));
        engine::AddOnce(header->OnDropdownARModeButtonSelected,
                        engine::Bind(this, &GameSelectorUI::DoDropdownARModeButtonSelected));
        engine::AddOnce(header->OnDropdownOfflineModeButtonSelected,
                        engine::Bind(this, &GameSelectorUI::DoDropdownOfflineModeButtonSelected));
        engine::AddOnce(header->OnDropdownEditAvatarButtonSelected,
                        engine::Bind(this, &GameSelectorUI::DoDropdownEditAvatarButtonSelected));
    }
    // Outside the header check, so a screen without a header still has a token for its
    // asynchronous work.
    SetupTaskCancelToken();
}

// Removal works by binding the same object and method again, so the pairs must match those in
// SetupActions exactly.
void GameSelectorUI::CleanupActions() {
    if (GameSelectorHeaderUI* header = headerUI.Get()) {
        header->OnDropdownToggled -= engine::Bind(this, &GameSelectorUI::DoDropdownSelected);
        header->OnLeaderboardSelected -= engine::Bind(this, &GameSelectorUI::DoLeaderboardButtonPressed);
        header->OnDropdownAudioButtonSelected -= engine::Bind(this, &GameSelectorUI::DoDropdownAudioButtonSelected);
        header->OnDropdownARModeButtonSelected -= engine::Bind(this, &GameSelectorUI::DoDropdownARModeButtonSelected);
        header->OnDropdownOfflineModeButtonSelected -=
            engine::Bind(this, &GameSelectorUI::DoDropdownOfflineModeButtonSelected);
        header->OnDropdownEditAvatarButtonSelected -=
            engine::Bind(this, &GameSelectorUI::DoDropdownEditAvatarButtonSelected);
    }
    CleanupTaskCancelToken();
}

void GameSelectorUI::SetupTaskCancelToken() { _cancel.source.emplace(); }

void GameSelectorUI::CleanupTaskCancelToken() {
    // Without a source there is nothing to cancel, so a Cleanup without a Setup, or a second one
    // in a row, passes through here without effect.
    if (!_cancel.source) return;
    // Cancel comes before the reset because the source is the only handle this screen has for
    // signalling the tokens it gave out.
    _cancel.source->Cancel();
    _cancel.source.reset();
}

engine::net::CancellationToken GameSelectorUI::TaskCancelToken() const {
    return _cancel.source ? _cancel.source->Token() : engine::net::CancellationToken{};
}

void GameSelectorUI::CleanupGameTiles() {
    // Goes from the last tile to the first and skips references that no longer resolve to a tile.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it)
        if (GameSelectorGameTileUI* tile = it->Get()) engine::Destroy(tile->GetSceneObject());
    // Tutorials and SetGameOfflineAvailability walk this list, so it must not keep entries for
    // destroyed tiles.
    tiles.clear();
}

void GameSelectorUI::Show() {
    core::BaseUI::Show();
    // A vertical position of 1 is the top of the list and 0 the bottom.
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void GameSelectorUI::EnterProcess() {
    core::SceneUI::EnterProcess();
    // The screen has no entry animation, so it reports completion within the same call;
    // ExitProcess does likewise.
    EnterProcessDone();
}

void GameSelectorUI::ExitProcess() {
    core::SceneUI::ExitProcess();
    ExitProcessDone();
}

// Returns an active copy of the template placed in the list, or null after a failure. The copy is
// not yet in tiles: each caller adds it, and without that CleanupGameTiles would never destroy it.
GameSelectorGameTileUI* GameSelectorUI::MakeTile() {
    engine::SceneObject* original = gameTileTemplate.Get();
    engine::Transform* parent = gameTileParent.Get();
    if (!original || !parent) {
        engine::Debug::LogError("GameSelectorUI: no tile template or tile list to make a tile in");
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(*original, parent);
    if (!copy) return nullptr;
    // The template is kept inactive, and its copy would stay hidden without this.
    copy->SetActive(true);
    auto* tile = copy->GetComponent<GameSelectorGameTileUI>();
    if (!tile) {
        engine::Debug::LogError("GameSelectorUI: the tile template has no GameSelectorGameTileUI");
        // An object without the tile component would otherwise stay in the list as an empty row
        // that nothing tracks.
        engine::Destroy(copy);
    }
    return tile;
}

// Names the tile's object and connects its play event; the tile must not be null. With a template
// named "Tile", the key "CHESS_GAMESELECTOR_TITLE" gives "Tile_CHESS". Despite the name, it does
// not append to tiles.
void GameSelectorUI::AddTile(GameSelectorGameTileUI* tile, const std::string& titleKey) {
    if (engine::SceneObject* original = gameTileTemplate.Get())
        tile->GetSceneObject()->SetName(original->Name() + "_" + WithoutTitleSuffix(titleKey));
    tile->OnGameTilePlaySelected = engine::Bind(this, &GameSelectorUI::DoPlayGameTileSelected);
}

// Appends to the tiles already shown; nothing is cleared first. When a tile cannot be made the
// rest are dropped too, since they would be copied from the same template into the same parent.
void GameSelectorUI::SetData(const std::vector<GameSelectorTileData>& data) {
    for (const GameSelectorTileData& entry : data) {
        GameSelectorGameTileUI* tile = MakeTile();
        if (!tile) return;
        tile->SetData(entry);
        AddTile(tile, entry.GameDisplayName);
        tiles.emplace_back(tile);
    }
}

void GameSelectorUI::SetData(const backend::GameTileData& data, const std::string& gameId) {
    GameSelectorGameTileUI* tile = MakeTile();
    if (!tile) return;
    tile->SetData(data, gameId);
    AddTile(tile, data.GameDisplayName);
    tiles.emplace_back(tile);
}

void GameSelectorUI::SetData(const GameSelectorTileData& data) {
    GameSelectorGameTileUI* tile = MakeTile();
    if (!tile) return;
    tile->SetData(data);
    AddTile(tile, data.GameDisplayName);
    // Moves the object among its siblings only; tiles keeps the order of adding. With three tiles
    // present, an override of 0 shows the fourth at the top, yet it is last in tiles, and
    // Tutorials still takes its element from tiles.front().
    if (data.OverrideChildIndex != -1) tile->GetTransform()->SetSiblingIndex(data.OverrideChildIndex);
    tiles.emplace_back(tile);
}

void GameSelectorUI::SetDropdownAudioState(bool value) {
    if (GameSelectorHeaderUI* header = headerUI.Get()) header->SetDropdownAudioState(value);
}

void GameSelectorUI::SetDropdownARModeState(bool value) {
    if (GameSelectorHeaderUI* header = headerUI.Get()) header->SetDropdownARModeState(value);
}

void GameSelectorUI::SetUserAuthorization(bool signedIn) {
    if (GameSelectorHeaderUI* header = headerUI.Get()) header->SetUserAuthorization(signedIn);
}

// Stops at the first match, so a later tile with the same id keeps its icon; an unknown id changes
// nothing.
void GameSelectorUI::SetGameOfflineAvailability(const std::string& gameId, bool available) {
    for (const auto& ref : tiles)
        if (GameSelectorGameTileUI* tile = ref.Get(); tile && tile->GameID() == gameId) {
            tile->SetGameOfflineAvailability(available);
            return;
        }
}

void GameSelectorUI::ForceCloseSettingsDropdown() {
    if (GameSelectorHeaderUI* header = headerUI.Get()) header->ForceCloseSettingsDropdown();
}

void GameSelectorUI::DoShowTilePopupTemp() {
    engine::SceneObject* popup = tileInfoPopupTemp.Get();
    if (!popup) return;
    if (auto* popupUI = popup->GetComponent<GameSelectorTileInfoPopupUI>())
        popupUI->Show();
    else
        popup->SetActive(true);
}

bool GameSelectorUI::TileInfoPopupIsActive() const {
    const engine::SceneObject* popup = tileInfoPopupTemp.Get();
    // Also false while a parent is inactive, so a pop-up left open on a hidden screen does not
    // count as open.
    return popup && popup->ActiveInHierarchy();
}

void GameSelectorUI::SetIsViewingTutorials(bool viewing) {
    if (GameSelectorHeaderUI* header = headerUI.Get()) header->Show();
    // Viewing tutorials turns scrolling off, so the tile a tutorial points at cannot be dragged
    // away; passing false turns it on again.
    if (engine::ScrollRect* scroll = scroller.Get()) scroll->SetEnabled(!viewing);
}

// The result has two slots in a fixed order, and either may be null, so callers have to check each
// one before use.
std::vector<tutorials::TutorialElement*> GameSelectorUI::Tutorials() const {
    tutorials::TutorialElement* tileElement = nullptr;
    if (!tiles.empty())
        if (GameSelectorGameTileUI* first = tiles.front().Get())
            tileElement = first->GetComponentInChildren<tutorials::TutorialElement>();
    return {showOptionsButtonTutorialElement.Get(), tileElement};
}

bool GameSelectorUI::DropdownIsActive() const {
    const GameSelectorHeaderUI* header = headerUI.Get();
    return header && header->DropdownIsActive();
}

// This and the handlers below pass the event on unchanged. The delegate is tested first, so a tap
// made while nobody listens is dropped.
void GameSelectorUI::DoPlayGameTileSelected(const std::string& gameId) {
    if (OnPlayGameTileSelected) OnPlayGameTileSelected(gameId);
}

void GameSelectorUI::DoDropdownSelected(bool value) {
    if (OnDropdownToggled) OnDropdownToggled(value);
}

void GameSelectorUI::DoLeaderboardButtonPressed() {
    if (OnLeaderboardSelected) OnLeaderboardSelected();
}

void GameSelectorUI::DoDropdownAudioButtonSelected(bool value) {
    if (OnDropdownAudioButtonPressed) OnDropdownAudioButtonPressed(value);
}

void GameSelectorUI::DoDropdownARModeButtonSelected(bool value) {
    if (OnDropdownARModeButtonPressed) OnDropdownARModeButtonPressed(value);
}

void GameSelectorUI::DoDropdownOfflineModeButtonSelected(bool value) {
    if (OnDropdownOfflineModeButtonPressed) OnDropdownOfflineModeButtonPressed(value);
}

void GameSelectorUI::DoDropdownEditAvatarButtonSelected() {
    if (OnDropdownEditAvatarButtonPressed) OnDropdownEditAvatarButtonPressed();
}

}  // namespace selector
