/*
 * Runs the game's homepage in one of two modes, chosen in `SetupState` from a redirect id kept in
 * the engine's registry. An ordinary visit binds handlers to the panels, shows them and then
 * reacts to taps, which open panels, message the host or lead to a collectible's location. A
 * redirect visit binds and shows nothing, clears the stored id in `InitState` and moves on in
 * `StartGame`. Panels are looked up at each use and may be missing. `UnbindHandlers` mirrors
 * `BindHandlers`, so a binding added to one needs its removal in the other.
 */
#include "session/states/homepage/GameHomepageState.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/offline/OfflineManager.h"
#include "backend/requests/RequestMarket.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/transactions/TransactionServices.h"
#include "core/AppConstants.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/ISceneStatesController.h"
#include "core/IUserGameDataManager.h"
#include "engine/compat/NumberFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/analytics/TappedChallengeBannerPayload.h"
#include "host/analytics/TappedCollectibleJournalPayload.h"
#include "host/analytics/TappedExitButtonPayload.h"
#include "host/analytics/ViewedWheelOfFortunePayload.h"
#include "host/audio/TweenAudio.h"
#include "host/messages/PayloadMessageUI.h"
#include "host/platform/IPlatformService.h"
#include "meta/ui/HomepageUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/LeaderboardPageUI.h"
#include "meta/ui/MarketplaceUI.h"
#include "meta/ui/MyStatsUI_RF.h"
#include "session/scene/IGameSceneController.h"
#include "session/states/IGameStatesController.h"
#include "session/ui/HomepageNavBarUI.h"
#include "session/ui/IGameSceneUI.h"
#include "session/ui/ItemCollectedSequenceUI.h"

namespace session {

namespace {

// The redirect is shared by every homepage state of the run and reset with the engine.
struct RedirectSlot {
    // The collectible to go on to; empty means that no redirect is waiting.
    std::string id;
};

// Null when no engine is running. Reading the redirect then gives an empty id, and setting it does
// nothing.
RedirectSlot* Redirect() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<RedirectSlot>() : nullptr;
}

}  // namespace

GameHomepageState::GameHomepageState() = default;
GameHomepageState::GameHomepageState(const GameHomepageState& other) = default;

std::string GameHomepageState::CollectibleRedirectID() {
    RedirectSlot* slot = Redirect();
    return slot ? slot->id : std::string();
}

// Takes effect at the next `SetupState`. An id set during an ordinary visit stays in the slot
// until the homepage is entered again.
void GameHomepageState::SetCollectibleRedirectID(const std::string& id) {
    if (RedirectSlot* slot = Redirect()) slot->id = id;
}

// --- panels --------------------------------------------------------------------------------------

ItemCollectedSequenceUI* GameHomepageState::_itemCollectedSequenceUI() const {
    // This lookup and the ones below ask the scene UI anew each time and pass a missing one on as
    // null, so every caller tests the result.
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetItemCollectedSequenceUI() : nullptr;
}

meta::MarketplaceUI* GameHomepageState::_marketplaceUI() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetMarketplaceUI() : nullptr;
}

meta::HomepageUI* GameHomepageState::_homepageUI() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetHomepageUI() : nullptr;
}

HomepageNavBarUI* GameHomepageState::_navBarUI() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->NavBarUI() : nullptr;
}

meta::MyStatsUI_RF* GameHomepageState::_myStatsUI() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->MyStatsUI() : nullptr;
}

// --- enter ---------------------------------------------------------------------------------------

void GameHomepageState::Setup() {
    GameState::Setup();
    if (host::TweenAudio* music = musicAudio.Get()) music->Setup();
}

void GameHomepageState::SetupState() {
    GameState::SetupState();
    // Copied into the state because `InitState` empties the shared slot before `StartGame` needs
    // the id.
    _redirectId = CollectibleRedirectID();
    // Decides the mode for the whole visit: with an empty id the page is shown, with "c7"
    // `StartGame` goes straight on to collectible "c7". Later steps test this flag and not the
    // slot, which is cleared on the way.
    _isRedirectVisit = !_redirectId.empty();
    // A redirect visit only passes through: nothing is bound, nothing is shown.
    if (_isRedirectVisit) return;
    BindHandlers();
}

// Connects the page to its panels, each group only if its panel exists. `UnbindHandlers` repeats
// the same object and method pairs.
void GameHomepageState::BindHandlers() {
    if (HomepageNavBarUI* bar = _navBarUI()) {
        bar->OnProfileButtonClicked += engine::Bind(this, &GameHomepageState::DoProfileButtonClicked);
        bar->OnLeaderboardButtonClicked += engine::Bind(this, &GameHomepageState::DoLeaderboardButtonClicked);
        bar->OnTutorialButtonClicked += engine::Bind(this, &GameHomepageState::DoTutorialButtonClicked);
        bar->OnMarketButtonClicked += engine::Bind(this, &GameHomepageState::DoMarketplaceButtonClicked);
        bar->OnInventoryButtonClicked += engine::Bind(this, &GameHomepageState::DoInventoryButtonClicked);
    }
    // This event comes from the player data and not from a panel, so it needs its own removal even
    // when the panels are gone.
    if (IUserGameDataManager* user = _userGameDataManager())
        user->OnNewCollectibleSequence() += engine::Bind(this, &GameHomepageState::OnCollectibleSequence);
    if (meta::HomepageUI* page = _homepageUI()) {
        page->OnCoinsButtonClicked += engine::Bind(this, &GameHomepageState::DoJournalCoinsButtonClicked);
        page->OnCollectibleClicked += engine::Bind(this, &GameHomepageState::DoJournalCollectibleClicked);
        page->OnChallengeClicked += engine::Bind(this, &GameHomepageState::DoClickedChallengeBanner);
        page->OnCloseButtonClicked += engine::Bind(this, &GameHomepageState::DoButtonExitClicked);
    }
    if (meta::InventoryPanelUI* inventory = _inventoryPanel()) {
        inventory->OnCoinsButtonClicked += engine::Bind(this, &GameHomepageState::DoInventoryCoinsButtonClicked);
        inventory->OnBackButtonClicked += engine::Bind(this, &GameHomepageState::DoInventoryBackButtonClicked);
    }
    if (meta::MyStatsUI_RF* stats = _myStatsUI()) {
        // The stats panel passes its board's profile taps on as OnLeaderboardProfileSelected; hearing
        // the board as well would open the profile twice per tap.
        if (meta::LeaderboardPageUI* board = stats->Leaderboard()) {
            board->OnLeaderboardExpanded += engine::Bind(this, &GameHomepageState::DoLeaderboardExpanded);
            board->OnLeaderbordCollapsed += engine::Bind(this, &GameHomepageState::DoLeaderboardCollapsed);
        }
        stats->OnLeaderboardProfileSelected += engine::Bind(this, &GameHomepageState::DoLeaderboardProfileClicked);
        stats->OnLeaderboardsTabSelected += engine::Bind(this, &GameHomepageState::DoMyStatsLeaderboardTabSelected);
        stats->OnChallengesTabSelected += engine::Bind(this, &GameHomepageState::DoMyStatsChallengesTabSelected);
        stats->OnPanelExitBackButtonSelected += engine::Bind(this, &GameHomepageState::DoMystatsBackButtonSelected);
        stats->OnPanelExitBackHardwareSelected +=
            engine::Bind(this, &GameHomepageState::DoMystatsBackHardwareButtonSelected);
        stats->OnCoinsButtonSelected += engine::Bind(this, &GameHomepageState::DoMyStatsCoinsButtonSelected);
    }
    // Tells `UnbindHandlers` that there is something to undo. A redirect visit never gets here, so
    // its clean-up leaves the panels alone.
    _handlersBound = true;
}

// The leaderboard gets its parameters before the base's start step. There is no mode test here, so
// a redirect visit sets it up as well.
void GameHomepageState::StartState() {
    SetupLeaderboard();
    GameState::StartState();
}

// Takes a snapshot of the player, the game and the collectibles for the stats panel. Missing
// managers leave empty strings or an empty list, and without the panel nothing is gathered.
void GameHomepageState::SetupLeaderboard() {
    meta::MyStatsUI_RF* stats = _myStatsUI();
    if (!stats) return;
    core::IAppDataManager* appData = _appDataManager();
    IGameDataManager* game = _gameDataManager();
    IUserGameDataManager* user = _userGameDataManager();
    meta::LeaderboardPageUI::Parameters p;
    p.AuthToken = appData ? appData->GetAuthToken() : std::string();
    p.BaseUrl = appData ? appData->GetEditorBaseUrl() : std::string();
    p.GameId = SelectedGameId();
    // False only for a player known to be signed in. Someone not signed in gets true, and so does
    // a visit without app data.
    p.ShowPublicLeaderboards = !(appData && appData->IsUserAuthenticated());
    p.CollectiblesData = game ? game->Collectibles() : IGameDataManager::CollectibleList{};
    p.LocalUsername = appData ? appData->UserName() : std::string();
    p.LocalProfileURL = user ? user->ProfileURL() : std::string();
    stats->InitLeaderboard(p);
}

void GameHomepageState::InitState() {
    if (_isRedirectVisit) {
        // The redirect is used up here. Left in the slot, it would send the player away again at
        // every later return to the homepage. `_redirectId` still holds the id for `StartGame`.
        SetCollectibleRedirectID("");
        GameState::InitState();
        return;
    }
    // The inventory is made interactable before it is shown, and all the panels are asked to show
    // before the base's step runs.
    if (meta::InventoryPanelUI* inventory = _inventoryPanel()) inventory->SetInteractable(true);
    ShowInventoryPanel({});
    if (meta::HomepageUI* page = _homepageUI()) page->Show();
    if (HomepageNavBarUI* bar = _navBarUI()) bar->Show();
    GameState::InitState();
}

void GameHomepageState::StartTransition() {
    // The loading animation stays up for the location the redirect goes on to.
    if (_isRedirectVisit) {
        // Reports the transition as done without running the base's, so the visit goes straight to
        // its next step.
        StartTransitionDone();
        return;
    }
    GameState::StartTransition();
}

void GameHomepageState::StartProcess() {
    if (!_isRedirectVisit) {
        backend::OfflineManager* store = backend::OfflineManager::Instance();
        // The message needs all three: a store, offline mode off and no connection. In offline
        // mode a missing connection is expected and stays silent. The message doesn't hold up the
        // visit, since the base step below runs either way.
        if (store && !store->UseOfflineMode() && !store->HasInternetConnection()) ShowInternetConnectionFailure();
        if (host::TweenAudio* music = musicAudio.Get()) music->PlayTween();
    }
    GameState::StartProcess();
}

// A redirect visit skips the base's start and leaves for the location, using the copy of the id
// taken in `SetupState`.
void GameHomepageState::StartGame() {
    if (!_isRedirectVisit) {
        GameState::StartGame();
        return;
    }
    GoToCollectibleLocationState(_redirectId);
}

// --- navigation ----------------------------------------------------------------------------------

void GameHomepageState::GoToCollectibleLocationState(const std::string& collectibleId) {
    // The selection is written before the state change, because `GoTo` carries only the state's
    // key. The collectible states read the id from the game data, for example when they build
    // their transaction.
    if (IGameDataManager* game = _gameDataManager()) game->SetSelectedCollectibleId(collectibleId);
    if (IGameStatesController* machine = _gameStatesController())
        machine->GoTo("COLLECTIBLE_LOCATION", false, false);
}

void GameHomepageState::GoToGameSelector() {
    // The game selector is an app scene and not a state of this game, so the request goes to the
    // scene controller and not to the game's state machine.
    if (core::ISceneStatesController* app = _sceneStatesController())
        app->GoTo(core::AppConstants::SceneStates::GameSelector, false, false);
}

void GameHomepageState::PresentExitUIDone() { GoToGameSelector(); }

// --- handlers ------------------------------------------------------------------------------------

void GameHomepageState::DoJournalCollectibleClicked(const std::string& collectibleId) {
    IUserGameDataManager* user = _userGameDataManager();
    // Collectibles stay closed until the gift box is recorded as rewarded, a flag the first-time
    // state sets once the spendable transaction is answered. Missing player data counts as not
    // rewarded. The tap is dropped, not queued, so the player has to tap again.
    if (!user || !user->IsGiftboxRewarded()) {
        engine::Debug::LogWarning("Waiting for the giftbox transaction to complete!");
        return;
    }
    GoToCollectibleLocationState(collectibleId);
}

void GameHomepageState::DoClickedChallengeBanner() {
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    // Only the connection is tested, so without one the connection message appears even in offline
    // mode. `DoLeaderboardButtonClicked` asks about offline mode first.
    if (store && !store->HasInternetConnection()) {
        ShowInternetConnectionFailure();
        return;
    }
    core::IAppDataManager* appData = _appDataManager();
    // Created before the platform is tested, so the panel session exists even when no event can be
    // sent.
    const std::string panelSession = appData ? appData->CreateSessionId("ChallengePanel") : std::string();
    if (host::IPlatformService* platform = _platformService()) {
        host::TappedChallengeBannerPayload event;
        event.gameSessionId = GameSessionId();
        event.gameId = SelectedGameId();
        IUserGameDataManager* user = _userGameDataManager();
        if (user) {
            event.challengeId = user->GetCurrentChallengeId();
            // Time left as end minus now, with the end converted to UTC to match the clock. An end
            // 90 minutes ahead gives 5400 seconds, and one a minute in the past gives -60, as
            // nothing clamps the value at zero.
            const double seconds =
                (user->GetCurrentChallengeEndDateTime().ToUniversalTime() - host::AnalyticsContext::UtcNow())
                    .TotalSeconds();
            // Sent as text with up to 15 significant digits, so 90.5 seconds becomes "90.5".
            event.timeLeft = engine::compat::ToString(seconds, "G15");
        }
        event.challengePanelSessionId = panelSession;
        platform->SendPayloadAnalytic(event);
    }
    if (meta::MyStatsUI_RF* stats = _myStatsUI()) {
        // The panel opens whether or not an event was sent: a missing platform costs the analytic
        // and not the tap.
        stats->ShowTween();
        stats->SelectChallengesTab();
    }
}

void GameHomepageState::DoLeaderboardButtonClicked() {
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    // Offline mode is tested before the connection. A player in offline mode without a connection
    // is told that the feature is not available there, and not that the connection failed. With no
    // store at all, neither test applies and the panel opens.
    if (store && store->UseOfflineMode()) {
        ShowFeatureNotAvailableInOfflineMode();
        return;
    }
    if (store && !store->HasInternetConnection()) {
        ShowInternetConnectionFailure();
        return;
    }
    if (meta::MyStatsUI_RF* stats = _myStatsUI()) {
        stats->ShowTween();
        stats->SelectLeaderboardTab();
    }
}

void GameHomepageState::DoProfileButtonClicked() {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::PayloadMessageUI message;
    // The same message text as in `DoLeaderboardProfileClicked`. Here `Value` stays unset, while
    // there it carries the id of the tapped user.
    message.Message = "3";
    message.GameId = SelectedGameId();
    platform->SendPayloadMessage(message);
}

void GameHomepageState::DoLeaderboardProfileClicked(const std::string& userId) {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::PayloadMessageUI message;
    message.Message = "3";
    message.Value = userId;
    message.GameId = SelectedGameId();
    platform->SendPayloadMessage(message);
}

void GameHomepageState::DoJournalCoinsButtonClicked() {
    if (IGameSceneController* scene = _gameSceneController()) scene->NativeCoinShop();
}

void GameHomepageState::DoInventoryButtonClicked() {
    if (meta::InventoryPanelUI* inventory = _inventoryPanel()) inventory->ShowTween();
}

void GameHomepageState::DoMyStatsLeaderboardTabSelected() {
    // Stored first, because the event below and the later back and coins events all read it.
    // Selecting this tab sends "leaderboardTab" with "leaderboard", and a back tap afterwards
    // sends "back" with "leaderboard".
    previousMyStatsTab = "leaderboard";
    SendTappedButtonInMyStatsAnalytics(previousMyStatsTab + "Tab", previousMyStatsTab, "");
}

void GameHomepageState::DoMyStatsChallengesTabSelected() {
    // Replaces the remembered tab, so a coins tap after this one is reported under "challenges".
    previousMyStatsTab = "challenges";
    SendTappedButtonInMyStatsAnalytics(previousMyStatsTab + "Tab", previousMyStatsTab, "");
}

void GameHomepageState::DoMystatsBackButtonSelected() {
    SendTappedButtonInMyStatsAnalytics("back", previousMyStatsTab, "");
}

// Kept apart from the on-screen back button so that the analytic can tell the two ways out from
// each other.
void GameHomepageState::DoMystatsBackHardwareButtonSelected() {
    SendTappedButtonInMyStatsAnalytics("hardwareBack", previousMyStatsTab, "");
}

void GameHomepageState::DoMyStatsCoinsButtonSelected() {
    SendTappedButtonInMyStatsAnalytics("coins", previousMyStatsTab, "");
    if (IGameSceneController* scene = _gameSceneController()) scene->NativeCoinShop();
}

void GameHomepageState::DoButtonExitClicked() {
    // Records the tap and not the exit: the event is sent before the exit prompt comes up,
    // whatever the player answers there.
    if (host::IPlatformService* platform = _platformService()) {
        host::TappedExitButtonPayload event;
        event.gameSessionId = GameSessionId();
        event.gameId = SelectedGameId();
        platform->SendPayloadAnalytic(event);
    }
    PresentExitToHomepageUI();
}

// Plays the collected-item sequence when the player data raises a new collectible. The id is not
// used, and without the panel nothing happens.
void GameHomepageState::OnCollectibleSequence(const std::string&) {
    ItemCollectedSequenceUI* panel = _itemCollectedSequenceUI();
    if (!panel) return;
    // Bound for one sequence only, and therefore not part of `BindHandlers`.
    // `DoCompletedItemCollectedSequence` takes it off again; otherwise each further sequence would
    // add another handler to the panel.
    panel->OnSequenceCompleted += engine::Bind(this, &GameHomepageState::DoCompletedItemCollectedSequence);
    panel->ShowTween();
}

void GameHomepageState::DoCompletedItemCollectedSequence() {
    if (ItemCollectedSequenceUI* panel = _itemCollectedSequenceUI())
        panel->OnSequenceCompleted -= engine::Bind(this, &GameHomepageState::DoCompletedItemCollectedSequence);
}

void GameHomepageState::SendTappedCollectibleJournalAnalytic(const std::string& collectibleId) {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::TappedCollectibleJournalPayload event;
    event.gameSessionId = GameSessionId();
    event.gameId = SelectedGameId();
    event.collectibleId = collectibleId;
    IUserGameDataManager* user = _userGameDataManager();
    // Missing player data is reported as not collected.
    event.isCollected = user && user->IsCollectibleUnlocked(collectibleId);
    platform->SendPayloadAnalytic(event);
}

void GameHomepageState::SendViewedWheelOfFortuneAnalytics() {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::ViewedWheelOfFortunePayload event;
    event.gameSessionId = GameSessionId();
    event.gameId = SelectedGameId();
    platform->SendPayloadAnalytic(event);
}

// --- exit ----------------------------------------------------------------------------------------

void GameHomepageState::CleanupState() {
    // The base cleans up first; the handlers and the two visible panels follow.
    GameState::CleanupState();
    UnbindHandlers();
}

void GameHomepageState::UnbindHandlers() {
    // Returns at once for a redirect visit, which bound nothing, and for a second clean-up. Past
    // this point the panels are also hidden, which a visit that never showed them must not do.
    if (!_handlersBound) return;
    _handlersBound = false;
    // Panels are looked up again here and not remembered from `BindHandlers`, so one that has gone
    // in the meantime is skipped.
    if (HomepageNavBarUI* bar = _navBarUI()) {
        bar->Hide();
        bar->OnProfileButtonClicked -= engine::Bind(this, &GameHomepageState::DoProfileButtonClicked);
        bar->OnLeaderboardButtonClicked -= engine::Bind(this, &GameHomepageState::DoLeaderboardButtonClicked);
        bar->OnTutorialButtonClicked -= engine::Bind(this, &GameHomepageState::DoTutorialButtonClicked);
        bar->OnMarketButtonClicked -= engine::Bind(this, &GameHomepageState::DoMarketplaceButtonClicked);
        bar->OnInventoryButtonClicked -= engine::Bind(this, &GameHomepageState::DoInventoryButtonClicked);
    }
    if (meta::MyStatsUI_RF* stats = _myStatsUI()) {
        // The board belongs to the stats panel and is reached through it, so its handlers come off
        // inside this block.
        if (meta::LeaderboardPageUI* board = stats->Leaderboard()) {
            board->OnLeaderboardExpanded -= engine::Bind(this, &GameHomepageState::DoLeaderboardExpanded);
            board->OnLeaderbordCollapsed -= engine::Bind(this, &GameHomepageState::DoLeaderboardCollapsed);
        }
        stats->OnLeaderboardProfileSelected -= engine::Bind(this, &GameHomepageState::DoLeaderboardProfileClicked);
        stats->OnLeaderboardsTabSelected -= engine::Bind(this, &GameHomepageState::DoMyStatsLeaderboardTabSelected);
        stats->OnChallengesTabSelected -= engine::Bind(this, &GameHomepageState::DoMyStatsChallengesTabSelected);
        stats->OnPanelExitBackButtonSelected -= engine::Bind(this, &GameHomepageState::DoMystatsBackButtonSelected);
        stats->OnPanelExitBackHardwareSelected -=
            engine::Bind(this, &GameHomepageState::DoMystatsBackHardwareButtonSelected);
        stats->OnCoinsButtonSelected -= engine::Bind(this, &GameHomepageState::DoMyStatsCoinsButtonSelected);
    }
    if (meta::HomepageUI* page = _homepageUI()) {
        // Starts the hide animation and goes on without waiting; the handlers below come off while
        // it may still be running.
        page->HideTween();
        page->OnCoinsButtonClicked -= engine::Bind(this, &GameHomepageState::DoJournalCoinsButtonClicked);
        page->OnCollectibleClicked -= engine::Bind(this, &GameHomepageState::DoJournalCollectibleClicked);
        page->OnChallengeClicked -= engine::Bind(this, &GameHomepageState::DoClickedChallengeBanner);
        page->OnCloseButtonClicked -= engine::Bind(this, &GameHomepageState::DoButtonExitClicked);
    }
    if (meta::InventoryPanelUI* inventory = _inventoryPanel()) {
        inventory->OnCoinsButtonClicked -= engine::Bind(this, &GameHomepageState::DoInventoryCoinsButtonClicked);
        inventory->OnBackButtonClicked -= engine::Bind(this, &GameHomepageState::DoInventoryBackButtonClicked);
    }
    if (IUserGameDataManager* user = _userGameDataManager())
        user->OnNewCollectibleSequence() -= engine::Bind(this, &GameHomepageState::OnCollectibleSequence);
}

// The state's own requests go before the base's. Each pointer is cleared after its dispose, so a
// repeated call finds nothing left to do.
void GameHomepageState::DisposePendingRequests() {
    DisposeSpendableTransaction();
    if (requestMarketplace) requestMarketplace->Dispose();
    requestMarketplace = nullptr;
    GameState::DisposePendingRequests();
}

void GameHomepageState::DisposeSpendableTransaction() {
    if (requestSpendableTransaction) requestSpendableTransaction->Dispose();
    requestSpendableTransaction = nullptr;
}

void GameHomepageState::SendSpentTimeInGameAnalytic() {
    if (_isRedirectVisit) return;  // the visit only passed through
    host::IPlatformService* platform = _platformService();
    // The payload is built from the enter time, so a visit without one sends nothing.
    if (!platform || !EnterTime()) return;
    host::SpentTimeInGamePayload payload(*EnterTime());
    payload.gameSessionId = GameSessionId();
    payload.gameId = SelectedGameId();
    payload.screen = host::SpentTimeInGamePayload::Values::Screen::Homepage;
    payload.offline = backend::TransactionServices::UseOfflineMode();
    platform->SendPayloadAnalytic(payload);
}

void GameHomepageState::StopProcess() {
    // `StopProcessDone` is handed to the inventory panel's hide step as its continuation and tied
    // to this visit, so stopping is finished from there and not at the end of this method.
    if (host::TweenAudio* music = musicAudio.Get()) music->StopTween();
    HideInventoryPanel(ForVisit([this] { StopProcessDone(); }));
}

// --- helpers -------------------------------------------------------------------------------------

std::string GameHomepageState::LegacyAuthToken() const {
    // Reads the token from the legacy database manager, a different source from the app data's
    // token that `SetupLeaderboard` uses.
    backend::DatabaseManager* legacy = backend::DatabaseManager::Instance();
    return legacy ? legacy->AuthToken() : std::string();
}

std::string GameHomepageState::SelectedGameId() const {
    core::IAppDataManager* appData = _appDataManager();
    // Without app data the id is an empty string, so callers can't tell that from a game with no
    // selection.
    return appData ? appData->GetGameIdSelected() : std::string();
}

std::optional<std::string> GameHomepageState::GameSessionId() const {
    core::IAppDataManager* appData = _appDataManager();
    // Returns no value, rather than an empty string, when there is no app data, so the analytics
    // payloads can keep an absent session apart from an empty id.
    return appData ? appData->GetSessionId("Game") : std::nullopt;
}


}  // namespace session
