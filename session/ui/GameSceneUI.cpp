/*
 * Holds the references to a game scene's UI panels, sets them up and releases them together, and
 * feeds them game and user data. Callers hand the panels over through the setters; Setup then
 * prepares those that are present and subscribes to user data changes, which refresh the
 * inventory, coins, challenges and homepage. The entry animation is a chain of callbacks from
 * black-out to splash screen and back, ending in EnterProcessDone. ShowUIPanel lists the panels it
 * is asked for and hides a visible one before showing the next. Missing panels are skipped, so a
 * scene may supply only some of them.
 */
#include "session/ui/GameSceneUI.h"

#include <algorithm>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/AchievementBadge.h"
#include "backend/payloads/ChallengeInfo.h"
#include "core/IAppDataManager.h"
#include "core/IDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "core/UpdateManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "core/ui/spinners/SplashScreenUI.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "host/localization/LocTranslations.h"
#include "location/ui/CameraJoystickUI.h"
#include "location/ui/GoBackUI.h"
#include "location/ui/GoToHomepageUI.h"
#include "location/ui/PlaneDetectAnimationUI.h"
#include "location/ui/SpendableCollectedUI.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "meta/ui/ChallengesTabSubpanelUI.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/HomepageUI.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/MarketplaceUI.h"
#include "meta/ui/MyStatsUI_RF.h"
#include "meta/ui/TutorialUI.h"
#include "session/data/DataCollectible.h"
#include "session/ui/HomepageNavBarUI.h"
#include "session/ui/ItemCollectedSequenceUI.h"
#include "session/states/preview/PreviewModeUI.h"
#include "session/states/tutorial/SwipeTossTutorialUI.h"

namespace session {

GameSceneUI::GameSceneUI() = default;
// Memberwise: the copy refers to the same panels and registers no data callback of its own, since
// that happens in Setup.
GameSceneUI::GameSceneUI(const GameSceneUI& other) = default;

namespace {
// Null when there is no app controller, so callers check the result before using it.
core::IAppDataManager* AppData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetAppDataManager() : nullptr;
}
}  // namespace

// The setters only store the reference. They neither set up the new panel nor clean up the one it
// replaces, so a panel has to be handed over before Setup if Setup is to prepare it.
void GameSceneUI::SetCameraJoystick(location::CameraJoystickUI* p) { _cameraJoystick = p; }
void GameSceneUI::SetBlackOut(core::TweenFadeUI* p) { _blackOut = p; }
void GameSceneUI::SetLoadingSpinner(core::LoadingSpinnerUI* p) { _loadingSpinner = p; }
void GameSceneUI::SetInventoryPanel(meta::InventoryPanelUI* p) { _inventoryPanel = p; }
void GameSceneUI::SetInsufficientSpendablesPanel(meta::InsufficientSpendablesPanelUI* p) { _insufficientSpendablesPanel = p; }
void GameSceneUI::SetItemCollectedSequence(ItemCollectedSequenceUI* p) { _itemCollectedSequence = p; }
void GameSceneUI::SetGiftBox(meta::GiftBoxUI* p) { _giftBox = p; }
void GameSceneUI::SetGoToHomepage(location::GoToHomepageUI* p) { _goToHomepage = p; }
void GameSceneUI::SetGoBack(location::GoBackUI* p) { _goBack = p; }
void GameSceneUI::SetMyStats(meta::MyStatsUI_RF* p) { _myStats = p; }
void GameSceneUI::SetPreviewMode(PreviewModeUI* p) { _previewMode = p; }
void GameSceneUI::SetSplashScreen(core::SplashScreenUI* p) { _splashScreen = p; }
void GameSceneUI::SetTutorial(meta::TutorialUI* p) { _tutorial = p; }
void GameSceneUI::SetUseSpendablesPanel(location::UseSpendablesPanelUI* p) { _useSpendablesPanel = p; }
void GameSceneUI::SetSwipeTossTutorial(SwipeTossTutorialUI* p) { _swipeTossTutorial = p; }
void GameSceneUI::SetSpendableCollectedPanelTemplate(location::SpendableCollectedUI* p) { _spendableCollectedPanelTemplate = p; }
void GameSceneUI::SetPlaneDetectAnimationUI(location::PlaneDetectAnimationUI* p) { _planeDetectAnimationUI = p; }
void GameSceneUI::SetHomepageUI(meta::HomepageUI* p) { _homepageUI = p; }
void GameSceneUI::SetCollectibleCollectionFlowUI(meta::CollectibleCollectionFlowUI* p) { _collectibleCollectionFlowUI = p; }
void GameSceneUI::SetNavBarUI(HomepageNavBarUI* p) { _navBarUI = p; }

// The template takes no part in the Setup and Cleanup steps below; its reference is only stored
// and handed out here.
location::SpendableCollectedUI* GameSceneUI::SpendableCollectedUITemplate() const {
    return _spendableCollectedPanelTemplate.Get();
}

// --- set-up and clean-up -------------------------------------------------------------------------

void GameSceneUI::Setup() {
    // The base class goes first, then the panels. The inventory has to come before the homepage,
    // because SetupHomepage ends in InitHomepage, which also refreshes the inventory panel.
    SceneUI::Setup();
    SetupCameraJoystick();
    SetupLoadingSpinner();
    SetupBlackOut();
    SetupInventoryPanel();
    SetupNavBar();
    SetupInsufficientSpendablesPanel();
    SetupItemCollectedSequence();
    SetupGiftBox();
    SetupGoToHomepage();
    SetupMyStats();
    SetupPreviewMode();
    SetupSplashScreen();
    SetupTutorial();
    SetupUseSpendablesPanel();
    SetupSwipeTossTutorial();
    SetupPlaneDetectionUI();
    SetupHomepage();
    SetupCollectibleCollectionFlow();
    // The change event belongs to IDataManager, not to the interface userGameDataManager()
    // returns, hence the cast. If the manager is null or of another kind, nothing is subscribed
    // and the panels keep what Setup gave them. Subscribing last means no update can reach a panel
    // before its set-up.
    if (auto* data = dynamic_cast<core::IDataManager*>(userGameDataManager())) {
        data->AddOnUpdateUserData(engine::Bind(this, &GameSceneUI::DoUpdateUserData));
        // Remembered so that Cleanup unsubscribes from this same manager, even if
        // userGameDataManager() returns a different one by then.
        _subscribedUserData = data;
    }
}

void GameSceneUI::Cleanup() {
    // Most steps below just drop the reference and leave the panel itself alone. Only the
    // navigation bar, the homepage and the collection flow have their own Cleanup called. After
    // this, the dropped panels must be handed over again before another Setup can prepare them.
    SceneUI::Cleanup();
    CleanupCameraJoystick();
    CleanupLoadingSpinner();
    CleanupBlackOut();
    CleanupInventoryPanel();
    CleanupNavBar();
    CleanupInsufficientSpendablesPanel();
    CleanupItemCollectedSequence();
    CleanupGiftBox();
    CleanupGoToHomepage();
    CleanupMyStats();
    CleanupPreviewMode();
    CleanupSplashScreen();
    CleanupTutorial();
    CleanupUseSpendablesPanel();
    CleanupSwipeTossTutorial();
    CleanupPlaneDetectionUI();
    CleanupHomepage();
    CleanupCollectibleCollectionFlow();
    _uiPanels.list.clear();
    // The callback must name the same object and method as in Setup to match the one registered
    // there. Nothing is removed if Setup never subscribed.
    if (core::IDataManager* data = _subscribedUserData.Get())
        data->RemoveOnUpdateUserData(engine::Bind(this, &GameSceneUI::DoUpdateUserData));
    // Makes a second Cleanup skip the removal.
    _subscribedUserData = nullptr;
}

void GameSceneUI::SetupCameraJoystick() {
    if (location::CameraJoystickUI* p = _cameraJoystick.Get()) {
        // Set before Setup, so the joystick already has the clamp when its own set-up runs.
        p->SetClampCameraToGroundPlane(true);
        p->Setup();
    }
}
void GameSceneUI::CleanupCameraJoystick() { _cameraJoystick = nullptr; }

void GameSceneUI::SetupLoadingSpinner() {
    if (auto* p = _loadingSpinner.Get()) p->Setup();
}
void GameSceneUI::CleanupLoadingSpinner() { _loadingSpinner = nullptr; }

// Within this class the cover is lifted only by EnterBlackOutHide, at the end of the entry chain.
void GameSceneUI::SetupBlackOut() {
    if (auto* p = _blackOut.Get()) {
        p->Setup();
        p->Show();  // the scene starts covered
    }
}
void GameSceneUI::CleanupBlackOut() { _blackOut = nullptr; }

void GameSceneUI::SetupInventoryPanel() {
    meta::InventoryPanelUI* p = _inventoryPanel.Get();
    if (!p) return;
    p->Setup();
    // Fills the panel once it is set up and before it is hidden; RefreshInventoryGroups can be
    // called again later to rebuild the groups.
    RefreshInventoryGroups();
    p->Hide();
}

// Builds the complete list anew and hands it to Init, so nothing is merged with earlier groups.
// Without a game data manager the panel is initialised with no groups at all.
void GameSceneUI::RefreshInventoryGroups() {
    meta::InventoryPanelUI* p = _inventoryPanel.Get();
    if (!p) return;
    std::vector<meta::InventoryPanelUI::SpendableGroup> groups;
    if (IGameDataManager* data = gameDataManager()) {
        for (const auto& [title, spendables] : data->SpendablesGroups()) {
            meta::InventoryPanelUI::SpendableGroup group;
            group.Title = title;
            // The list is copied into the group. A title whose list is null still gets a group,
            // just an empty one.
            if (spendables) group.Spendables = *spendables;
            groups.push_back(std::move(group));
        }
    }
    p->Init(std::move(groups));
}
void GameSceneUI::CleanupInventoryPanel() { _inventoryPanel = nullptr; }

void GameSceneUI::SetupNavBar() {
    if (auto* p = _navBarUI.Get()) p->Setup();
}
// Unlike the other panels, the navigation bar keeps its reference after its Cleanup, so a later
// Setup finds it again without a new SetNavBarUI.
void GameSceneUI::CleanupNavBar() {
    if (auto* p = _navBarUI.Get()) p->Cleanup();
}

void GameSceneUI::SetupInsufficientSpendablesPanel() {
    if (auto* p = _insufficientSpendablesPanel.Get()) p->Setup();
}
void GameSceneUI::CleanupInsufficientSpendablesPanel() { _insufficientSpendablesPanel = nullptr; }

void GameSceneUI::SetupItemCollectedSequence() {
    if (auto* p = _itemCollectedSequence.Get()) p->Setup();
}
void GameSceneUI::CleanupItemCollectedSequence() { _itemCollectedSequence = nullptr; }

void GameSceneUI::SetupGiftBox() {
    if (auto* p = _giftBox.Get()) p->Setup();
}
void GameSceneUI::CleanupGiftBox() { _giftBox = nullptr; }

void GameSceneUI::SetupGoToHomepage() {
    // Handles two separate buttons, either of which may be missing. Both start hidden.
    location::GoToHomepageUI* home = _goToHomepage.Get();
    if (home) {
        home->Setup();
        home->Hide();
    }
    if (auto* back = _goBack.Get()) {
        back->Setup();
        back->Hide();
    }
    // Init needs both the offline manager and the home button. The offline setting is read once,
    // here, so a later change does not reach the button through this method.
    if (backend::OfflineManager* offline = backend::OfflineManager::Instance(); offline && home)
        home->Init(offline->UseOfflineMode());
}
void GameSceneUI::CleanupGoToHomepage() {
    _goToHomepage = nullptr;
    _goBack = nullptr;
}

void GameSceneUI::SetupMyStats() {
    if (auto* p = _myStats.Get()) {
        p->Setup();
        p->Hide();
    }
}
void GameSceneUI::CleanupMyStats() { _myStats = nullptr; }

// Only sets the panel up. There is no Hide here, as there is for the statistics or tutorial
// panels, so its first visibility is whatever its own Setup leaves.
void GameSceneUI::SetupPreviewMode() {
    if (auto* p = _previewMode.Get()) p->Setup();
}
void GameSceneUI::CleanupPreviewMode() { _previewMode = nullptr; }

void GameSceneUI::SetupSplashScreen() {
    if (auto* p = _splashScreen.Get()) p->Setup();
}
void GameSceneUI::CleanupSplashScreen() { _splashScreen = nullptr; }

void GameSceneUI::SetupTutorial() {
    if (auto* p = _tutorial.Get()) {
        p->Setup();
        p->Hide();
    }
}
void GameSceneUI::CleanupTutorial() { _tutorial = nullptr; }

void GameSceneUI::SetupUseSpendablesPanel() {
    if (auto* p = _useSpendablesPanel.Get()) {
        p->Setup();
        p->Hide();
    }
}
void GameSceneUI::CleanupUseSpendablesPanel() { _useSpendablesPanel = nullptr; }

void GameSceneUI::SetupSwipeTossTutorial() {
    if (auto* p = _swipeTossTutorial.Get()) {
        p->Setup();
        p->Hide();
    }
}
void GameSceneUI::CleanupSwipeTossTutorial() { _swipeTossTutorial = nullptr; }

void GameSceneUI::SetupPlaneDetectionUI() {
    if (auto* p = _planeDetectAnimationUI.Get()) {
        p->Setup();
        p->Hide();
    }
}
void GameSceneUI::CleanupPlaneDetectionUI() { _planeDetectAnimationUI = nullptr; }

void GameSceneUI::SetupHomepage() {
    if (auto* p = _homepageUI.Get()) {
        p->Setup();
        p->Hide();
    }
    // Outside the check on purpose of order and reach: it follows the panel's Setup, and it still
    // refreshes the inventory when the scene has no homepage.
    InitHomepage();
}
void GameSceneUI::CleanupHomepage() {
    // The panel's Cleanup has to run before the reference to it is dropped.
    if (auto* p = _homepageUI.Get()) p->Cleanup();
    _homepageUI = nullptr;
}

void GameSceneUI::SetupCollectibleCollectionFlow() {
    if (auto* p = _collectibleCollectionFlowUI.Get()) {
        p->Setup();
        p->Hide();
    }
}
void GameSceneUI::CleanupCollectibleCollectionFlow() {
    if (auto* p = _collectibleCollectionFlowUI.Get()) p->Cleanup();
    _collectibleCollectionFlowUI = nullptr;
}

// --- entry animation -----------------------------------------------------------------------------

void GameSceneUI::EnterProcess() {
    // The base class must go first: with neither black-out nor splash screen, the chain started
    // below runs straight through to EnterProcessDone before this method returns.
    SceneUI::EnterProcess();
    EnterBlackOutShow();
}

// Each link of the chain passes the next one as a callback, or calls it directly when its panel is
// missing. That way the entry reaches EnterProcessDone with any mix of panels; a link that did
// neither would leave the scene stuck in its entry.
void GameSceneUI::EnterBlackOutShow() {
    if (core::TweenFadeUI* black = _blackOut.Get())
        black->ShowTween(engine::Bind(this, &GameSceneUI::EnterBlackShowDone));
    else
        EnterBlackShowDone();
}

void GameSceneUI::EnterBlackShowDone() { EnterSplashScreen(); }

std::string GameSceneUI::_previewSplashSubTitle() const {
    return host::LocTranslations::GetTranslation("PLUMORA_ENJOY_PREVIEW", "");
}

void GameSceneUI::EnterSplashScreen() {
    // Reached once the black-out is fully requested and reported done, so the splash screen begins
    // behind a covered scene.
    core::SplashScreenUI* splash = _splashScreen.Get();
    if (!splash) {
        EnterSplashScreenDone();
        return;
    }
    // Both branches set the visibility as well as the text, so a splash screen that is used again
    // carries nothing over from an earlier preview.
    if (_isPreview) {
        splash->ShowSubTitle();
        splash->SetSubTitle(_previewSplashSubTitle());
    } else {
        splash->HideSubTitle();
        splash->SetSubTitle("");
    }
    // The black-out is lifted only from this callback, which keeps the scene covered while the
    // splash screen plays.
    splash->SplashTween(engine::Bind(this, &GameSceneUI::EnterSplashScreenDone));
}

void GameSceneUI::EnterSplashScreenDone() { EnterBlackOutHide(); }

void GameSceneUI::EnterBlackOutHide() {
    if (core::TweenFadeUI* black = _blackOut.Get())
        black->HideTween(engine::Bind(this, &GameSceneUI::EnterBlackOutHideDone));
    else
        EnterBlackOutHideDone();
}

void GameSceneUI::EnterBlackOutHideDone() { EnterProcessDone(); }

// --- one panel at a time -------------------------------------------------------------------------

void GameSceneUI::ShowUIPanel(core::ITweenUI* panelToShow, engine::Delegate<void()> onShow) {
    // A null request is dropped and onShow is not called.
    if (!panelToShow) return;
    auto& list = _uiPanels.list;
    // A panel joins the list on its first request and stays until Cleanup, so repeated requests
    // add no duplicates.
    const bool listed = std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.Get() == panelToShow; });
    if (!listed) list.emplace_back(panelToShow);
    // The show step may run only after another panel's hide tween, so it holds a Ref and looks the
    // panel up again. If the panel is gone by then, nothing is shown and onShow is not called from
    // here.
    engine::Ref<core::ITweenUI> target(panelToShow);
    auto show = [target, onShow]() {
        if (core::ITweenUI* p = target.Get()) p->ShowTween(onShow);
    };
    // Only panels requested through this method are considered. If the tutorial is listed and
    // visible when the inventory is requested, the tutorial gets the hide tween and the inventory
    // appears from its callback. Returning at the first visible entry keeps the show step to a
    // single run.
    for (const auto& entry : list) {
        core::ITweenUI* panel = entry.Get();
        if (panel && panel->IsVisible()) {
            // The requested panel itself may be the visible one: it is hidden and shown again.
            panel->HideTween(show);
            return;
        }
    }
    // No listed panel is visible, so there is no tween to wait for.
    show();
}

// Looks beyond the list, because some panels are also shown directly, as the tutorial is by
// DoTutorialButtonClicked. Panels such as the gift box, splash screen or black-out count only if
// they were requested through ShowUIPanel.
bool GameSceneUI::IsAnyUIPanelVisible() const {
    for (const auto& entry : _uiPanels.list)
        if (core::ITweenUI* p = entry.Get(); p && p->IsVisible()) return true;
    auto visible = [](const auto& ref) { return ref.Get() && ref.Get()->IsVisible(); };
    if (visible(_tutorial) || visible(_myStats) || visible(_homepageUI) || visible(_collectibleCollectionFlowUI) ||
        visible(_inventoryPanel))
        return true;
    // The marketplace has no setter here and is fetched on each call; a missing one counts as not
    // visible.
    meta::MarketplaceUI* market = GetMarketplaceUI();
    return market && market->IsVisible();
}

// --- journal -------------------------------------------------------------------------------------

std::optional<std::string> GameSceneUI::ExclusiveGameTypeOf(const DataCollectible&) const { return std::nullopt; }

std::optional<meta::HomepageTileUI::Parameters> GameSceneUI::CreateCollectibleUIParams(
    const std::shared_ptr<DataCollectible>& collectible) {
    // An empty result means "no tile": InitHomepage leaves that collectible out and carries on
    // with the rest.
    if (!collectible) return std::nullopt;
    // A collectible without an exclusive game type passes this check. One with a type is kept only
    // if that type maps to the selected game's id, and is dropped when there is no app data to
    // compare with.
    if (std::optional<std::string> gameType = ExclusiveGameTypeOf(*collectible)) {
        core::IAppDataManager* app = AppData();
        if (!app || app->GetGameId(*gameType) != app->GetGameIdSelected()) return std::nullopt;
    }
    // Has to come before the sprite is made, which reads the texture's width and height.
    if (!collectible->Texture) {
        engine::Debug::LogError("DataCollectible for " + collectible->GetItemDisplayName() +
                                " does not have a texture assigned. Skipping it.");
        return std::nullopt;
    }
    IUserGameDataManager* user = userGameDataManager();
    meta::HomepageTileUI::Parameters tile;
    tile.Id = collectible->Id;
    tile.Title = collectible->GetItemDisplayName();
    const auto& texture = collectible->Texture;
    // The rectangle covers the whole texture, so a 256 by 128 texture gives (0, 0, 256, 128), and
    // the pivot lies in its centre.
    tile.Image = engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
        engine::Vector2(0.5f, 0.5f));
    tile.Description = collectible->GetItemDescription();
    // Without user data the tile is still made, but locked and with a count of 0.
    tile.Locked = !(user && user->IsCollectibleUnlocked(collectible->Id));
    tile.CollectedCount = user ? user->GetUserCollectibleAmount(collectible->Id) : 0;
    return tile;
}

// Gathers the data for the homepage and renders it in one go. It runs from Setup and again on each
// user data change, so it must be repeatable. For a user who is not signed in it returns at once
// and leaves both homepage and inventory as they are.
void GameSceneUI::InitHomepage() {
    core::IAppDataManager* app = AppData();
    if (!app || !app->IsUserAuthenticated()) return;
    IGameDataManager* data = gameDataManager();
    IUserGameDataManager* user = userGameDataManager();
    std::vector<std::shared_ptr<DataCollectible>> ordered;
    // A local list of shared pointers, so sorting it does not reorder the list it came from.
    if (data) ordered = data->Collectibles();
    // A missing user or a null entry counts as locked.
    auto unlocked = [user](const std::shared_ptr<DataCollectible>& c) {
        return user && c && user->IsCollectibleUnlocked(c->Id);
    };
    // Unlocked first, then by ascending sort order; equal keys keep their order.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) {
        // An unlocked item with order 5, a locked one with order 1 and an unlocked one with order
        // 2 end up as 2, 5, 1: the locked item comes last despite its low order.
        const bool ua = unlocked(a), ub = unlocked(b);
        if (ua != ub) return ua;
        // Null entries sort with key 0, which keeps the comparison consistent; they are dropped
        // when the tiles are made.
        const int sa = a ? a->SortOrder() : 0, sb = b ? b->SortOrder() : 0;
        return sa < sb;
    });
    meta::HomepageUI::Parameters parameters;
    parameters.GameId = app->GetGameIdSelected();
    for (const auto& c : ordered)
        if (auto tile = CreateCollectibleUIParams(c)) parameters.Collectibles.push_back(std::move(*tile));
    if (user) {
        // The banner is set only while there is a current challenge; otherwise the parameter keeps
        // its default.
        if (const backend::ChallengeInfo* challenge = user->CurrentChallengeInfo()) {
            meta::JournalChallengesButtonUI::Parameters banner;
            banner.DateFrom = challenge->StartedAt();
            banner.DateTo = challenge->EndsAt();
            banner.ChallengeName = challenge->displayName;
            parameters.Challenge = banner;
        }
        parameters.CoinCount = user->Coins();
    }
    if (meta::HomepageUI* homepage = _homepageUI.Get()) homepage->Render(parameters);
    // Does not depend on the homepage, so the inventory is refreshed even in a scene without one.
    if (meta::InventoryPanelUI* inventory = _inventoryPanel.Get()) inventory->RefreshInventory();
}

void GameSceneUI::RefreshHomepage() { InitHomepage(); }

// --- refresh on data change ----------------------------------------------------------------------

void GameSceneUI::DoUpdateUserData(core::IDataManager&) {
    // The manager passed in is not used; the refresh methods fetch what they need themselves.
    // RefreshHomepage comes last because it ends by refreshing the inventory panel, which by then
    // has its new amounts and coin count.
    RefreshInventorySpendablesCount();
    RefreshCoinCount();
    RefreshChallenge();
    RefreshItemsCollection();
    RefreshHomepage();
}

void GameSceneUI::RefreshInventorySpendablesCount() {
    IUserGameDataManager* user = userGameDataManager();
    if (!user) {
        engine::Debug::LogWarning("Something went wrong. UserGameDataManager or its Spendables dictionary are null.");
        return;
    }
    meta::InventoryPanelUI* inventory = _inventoryPanel.Get();
    if (!inventory) {
        engine::Debug::LogWarning("Something went wrong. The right bar panel is null.");
        return;
    }
    // Only the ids in the user's map are sent; the panel gets no call for others.
    for (const auto& [id, count] : user->Spendables()) inventory->SetSpendableAmount(id, count);
}

void GameSceneUI::RefreshCoinCount() {
    IUserGameDataManager* user = userGameDataManager();
    // Without user data both panels are set to 0 rather than left at the old number, unlike the
    // spendable amounts above.
    const int coins = user ? user->Coins() : 0;
    if (auto* inventory = _inventoryPanel.Get()) inventory->SetCoinCount(coins);
    if (auto* stats = _myStats.Get()) stats->SetCoinCount(coins);
}

GameSceneUI::SpendableImages GameSceneUI::GetSpendablesCountsAndImages(
    const engine::OrderedMap<std::string, int>* spendables) const {
    // Pairs follow the map's own order. A null map gives an empty list, and without a game data
    // manager each count is kept with a null image.
    SpendableImages images;
    if (!spendables) return images;
    IGameDataManager* data = gameDataManager();
    for (const auto& [id, count] : *spendables) images.emplace_back(count, data ? data->GetSpendableSprite(id) : nullptr);
    return images;
}

void GameSceneUI::RefreshChallenge() {
    meta::MyStatsUI_RF* stats = _myStats.Get();
    IUserGameDataManager* user = userGameDataManager();
    const std::vector<backend::ChallengeInfo>* challenges = user ? user->Challenges() : nullptr;
    // With no challenges to show, the statistics panel is not called and keeps the cards it has.
    if (!stats || !challenges || challenges->empty()) return;
    IGameDataManager* data = gameDataManager();
    std::vector<meta::ChallengesTabSubpanelUI::ChallengeParameters> cards;
    for (const backend::ChallengeInfo& challenge : *challenges) {
        meta::ChallengesTabSubpanelUI::ChallengeParameters card;
        card.DisplayName = challenge.displayName;
        card.DisplayDescription = challenge.descripion;
        card.StartsAt = challenge.StartedAt();
        card.EndsAt = challenge.EndsAt();
        // A challenge without rewards passes null, which yields a card with no spendables.
        card.Spendables = GetSpendablesCountsAndImages(challenge.rewards ? &challenge.rewards->spendables : nullptr);
        // The default for a challenge whose badge is not found; a badge replaces it with its own
        // edge colour.
        card.BadgeEdgeColor = engine::Color::White();
        if (auto badge = data ? data->GetAchievementBadge(challenge.achievementId) : nullptr) {
            card.ChallengeBadge = badge->Texture;
            card.BadgeEdgeColor = badge->EdgeColor;
        }
        cards.push_back(std::move(card));
    }
    stats->RefreshChallenges(cards);
}

// --- other operations ----------------------------------------------------------------------------

void GameSceneUI::DoTutorialButtonClicked() {
    core::UpdateManager* updates = core::UpdateManager::InstanceLazy();
    if (!updates) return;
    // The delayed callback captures this local Ref and not the scene UI, so it does not depend on
    // this object still being there. The panel is looked up again when the delay ends and skipped
    // if it has gone.
    engine::Ref<meta::TutorialUI> tutorial = _tutorial;
    updates->RelativeTimeUpdate(0.3f, [tutorial] {
        if (meta::TutorialUI* t = tutorial.Get()) t->ShowTween();
    });
}

void GameSceneUI::ShowFeatureNotAvailableInOfflineMode() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    // Each link may be missing, and the null is carried down to the single check on the message
    // box. In that case the player sees no message.
    core::IPromptManagerUI* prompts = app ? app->GetUIPromptManager() : nullptr;
    core::MessageBoxUI* box = prompts ? prompts->GetMessageBoxUI() : nullptr;
    if (!box) return;
    box->ShowClosedByTapOutside(host::LocTranslations::GetTranslation(
        "CORE_OFFLINE_FEATURE_NOT_AVAILABLE", "oops! this feature is not available in offline mode"));
}

}  // namespace session
