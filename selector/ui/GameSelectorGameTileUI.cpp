/*
 * Builds and fills one game tile. The builder lays out the parts and hands their references to the
 * component; a SetData overload then stores the game id and passes its keys and picture to
 * ApplyData, which makes the texts, writes them to the labels and starts listening to the start
 * button. A tap sends the stored id to OnGameTilePlaySelected. The click binding lasts from
 * SetData until the tile is disabled. Parts are reached through references that are checked first,
 * so a tile laid out without one of them skips that step.
 */
#include "selector/ui/GameSelectorGameTileUI.h"

#include "backend/content/GameTileData.h"
#include "core/ui/controls/DownloadedImage.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"
#include "selector/ui/GameSelectorTileData.h"
#include "tutorials/GameSelectorTutorialElement.h"

namespace selector {

namespace {

void BuildTile(engine::SceneObject& root) {
    using core::PanelLayout;
    // The next line uses the rect transform without a check, so a root that comes without one gets
    // it here.
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::RectOf(&root)->SetSizeDelta({700, 620});

    engine::SceneObject* background = PanelLayout::FullScreen(root.GetTransform(), "GameTileBackground");
    auto* picture = background->AddComponent<core::DownloadedImage>();
    picture->SetColor(engine::Color::White());

    // The white title and description sit on a dark band, readable over any picture and over the
    // placeholder shown until the picture has downloaded.
    engine::SceneObject* backdrop = PanelLayout::Box(root.GetTransform(), "TextBackdrop", {-60, 150}, {580, 300});
    PanelLayout::AddImage(backdrop, {0.05f, 0.07f, 0.12f, 0.72f}, false);
    engine::Text* title =
        PanelLayout::Label(root.GetTransform(), "TextGameTitle", "", "title", 56, {-60, 220}, {540, 100});
    engine::Text* description = PanelLayout::Label(root.GetTransform(), "TextGameDescription", "", "description", 34,
                                                   {-60, 80}, {540, 160});
    engine::Button* play = PanelLayout::AddButton(root.GetTransform(), "PlayGameButton", "", "cta", {170, -220},
                                                  {320, 110});
    // AddButton returns only the button, so its label is fetched as the first child. This relies
    // on AddButton placing the label there; a different child order would break the lookup.
    auto* playLabel = play->GetSceneObject()->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<engine::Text>();

    engine::SceneObject* newPanel = PanelLayout::Box(root.GetTransform(), "NewGamePanel", {220, 250}, {220, 80});
    PanelLayout::AddImage(newPanel, {0.95f, 0.3f, 0.45f, 1}, false);
    engine::Text* newLabel =
        PanelLayout::Label(newPanel->GetTransform(), "NewContentTextLabel", "", "new content", 28, {0, 0}, {220, 80});
    // Starts hidden; ApplyData shows or hides it with the data's IsNew.
    newPanel->SetActive(false);

    engine::SceneObject* offline = PanelLayout::Box(root.GetTransform(), "OfflineModeIcon", {-290, -250}, {80, 80});
    PanelLayout::AddImage(offline, {0.2f, 0.85f, 0.6f, 1}, false);
    // Starts hidden and is not touched by SetData; only SetGameOfflineAvailability switches it.
    offline->SetActive(false);

    auto* tutorial = root.AddComponent<tutorials::GameSelectorTutorialElement>();
    tutorial->SetTutorial(tutorials::GameSelectorTutorialElement::TutorialType::TUTORIAL_GAME_SELECTOR_TILE);

    auto* tile = root.AddComponent<GameSelectorGameTileUI>();
    tile->gameTileBackground = picture;
    tile->playGameButton = play;
    tile->newGamePanel = newPanel;
    tile->offlineModeIconObj = offline;
    tile->textGameTitle = title;
    tile->textGameDescription = description;
    tile->textGameStartButtonLabel = playLabel;
    tile->newContentTextLabel = newLabel;
}

// A missing label is skipped. A missing text clears the label, so no earlier wording stays on it.
void Write(const engine::Ref<engine::Text>& label, const std::unique_ptr<host::LocString>& text) {
    if (engine::Text* l = label.Get()) l->SetText(text ? text->ToString() : std::string());
}

}  // namespace

void GameSelectorGameTileUI::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildTile);
}

// Written out because the unique_ptr texts can't be copied. The game id does go over to the copy,
// so it reports the same game until SetData or SetGameID changes it.
GameSelectorGameTileUI::GameSelectorGameTileUI(const GameSelectorGameTileUI& other)
    : engine::Component(other),
      gameTileBackground(other.gameTileBackground),
      playGameButton(other.playGameButton),
      newGamePanel(other.newGamePanel),
      offlineModeIconObj(other.offlineModeIconObj),
      textGameTitle(other.textGameTitle),
      textGameDescription(other.textGameDescription),
      textGameStartButtonLabel(other.textGameStartButtonLabel),
      newContentTextLabel(other.newContentTextLabel),
      _gameId(other._gameId) {}

// Defined here, where LocString is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete it.
GameSelectorGameTileUI::~GameSelectorGameTileUI() = default;

// This kind of data has no picture key to fall back on: without a ready sprite the tile keeps the
// picture it already shows. OverrideChildIndex is not applied here.
void GameSelectorGameTileUI::SetData(const GameSelectorTileData& data) {
    _gameId = data.GameID;
    ApplyData(data.GameDisplayName, data.GameDisplayDescription, data.GameStartButtonLabel,
              data.GameTileBackgroundImage, data.IsNew);
}

// The key is used only when no sprite is ready. With a null sprite, key "tiles/a" and IsNew false,
// ApplyData leaves the picture alone and hides the badge, then SetRelativeUrl gets "tiles/a". The
// cast is needed because the field is typed as a plain Image; a tile laid out with an ordinary
// image ignores the key.
void GameSelectorGameTileUI::SetData(const backend::GameTileData& data, const std::string& gameId) {
    _gameId = gameId;
    ApplyData(data.GameDisplayName, data.GameDisplayDescription, data.GameStartButtonLabel,
              data.GameTileBackgroundImage, data.IsNew);
    // A picture not loaded yet comes from the content host by its key.
    if (!data.GameTileBackgroundImage && !data.GameTileBackgroundImageKey.empty())
        if (auto* picture = dynamic_cast<core::DownloadedImage*>(gameTileBackground.Get()))
            picture->SetRelativeUrl(data.GameTileBackgroundImageKey);
}

void GameSelectorGameTileUI::ApplyData(const std::string& titleKey, const std::string& descriptionKey,
                                       const std::string& startButtonKey,
                                       const std::shared_ptr<engine::Sprite>& background, bool isNew) {
    // Must come before the three Write calls below, which read the texts it creates.
    SetTranslationData(titleKey, descriptionKey, startButtonKey);
    // A null sprite leaves the present picture in place instead of blanking it.
    if (background)
        if (engine::Image* image = gameTileBackground.Get()) image->SetSprite(background);
    if (engine::SceneObject* panel = newGamePanel.Get()) panel->SetActive(isNew);
    Write(textGameTitle, titleLOC);
    Write(textGameDescription, descriptionLOC);
    Write(textGameStartButtonLabel, CTALoc);
    // The handler reads the id at the moment of the tap, so a later SetGameID changes what is
    // reported without binding again.
    if (engine::Button* button = playGameButton.Get())
        button->onClick += engine::Bind(this, &GameSelectorGameTileUI::DoPlayGameTilePressed);
}

// Replaces all four texts but writes only the badge label. The title, description and button
// labels change when ApplyData writes them afterwards.
void GameSelectorGameTileUI::SetTranslationData(const std::string& titleKey, const std::string& descriptionKey,
                                                const std::string& startButtonKey) {
    newContentLoc = std::make_unique<host::LocString>("CORE_GAMESELECTOR_NEWCONTENT", "new content");
    Write(newContentTextLabel, newContentLoc);
    CTALoc = std::make_unique<host::LocString>(startButtonKey, "cta");
    descriptionLOC = std::make_unique<host::LocString>(descriptionKey, "description");
    titleLOC = std::make_unique<host::LocString>(titleKey, "title");
}

void GameSelectorGameTileUI::SetGameOfflineAvailability(bool available) {
    if (engine::SceneObject* icon = offlineModeIconObj.Get()) icon->SetActive(available);
}

// Without a listener the tap does nothing.
void GameSelectorGameTileUI::DoPlayGameTilePressed() {
    if (OnGameTilePlaySelected) OnGameTilePlaySelected(_gameId);
}

// Takes off the binding made in ApplyData. The fresh Bind has to name the same object and method
// to match the one that was added.
void GameSelectorGameTileUI::WhenDisabled() {
    if (engine::Button* button = playGameButton.Get())
        button->onClick -= engine::Bind(this, &GameSelectorGameTileUI::DoPlayGameTilePressed);
}

}  // namespace selector
