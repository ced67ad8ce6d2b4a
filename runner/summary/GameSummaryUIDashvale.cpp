/*
 * Builds and fills the end-of-run screen, which also serves as a preview with a log-in button in
 * place of the points. Create lays out the scene objects and stores references to them, Setup
 * subscribes the buttons and makes the texts, and Init then writes one run's figures and picks
 * what is visible. Clicks travel from a button through a private handler to a public delegate, so
 * the owner decides what happens next. Outside Create, an element whose reference is empty is
 * skipped, so a partial layout still works.
 */
#include "runner/summary/GameSummaryUIDashvale.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/Format.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"
#include "runner/summary/PanelPointsAndCoins.h"

namespace runner {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

// The delegates are left out of this list, so a copy starts with no listeners and whoever owns it
// must subscribe again.
GameSummaryUIDashvale::GameSummaryUIDashvale(const GameSummaryUIDashvale& other)
    : core::TweenFadeUI(other),
      _objLevelReachedText(other._objLevelReachedText),
      _objHighScoreBanner(other._objHighScoreBanner),
      _objsWellDoneScreen(other._objsWellDoneScreen),
      _objLogInPanel(other._objLogInPanel),
      _textTitle(other._textTitle),
      _textLevelUp(other._textLevelUp),
      _textMetersRun(other._textMetersRun),
      _playerIcon(other._playerIcon),
      _buttonPlayAgain(other._buttonPlayAgain),
      _buttonExitGame(other._buttonExitGame),
      _buttonLogIn(other._buttonLogIn),
      _panelPointsAndCoins(other._panelPointsAndCoins) {}

// Defined here because the header only forward-declares LocString, and unique_ptr needs the full
// type to delete it.
GameSummaryUIDashvale::~GameSummaryUIDashvale() = default;

GameSummaryUIDashvale* GameSummaryUIDashvale::Create(engine::Transform* parent) {
    using core::PanelLayout;
    engine::SceneObject* root = PanelLayout::Panel(parent, "GameSummaryUIDashvale", {0, 0, 0, 1});
    auto* ui = root->AddComponent<GameSummaryUIDashvale>();
    engine::Transform* t = root->GetTransform();
    ui->_textTitle = PanelLayout::Label(t, "TextTitle", "", "", 64, {0, 560}, {700, 110});
    engine::Text* wellDone = PanelLayout::Label(t, "WellDoneStars", "", "* * *", 56, {0, 450}, {600, 90});
    ui->_objsWellDoneScreen.emplace_back(wellDone->GetSceneObject());
    ui->_textLevelUp = PanelLayout::Label(t, "TextLevelUp", "", "", 40, {0, 350}, {700, 80});
    // The level text and the object that hides it are the same label here, so switching the object
    // off hides the text.
    ui->_objLevelReachedText = ui->_textLevelUp.Get()->GetSceneObject();
    ui->_objHighScoreBanner =
        PanelLayout::Label(t, "HighScoreBanner", "", "High Score!", 44, {0, 260}, {600, 80})
            ->GetSceneObject();
    ui->_textMetersRun = PanelLayout::Label(t, "TextMetersRun", "", "", 40, {0, 170}, {700, 80});
    engine::SceneObject* icon = PanelLayout::Box(t, "PlayerIcon", {0, 60}, {140, 140});
    ui->_playerIcon = icon->AddComponent<engine::RawImage>();
    ui->_panelPointsAndCoins = PanelPointsAndCoins::Create(t);
    ui->_buttonPlayAgain = PanelLayout::AddButton(t, "ButtonPlayAgain", "CORE_NO_CONNECTION_SUBMIT", "try again", {0, -400});
    ui->_buttonExitGame = PanelLayout::AddButton(t, "ButtonExitGame", "CORE_EXIT", "exit", {0, -540});
    // This panel takes the same place and size as the points panel, {0, -150} and {700, 300}; Init
    // keeps one active and the other hidden.
    engine::SceneObject* logIn = PanelLayout::Box(t, "LogInPanel", {0, -150}, {700, 300});
    ui->_objLogInPanel = logIn;
    ui->_buttonLogIn = PanelLayout::AddButton(logIn->GetTransform(), "ButtonLogIn", "CORE_GAMESELECTOR_SETTINGS_LOGINOUT",
                                              "log in", {0, 0});
    root->SetActive(false);
    return ui;
}

void GameSummaryUIDashvale::Setup() {
    core::TweenFadeUI::Setup();
    // Each binding added here has its removal in Cleanup; a new button needs both, or its handler
    // stays subscribed after Cleanup.
    if (engine::Button* b = _buttonPlayAgain.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &GameSummaryUIDashvale::DoSelectPlayAgainButton));
    if (engine::Button* b = _buttonExitGame.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &GameSummaryUIDashvale::DoSelectExitGameButton));
    if (engine::Button* b = _buttonLogIn.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &GameSummaryUIDashvale::DoSelectLogInButton));
    Localize();
    if (PanelPointsAndCoins* panel = _panelPointsAndCoins.Get()) panel->Setup();
}

void GameSummaryUIDashvale::Cleanup() {
    // The strings are kept, so Init can still write its texts after Cleanup, but the three
    // handlers stay unsubscribed until the next Setup.
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _buttonPlayAgain.Get())
        b->onClick -= engine::Bind(this, &GameSummaryUIDashvale::DoSelectPlayAgainButton);
    if (engine::Button* b = _buttonExitGame.Get())
        b->onClick -= engine::Bind(this, &GameSummaryUIDashvale::DoSelectExitGameButton);
    if (engine::Button* b = _buttonLogIn.Get())
        b->onClick -= engine::Bind(this, &GameSummaryUIDashvale::DoSelectLogInButton);
}

void GameSummaryUIDashvale::Localize() {
    _locStringLevelUpText = std::make_unique<host::LocString>("DASHVALE_GAMESUMMARY_LEVELUP", "You reached level {0}!");
    _locStringMetersRun = std::make_unique<host::LocString>("DASHVALE_GAMESUMMARY_METERSRUN", "{0} meters run");
    _locStringGameOver = std::make_unique<host::LocString>("DASHVALE_GAMEOVER", "Game Over");
    _locStringWellDone = std::make_unique<host::LocString>("DASHVALE_WELLDONE", "Well Done!");
}

void GameSummaryUIDashvale::Init(const GameSummaryParameters& parameters, bool isPreviewMode) {
    // This is the last string Localize makes, so finding it set means that the other three exist
    // too.
    if (!_locStringWellDone) Localize();
    // Both start hidden, so that a reused screen does not carry a banner or level line from an
    // earlier run into a preview, which never turns them on.
    SetActive(_objHighScoreBanner, false);
    SetActive(_objLevelReachedText, false);
    PanelPointsAndCoins* points = _panelPointsAndCoins.Get();
    if (points) points->GetSceneObject()->SetActive(!isPreviewMode);
    SetActive(_objLogInPanel, isPreviewMode);
    if (!isPreviewMode) {
        if (points) points->InitData(parameters.PointsCollected, parameters.PointsRequiredForOneCoin);
        // Level 0 leaves the line hidden although its text is still written; level 4 shows "You
        // reached level 4!" if the default text is used.
        SetActive(_objLevelReachedText, parameters.LevelReached > 0);
        if (engine::Text* level = _textLevelUp.Get())
            level->SetText(engine::compat::Format(_locStringLevelUpText->ToString(), parameters.LevelReached));
        SetActive(_objHighScoreBanner, parameters.WasHighScore);
    }
    // The well-done objects and title belong to a run that ended with its last life; the back
    // button's exit is the one called "Game Over".
    for (const auto& object : _objsWellDoneScreen) SetActive(object, !parameters.DidQuitWithBackButton);
    // Title and meters are written in both modes, so a preview needs meaningful figures for these
    // too.
    if (engine::Text* title = _textTitle.Get())
        title->SetText(parameters.DidQuitWithBackButton ? _locStringGameOver->ToString() : _locStringWellDone->ToString());
    if (engine::Text* meters = _textMetersRun.Get())
        meters->SetText(engine::compat::Format(_locStringMetersRun->ToString(), parameters.MetersRun));
}

// The picture is independent of Init, which never touches it, so it can arrive later and stays
// until the next call replaces it.
void GameSummaryUIDashvale::SetProfilePictureTexture(std::shared_ptr<engine::Texture> texture) {
    if (engine::RawImage* icon = _playerIcon.Get()) icon->SetTexture(std::move(texture));
}

void GameSummaryUIDashvale::DoSelectPlayAgainButton() {
    // The delegate is tested first because a screen without a listener is allowed; the click then
    // does nothing.
    if (OnPlayAgainButtonSelected) OnPlayAgainButtonSelected();
}

void GameSummaryUIDashvale::DoSelectExitGameButton() {
    if (OnExitGameButtonSelected) OnExitGameButtonSelected();
}

void GameSummaryUIDashvale::DoSelectLogInButton() {
    if (OnButtonLogInSelected) OnButtonLogInSelected();
}

}  // namespace runner
