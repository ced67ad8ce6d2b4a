/*
 * Runs the market screen from opening to closing. Show clears old content, sends the market
 * request and fades the panel in; the answer is turned into special cards, pack cards and cart
 * rows, and then the main view appears. A click on a card or on the singles entry swaps the lists
 * for a detail view, and the back button returns. _request marks the one request whose answers
 * count, and _activePanel tells the back button and the analytics which view is open. Opening and
 * closing go through the active game's display if there is one, otherwise the panel acts by
 * itself.
 */
#include "legacymap/market/MarketPanel.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/UserData.h"
#include "backend/payloads/PayloadMarket.h"
#include "backend/requests/RequestMarket.h"
#include "backend/web/IWebService.h"
#include "core/ui/controls/CanvasFader.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "host/analytics/CancelledMarketPlaceTransactionPayload.h"
#include "host/analytics/EnteredMarketPlacePayload.h"
#include "host/analytics/SelectedMarketPlaceActionPayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/localization/ScriptLocalization.h"
#include "host/platform/IPlatformService.h"
#include "legacymap/GameManager.h"
#include "legacymap/GameUI.h"
#include "legacymap/LegacyPanelLayout.h"
#include "legacymap/LegacyServices.h"
#include "legacymap/RightBarPanel.h"
#include "legacymap/market/MarketCards.h"
#include "legacymap/market/MarketDetailPanels.h"
#include "selector/legacy/GameSpawnManager.h"

namespace legacymap {

namespace {

constexpr const char* ConnectionError = "Couldn't connect to the market server. Please try again later!";

// Finds the game through the spawner on each call, so no pointer to an ended game is kept. The
// result is null without a spawner, an active game or a GameManager on it.
GameManager* ActiveGameManager() {
    selector::GameSpawnManager* spawner = selector::GameSpawnManager::Instance();
    engine::SceneObject* game = spawner ? spawner->ActiveGame() : nullptr;
    return game ? game->GetComponent<GameManager>() : nullptr;
}

// A null result is a supported case, not a failure: callers then show or hide the panel directly.
GameUI* ActiveDisplay() {
    GameManager* game = ActiveGameManager();
    GameUI* display = game ? game->gameUI() : nullptr;
    if (!display) engine::Debug::LogWarning("MarketPanel: no active legacy game with a display; the market acts alone");
    return display;
}

// Fades in with a time of 0, so switching between views is immediate; only the panel as a whole
// uses _fadeTime.
void ShowSection(const engine::Ref<core::CanvasFader>& section) {
    if (core::CanvasFader* fader = section.Get()) fader->FadeIn(0, 1, true);
}

void HideSection(const engine::Ref<core::CanvasFader>& section) {
    if (core::CanvasFader* fader = section.Get()) {
        fader->FadeOut(0);
        // Interaction is switched off explicitly, so a section that is faded out does not keep
        // taking clicks meant for the view shown in its place.
        fader->SetInteractable(false);
    }
}

// Relies on a detail panel and its fader sharing one object, which is how the panels' Create
// functions build them. A missing fader gives null.
template <class T>
T* PanelOn(const engine::Ref<core::CanvasFader>& section) {
    core::CanvasFader* fader = section.Get();
    return fader ? fader->GetSceneObject()->GetComponent<T>() : nullptr;
}

engine::SceneObject* Section(engine::Transform* parent, const std::string& name) {
    return FadedFullScreenObject(parent, name, false);
}

// The screen a back-out from `view` reports.
const char* ScreenOf(MarketPanel::PanelType view) {
    using Screen = host::CancelledMarketPlaceTransactionPayload::Values::Screen;
    switch (view) {
        case MarketPanel::PanelType::SpecialInfo: return Screen::SpecialInfo;
        case MarketPanel::PanelType::PackInfo: return Screen::PackInfo;
        case MarketPanel::PanelType::SingleMarket: return Screen::SingleMarket;
        // The main market leaves the switch and shares the final return with any value outside the
        // enumeration.
        case MarketPanel::PanelType::MainMarket: break;
    }
    return Screen::MainMarket;
}

engine::Button* FirstButton(engine::SceneObject& object) { return object.GetComponentInChildren<engine::Button>(true); }

}  // namespace

MarketPanel::MarketPanel() = default;
MarketPanel::MarketPanel(const MarketPanel& other) = default;
MarketPanel::~MarketPanel() = default;

// --- layout --------------------------------------------------------------------------------------------

MarketPanel* MarketPanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = FadedFullScreenObject(parent, "MarketPanel", true);
    core::PanelLayout::AddImage(root, {0.05f, 0.05f, 0.1f, 0.97f});
    // The root is inactive while it is put together, because WhenCreated looks up the detail
    // panels through the faders assigned below. Its earlier state is restored at the end.
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    engine::Transform* t = root->GetTransform();
    auto* panel = root->AddComponent<MarketPanel>();
    panel->_textTitle = core::PanelLayout::Label(t, "Title", "", "", 44, {0, 600}, {520, 80});

    engine::SceneObject* specials = Section(t, "Specials");
    engine::SceneObject* specialList = core::PanelLayout::Box(specials->GetTransform(), "Content", {0, 280}, {700, 410});
    auto* specialLayout = specialList->AddComponent<engine::VerticalLayoutGroup>();
    specialLayout->SetSpacing(10);
    panel->_faderSpecials = specials->GetComponent<core::CanvasFader>();
    panel->_rtContentSpecial = core::PanelLayout::RectOf(specialList);
    // Card templates hang under the root, outside the lists, so they take no layout place. The
    // answer handler copies them into the lists.
    panel->_templateSpecialItem = MarketSpecialItem::Create(t);

    engine::SceneObject* packs = Section(t, "Packs");
    // Hung from its top edge at the screen's middle: showing the main market scrolls it back to 0.
    engine::SceneObject* packList = core::PanelLayout::Box(packs->GetTransform(), "Content", {0, 0}, {700, 520});
    core::PanelLayout::RectOf(packList)->SetPivot({0.5f, 1});
    auto* grid = packList->AddComponent<engine::GridLayoutGroup>();
    // The cells fit the list exactly: three of 220 with two gaps of 20 make its width of 700, and
    // two rows of 250 with one gap make its height of 520.
    grid->SetCellSize({220, 250});
    grid->SetSpacing({20, 20});
    panel->_faderPacks = packs->GetComponent<core::CanvasFader>();
    panel->_rtContentMarket = core::PanelLayout::RectOf(packList);
    panel->_templatePackItem = MarketPackItem::Create(t);
    engine::SceneObject* singleEntry = core::PanelLayout::Box(t, "SingleEntry", {0, 0}, {220, 250});
    core::PanelLayout::AddImage(singleEntry, {0.2f, 0.25f, 0.35f, 1}, false);
    core::PanelLayout::AddButton(singleEntry->GetTransform(), "Button", "PLUMORA_MARKET_SINGLE", "singles", {0, 0},
                                 {220, 250});
    // Hidden as a template; the copy placed in the pack grid is activated when an answer arrives.
    singleEntry->SetActive(false);
    panel->_templateSingle = singleEntry;

    // The panel stores the faders, not the detail components, since the views are switched by
    // fading. WhenCreated gets the components back through them.
    auto faderOf = [](engine::Component* part) { return part->GetSceneObject()->GetComponent<core::CanvasFader>(); };
    panel->_faderSpecialInfo = faderOf(MarketSpecialInfoPanel::Create(t));
    panel->_faderPackInfo = faderOf(MarketPackInfoPanel::Create(t));
    panel->_faderSingleMarket = faderOf(MarketSinglePanel::Create(t));
    engine::Button* back = core::PanelLayout::AddButton(t, "ButtonBack", "", "<", {-305, 600}, {110, 90});
    engine::SceneObject* spinner = core::PanelLayout::Box(t, "Spinner", {0, 0}, {400, 400});
    panel->_spinner = core::LoadingSpinnerUI::Build(*spinner);
    back->onClick += engine::Bind(panel, &MarketPanel::OnBackClicked);
    root->SetActive(wasActive);
    return panel;
}

// --- lifecycle ---------------------------------------------------------------------------------------

void MarketPanel::WhenCreated() {
    // Resolves what sits on the panel's own object and on the detail sections. It has to run after
    // Create has assigned the section faders, or the three detail panels would stay null.
    engine::SceneObject* own = GetSceneObject();
    _fader = own->GetComponent<core::CanvasFader>();
    _audioSource = own->GetComponent<engine::AudioSource>();
    _marketSpecialInfoPanel = PanelOn<MarketSpecialInfoPanel>(_faderSpecialInfo);
    _marketPackInfoPanel = PanelOn<MarketPackInfoPanel>(_faderPackInfo);
    _marketSinglePanel = PanelOn<MarketSinglePanel>(_faderSingleMarket);
    _marketSpecialItems.Clear();
    _marketPackItems.Clear();
    if (core::CanvasFader* fader = _fader.Get())
        fader->SetAlpha(_startHidden ? 0.0f : 1.0f);
    else
        engine::Debug::LogError("MarketPanel: no CanvasFader on the panel's object");
    if (core::LoadingSpinnerUI* spinner = _spinner.Get()) {
        spinner->Setup();
        spinner->Hide();
    }
}

// Listens for the opening event only while enabled. The matching removal in WhenDisabled names the
// same object and method, so that enabling again does not add a second subscription.
void MarketPanel::WhenEnabled() { RightBarPanel::OnMarketOpened() += engine::Bind(this, &MarketPanel::RequestShow); }

void MarketPanel::WhenDisabled() { RightBarPanel::OnMarketOpened() -= engine::Bind(this, &MarketPanel::RequestShow); }

void MarketPanel::WhenDestroyed() {
    // Gives up a request still under way and drops the handle, so a late answer no longer matches
    // it.
    if (_request) _request->Dispose();
    _request = nullptr;
}

void MarketPanel::EachFrame() {
    // Escape closes the whole market from whichever view is open, whereas the back button leaves a
    // detail view for the main market first.
    if (!IsActive() || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // Backing out with the device key is reported as the back button reports it; the cards stay
    // until the next opening.
    SendCancelled(ScreenOf(_activePanel));
    HideThroughDisplay();
}

// Judges by alpha alone, so a panel partway through a fade counts as active, and one without a
// fader is inactive.
bool MarketPanel::IsActive() const {
    core::CanvasFader* fader = _fader.Get();
    return fader && fader->Alpha() != 0;
}

void MarketPanel::PlaySound() {
    if (engine::AudioSource* audio = _audioSource.Get()) audio->Play();
}

// --- opening and closing -------------------------------------------------------------------------------

void MarketPanel::RequestShow() {
    if (GameUI* display = ActiveDisplay())
        display->Show(GameUI::PanelTypes::MarketPanel);
    else
        Show();
}

// Hides before clearing: Hide stops the countdowns of cards that must still exist at that point,
// and Clear then destroys them.
void MarketPanel::RequestHide() {
    HideThroughDisplay();
    Clear();
}

void MarketPanel::HideThroughDisplay() {
    if (GameUI* display = ActiveDisplay())
        display->Hide(GameUI::PanelTypes::MarketPanel);
    else
        Hide(false);
}

// Opens the panel with fresh content; a panel that is already visible is left as it is. Old cards
// are cleared first because closing with the device key leaves them in place.
void MarketPanel::Show() {
    if (IsActive()) return;
    Clear();
    SendMarketRequest();
    if (core::CanvasFader* fader = _fader.Get()) fader->FadeIn(_fadeTime, 1, true);
    PlaySound();
    GameManager* game = ActiveGameManager();
    // Only a Tumbra game gets a title here. For other games, or without one, the label is emptied
    // so no earlier title remains.
    const bool tumbra = game && game->GameType_ == GameManager::GameType::Tumbra;
    SetLabel(_textTitle, tumbra ? "tumbra " + host::ScriptLocalization::CORE_MARKET() : std::string());
    // The same test picks both the screen type stored for the host and the screen named in the
    // analytics event, which keeps the two in agreement. No active game counts as the camera
    // screen.
    const bool onMap = game && game->ActiveGameState == GameManager::GameState::Map;
    host::AppData::SetLastMarketScreenType(onMap ? host::AppData::MarketScreenType::spendablesHomepage
                                                 : host::AppData::MarketScreenType::spendablesCamera);
    host::IPlatformService* platform = LegacyServices::Platform();
    // Only the analytics event depends on the platform service; the market is already open by this
    // point.
    if (!platform) return;
    host::EnteredMarketPlacePayload event;
    event.gameId = backend::UserData::GameId();
    event.gameSessionId = host::AppData::GameSessionId();
    event.screen = onMap ? host::EnteredMarketPlacePayload::Values::Screen::SpendablesHomepage
                         : host::EnteredMarketPlacePayload::Values::Screen::SpendablesCamera;
    platform->SendPayloadAnalytic(event);
}

// Fades out and stops the countdowns but keeps the cards, which are removed by Clear. A panel that
// is already hidden returns early, so no second sound is played.
void MarketPanel::Hide(bool isInstant) {
    if (!IsActive()) return;
    if (core::CanvasFader* fader = _fader.Get()) fader->FadeOut(isInstant ? 0 : _fadeTime);
    PlaySound();
    StopCountdowns();
}

// Hidden cards can outlive the closing. If their countdowns ran on, an ending deal would raise
// OnExpired and fetch the market again for a closed panel.
void MarketPanel::StopCountdowns() {
    for (const auto& [title, card] : _marketSpecialItems)
        if (MarketSpecialItem* c = card.Get()) c->StopTimer();
    if (MarketSpecialInfoPanel* info = _marketSpecialInfoPanel.Get()) info->StopTimer();
}

// --- the market request --------------------------------------------------------------------------------

void MarketPanel::SendMarketRequest() {
    auto parameters = std::make_shared<backend::RequestMarket::Parameters>();
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    // Without a database manager the request is still sent, with an empty token.
    parameters->authToken = database ? database->AuthToken() : std::string();
    parameters->gameId = backend::UserData::GameId();
    auto request = std::make_shared<backend::RequestMarket>(parameters);
    // Stored before Send, so that even an answer arriving during that call finds its request to be
    // the current one.
    _request = request;
    // Each answer checks that its request is still the panel's: a cleared one is never heard.
    const backend::RequestMarket* sent = request.get();
    request->onSuccess += engine::Bind(this, [this, sent](std::shared_ptr<backend::PayloadMarket> payload) {
        if (_request.get() == sent) DoRequestMarketSuccess(payload);
    });
    // Error, timeout and drop share one path that closes the market with a message. Cancelling
    // only takes the spinner away.
    auto failed = engine::Bind(this, [this, sent](backend::IWebService*) {
        if (_request.get() == sent) DoRequestMarketError();
    });
    request->onError += failed;
    request->onTimeout += failed;
    request->onDrop += failed;
    request->onCancelled += engine::Bind(this, [this, sent](backend::IWebService*) {
        if (_request.get() == sent) HideSpinner();
    });
    // The spinner goes up before sending, so that an answer hides it after it was shown and not
    // the other way round.
    ShowSpinner();
    request->Send();
}

void MarketPanel::DoRequestMarketSuccess(const std::shared_ptr<backend::PayloadMarket>& payload) {
    // Kept alive while its answer is handled: a refresh from here replaces the panel's handle.
    std::shared_ptr<backend::RequestMarket> answering = _request;
    // A success without a payload has nothing to show and is handled like a failed request.
    if (!payload) {
        DoRequestMarketError();
        return;
    }
    MarketSpecialItem* specialTemplate = _templateSpecialItem.Get();
    engine::Transform* specialContent = _rtContentSpecial.Get();
    if (!payload->Specials.empty() && (!specialTemplate || !specialContent))
        engine::Debug::LogError("MarketPanel: no special card template or container; specials not shown");
    else
        for (const backend::PayloadMarketSpecialItem& entry : payload->Specials) {
            // Cards are keyed by title, so of two specials with the same title the first is kept
            // and the second is skipped with a warning.
            if (_marketSpecialItems.Contains(entry.Title)) {
                engine::Debug::LogWarning("MarketPanel: a special titled \"" + entry.Title + "\" is shown; skipped");
                continue;
            }
            MarketSpecialItem* card = engine::Instantiate(*specialTemplate, specialContent, false);
            if (!card) continue;
            card->GetSceneObject()->SetActive(true);
            const std::string title = entry.Title;
            if (engine::Button* button = FirstButton(*card->GetSceneObject()))
                button->onClick += engine::Bind(this, [this, title] {
                    if (auto* found = _marketSpecialItems.Find(title))
                        if (MarketSpecialItem* c = found->Get()) c->OnClickPurchase();
                });
            card->Set(entry);
            // When a card's deal ends, the whole market is fetched again, not just the one card.
            card->OnExpired = engine::Bind(this, &MarketPanel::DoRefreshMarket);
            _marketSpecialItems.Insert(title, card);
        }

    MarketPackItem* packTemplate = _templatePackItem.Get();
    engine::Transform* marketContent = _rtContentMarket.Get();
    if (!payload->Packs.empty() && (!packTemplate || !marketContent))
        engine::Debug::LogError("MarketPanel: no pack card template or container; packs not shown");
    else
        for (const backend::PayloadMarketItem& entry : payload->Packs) {
            // Packs have a map of their own, so a pack may carry the same title as a special; only
            // a second pack with that title is skipped.
            if (_marketPackItems.Contains(entry.Title)) {
                engine::Debug::LogWarning("MarketPanel: a pack titled \"" + entry.Title + "\" is shown; skipped");
                continue;
            }
            MarketPackItem* card = engine::Instantiate(*packTemplate, marketContent, false);
            if (!card) continue;
            card->GetSceneObject()->SetActive(true);
            const std::string title = entry.Title;
            if (engine::Button* button = FirstButton(*card->GetSceneObject()))
                button->onClick += engine::Bind(this, [this, title] {
                    if (auto* found = _marketPackItems.Find(title))
                        if (MarketPackItem* c = found->Get()) c->OnClickPurchase();
                });
            card->Set(entry);
            _marketPackItems.Insert(title, card);
        }

    if (MarketSinglePanel* singles = _marketSinglePanel.Get())
        for (const backend::PayloadMarketItem& entry : payload->Singles) singles->Add(entry);
    else if (!payload->Singles.empty())
        engine::Debug::LogError("MarketPanel: no singles cart; singles not shown");

    engine::SceneObject* singleTemplate = _templateSingle.Get();
    // At most one entry leads to the cart. It is added after the packs into the same grid, even
    // when the answer holds no singles, and Clear resets _singleButton so that the next answer
    // makes a new one.
    if (!_singleButton && singleTemplate && marketContent) {
        engine::SceneObject* entry = engine::Instantiate(*singleTemplate, marketContent, false);
        entry->SetActive(true);
        _singleButton = entry;
        if (engine::Button* button = FirstButton(*entry))
            button->onClick += engine::Bind(this, &MarketPanel::DoShowSingleMarket);
    } else if (!_singleButton) {
        engine::Debug::LogError("MarketPanel: no singles entry template or container; the cart cannot be opened");
    }
    ShowMainMarket();
    HideSpinner();
}

// Ends a failed opening: the content is cleared, the panel hidden and the message shown, so the
// user is not left on an empty market.
void MarketPanel::DoRequestMarketError() {
    // Clear releases the panel's handle, while this runs from a callback of that same request; the
    // local copy keeps it alive until the end.
    std::shared_ptr<backend::RequestMarket> answering = _request;
    engine::Debug::LogError("DoRequestMarketError");
    HideSpinner();
    Clear();
    HideThroughDisplay();
    if (core::MessageManager* messages = core::MessageManager::Instance())
        messages->Show(ConnectionError, true, 0.25f, false, true, 5, 35);
}

// Replaces the content while the panel stays open. Clear drops the previous request first, so its
// answer cannot add cards beside the new ones.
void MarketPanel::DoRefreshMarket() {
    Clear();
    SendMarketRequest();
}

// Brings the panel back to having no request and no content. It runs before each fetch, after a
// failure and after a requested close, and is harmless when there is nothing to remove.
void MarketPanel::Clear() {
    if (_request) _request->Dispose();
    _request = nullptr;
    // The dropped request's callbacks no longer pass the check against _request, so they would not
    // take the spinner away.
    HideSpinner();
    for (const auto& [title, ref] : _marketSpecialItems)
        if (MarketSpecialItem* card = ref.Get()) {
            // Emptied before the card is destroyed, so that a countdown that is still running
            // cannot ask for another refresh.
            card->OnExpired = {};
            engine::Destroy(card->GetSceneObject());
        }
    _marketSpecialItems.Clear();
    for (const auto& [title, ref] : _marketPackItems)
        if (MarketPackItem* card = ref.Get()) engine::Destroy(card->GetSceneObject());
    _marketPackItems.Clear();
    if (MarketSinglePanel* singles = _marketSinglePanel.Get()) singles->Clear();
    if (engine::SceneObject* entry = _singleButton.Get()) engine::Destroy(entry);
    _singleButton = nullptr;
    HideAll();
}

// --- views ---------------------------------------------------------------------------------------------

void MarketPanel::OnSpecialItemClicked(MarketSpecialItem* item) {
    if (!item) return;
    HideSpecials();
    HidePacks();
    if (MarketSpecialInfoPanel* info = _marketSpecialInfoPanel.Get()) info->Set(item);
    ShowSpecialInfo();
    SendSelectedAction(item->Id(), item->Type());
}

// Follows the same steps as a special: lists away, detail filled, view shown, choice reported. A
// null card leaves the current view untouched.
void MarketPanel::OnPackItemClicked(MarketPackItem* item) {
    if (!item) return;
    HideSpecials();
    HidePacks();
    if (MarketPackInfoPanel* info = _marketPackInfoPanel.Get()) info->Set(item);
    ShowPackInfo();
    SendSelectedAction(item->Id(), item->Type());
}

void MarketPanel::DoShowSingleMarket() {
    HideSpecials();
    HidePacks();
    ShowSingleMarket();
    // No single item has been chosen yet, so the report carries the fixed id and type that stand
    // for the cart as a whole.
    SendSelectedAction(host::SelectedMarketPlaceActionPayload::Values::SingleMarket::SingleSpendableIds,
                       host::SelectedMarketPlaceActionPayload::Values::SingleMarket::SingleSpendableTypes);
}

void MarketPanel::OnBackClicked() {
    // Remembered because ShowMainMarket overwrites _activePanel, while the report must name the
    // screen that was left. Backing out of a pack hides it, sets MainMarket and still reports
    // PackInfo.
    const PanelType view = _activePanel;
    switch (view) {
        case PanelType::MainMarket: RequestHide(); break;
        case PanelType::SpecialInfo: HideSpecialInfo(); break;
        case PanelType::PackInfo: HidePackInfo(); break;
        case PanelType::SingleMarket: HideSingleMarket(); break;
    }
    if (view != PanelType::MainMarket) ShowMainMarket();
    SendCancelled(ScreenOf(view));
}

// Reports which item was opened, with the game and session it belongs to. Without a platform
// service nothing is sent.
void MarketPanel::SendSelectedAction(const std::string& itemId, const std::string& itemType) {
    host::IPlatformService* platform = LegacyServices::Platform();
    if (!platform) return;
    host::SelectedMarketPlaceActionPayload event;
    event.gameId = backend::UserData::GameId();
    event.gameSessionId = host::AppData::GameSessionId();
    event.itemId = itemId;
    event.itemType = itemType;
    platform->SendPayloadAnalytic(event);
}

void MarketPanel::SendCancelled(const std::string& screen) {
    host::IPlatformService* platform = LegacyServices::Platform();
    if (!platform) return;
    host::CancelledMarketPlaceTransactionPayload event;
    event.gameId = backend::UserData::GameId();
    event.gameSessionId = host::AppData::GameSessionId();
    event.screen = screen;
    platform->SendPayloadAnalytic(event);
}

// Starts the spinner's show animation; a panel built without a spinner simply goes on without one.
void MarketPanel::ShowSpinner(bool) {
    if (core::LoadingSpinnerUI* spinner = _spinner.Get()) spinner->ShowTween();
}

void MarketPanel::HideSpinner(bool) {
    if (core::LoadingSpinnerUI* spinner = _spinner.Get()) spinner->HideTween();
}

void MarketPanel::ShowSpecials() { ShowSection(_faderSpecials); }
void MarketPanel::HideSpecials() { HideSection(_faderSpecials); }
void MarketPanel::ShowPacks() { ShowSection(_faderPacks); }
void MarketPanel::HidePacks() { HideSection(_faderPacks); }

// Shows both lists and makes the main market the active view. It does not hide a detail view;
// callers do that beforehand, through the back button's switch or through Clear.
void MarketPanel::ShowMainMarket() {
    ShowPacks();
    ShowSpecials();
    _activePanel = PanelType::MainMarket;
    if (engine::RectTransform* content = _rtContentMarket.Get()) {
        engine::Vector2 position = content->AnchoredPosition();
        // Only the vertical scroll is reset; the horizontal position is kept.
        position.y = 0;
        content->SetAnchoredPosition(position);
    }
}

void MarketPanel::HideMainMarket() {
    HideSpecials();
    HidePacks();
}

void MarketPanel::ShowSpecialInfo() {
    ShowSection(_faderSpecialInfo);
    // Recorded on showing only. Hiding a view leaves _activePanel as it is, so whoever hides one
    // must show another to keep the back button right.
    _activePanel = PanelType::SpecialInfo;
}
void MarketPanel::HideSpecialInfo() { HideSection(_faderSpecialInfo); }

void MarketPanel::ShowPackInfo() {
    ShowSection(_faderPackInfo);
    _activePanel = PanelType::PackInfo;
}
void MarketPanel::HidePackInfo() { HideSection(_faderPackInfo); }

void MarketPanel::ShowSingleMarket() {
    ShowSection(_faderSingleMarket);
    _activePanel = PanelType::SingleMarket;
}
void MarketPanel::HideSingleMarket() { HideSection(_faderSingleMarket); }

// Run by Clear before new content is loaded. _activePanel keeps its value until the next answer
// calls ShowMainMarket.
void MarketPanel::HideAll() {
    HideSpecialInfo();
    HidePackInfo();
    HidePacks();
    HideSingleMarket();
}

}  // namespace legacymap
