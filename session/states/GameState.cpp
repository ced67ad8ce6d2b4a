/*
 * Gives the states of a game scene their common UI behaviour: the loading animation between
 * states, the exit prompts, the message boxes and the clearing of those panels when a visit ends.
 * Panels are looked up through the scene or app controller on each use, and an absent one turns
 * the step into nothing, a log line or an immediate continuation. The transitions carry on
 * BaseState's start and stop chains through callbacks tied to the visit. The wish for the loading
 * animation is shared by all instances through the engine's registry. The yes, no and continue
 * handlers put on the shared boxes are taken off again in CleanupState.
 */
#include "session/states/GameState.h"

#include "backend/content/DataMarketplaceItem.h"
#include "backend/legacy/UserData.h"
#include "core/IAppController.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "core/ui/loading/ILoadingUI.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "host/analytics/TappedButtonInMyStats.h"
#include "host/bridge/legacy/AppData.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/TutorialUI.h"
#include "session/scene/IGameSceneController.h"
#include "session/ui/GameSceneUI.h"

namespace session {

GameState::GameState() = default;
GameState::GameState(const GameState& other) = default;

namespace {

// What the latest transition wanted of the app's loading animation when it found a tween running.
// Shared by every state, because the animation is app-wide and only the newest wish counts.
struct LoadingAnimationWish {
    // Shown and Hidden name how the animation should stand once the running tween is over; with
    // None the handlers leave it as it ended.
    enum class Wish { None, Shown, Hidden };
    Wish wish = Wish::None;
    // The UI that already carries the OnShow and OnHide handlers, kept so that a repeated wish
    // does not add them a second time.
    engine::Ref<core::ILoadingUI> hooked;
};

// Kept in the current engine's registry rather than in a static, so the wish belongs to that
// engine; null when there is none, and callers then skip the wish.
LoadingAnimationWish* Wishes() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<LoadingAnimationWish>() : nullptr;
}

// When the running tween ends opposite to the wish, the animation is sent the other way.
void HookLoadingAnimation(core::ILoadingUI* ui) {
    LoadingAnimationWish* w = Wishes();
    // The handlers are added with +=, so hooking the same UI on each transition would pile them
    // up; one hook per UI is enough because they read the wish only when they run.
    if (!w || !ui || w->hooked.Get() == ui) return;
    w->hooked = ui;
    engine::Ref<core::ILoadingUI> ref(ui);
    ui->OnShow += [ref] {
        LoadingAnimationWish* wishes = Wishes();
        if (!wishes || wishes->wish == LoadingAnimationWish::Wish::None) return;
        const bool wantsHidden = wishes->wish == LoadingAnimationWish::Wish::Hidden;
        // Cleared before the animation is sent back, so a wish is used once and the tween started
        // here finds None when it ends. With Shown as the wish the show has already given what was
        // wanted, and only the clearing happens.
        wishes->wish = LoadingAnimationWish::Wish::None;
        if (core::ILoadingUI* l = ref.Get(); l && wantsHidden) l->StopAnimation(core::ITweenUI::Callback{});
    };
    ui->OnHide += [ref] {
        // Mirror of the show handler: a finished hide is followed by a show if Shown is still the
        // wish, and is left alone if a later transition has replaced it with Hidden.
        LoadingAnimationWish* wishes = Wishes();
        if (!wishes || wishes->wish == LoadingAnimationWish::Wish::None) return;
        const bool wantsShown = wishes->wish == LoadingAnimationWish::Wish::Shown;
        wishes->wish = LoadingAnimationWish::Wish::None;
        if (core::ILoadingUI* l = ref.Get(); l && wantsShown) l->StartAnimation(core::ITweenUI::Callback{}, "");
    };
}

// Only a real wish needs the handlers, so they are first added when a transition meets a running
// tween; None merely withdraws an older wish.
void SetWish(core::ILoadingUI* ui, LoadingAnimationWish::Wish wish) {
    if (wish != LoadingAnimationWish::Wish::None) HookLoadingAnimation(ui);
    if (LoadingAnimationWish* w = Wishes()) w->wish = wish;
}

}  // namespace

engine::Transform* GameState::Root3d() const { return _root3d.Get(); }
void GameState::SetRoot3d(engine::Transform* root) { _root3d = root; }
engine::Collider* GameState::GroundPlaneCollider() const { return _groundPlaneCollider.Get(); }
void GameState::SetGroundPlaneCollider(engine::Collider* collider) { _groundPlaneCollider = collider; }

// --- shared panels -------------------------------------------------------------------------------

IGameSceneUI* GameState::_gameSceneUI() const {
    // The panel getters built on this one inherit its null: without a scene controller or its UI
    // they return null too, so every caller has to test the result.
    IGameSceneController* scene = _gameSceneController();
    return scene ? scene->GetGameSceneUI() : nullptr;
}

core::IPromptManagerUI* GameState::_promptManagerUI() const {
    // Prompts hang on the app controller, not on the scene, so the message boxes are shared with
    // whoever else uses the prompt manager.
    core::IAppController* app = _appController();
    return app ? app->GetUIPromptManager() : nullptr;
}

meta::InventoryPanelUI* GameState::_inventoryPanel() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetInventoryPanelUI() : nullptr;
}

meta::TutorialUI* GameState::_tutorialUI() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetTutorialUI() : nullptr;
}

core::LoadingSpinnerUI* GameState::_loadingSpinnerUI() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetLoadingSpinnerUI() : nullptr;
}

core::ILoadingUI* GameState::_uiLoading() const {
    core::IAppController* app = _appController();
    return app ? app->GetUILoading() : nullptr;
}

core::MessageBoxUI* GameState::_messageBoxUI() const {
    core::IPromptManagerUI* prompts = _promptManagerUI();
    return prompts ? prompts->GetMessageBoxUI() : nullptr;
}

core::MessageBoxYesNoUI* GameState::_messageBoxYesNoUI() const {
    core::IPromptManagerUI* prompts = _promptManagerUI();
    return prompts ? prompts->GetMessageBoxYesNoUI() : nullptr;
}

tutorials::TutorialSequencer* GameState::_tutorialSequencer() const {
    IGameSceneController* scene = _gameSceneController();
    return scene ? scene->GetTutorialSequencer() : nullptr;
}

tutorials::TutorialRenderer* GameState::_tutorialRenderer() const {
    IGameSceneController* scene = _gameSceneController();
    return scene ? scene->GetTutorialRenderer() : nullptr;
}

// --- chains --------------------------------------------------------------------------------------

void GameState::StartState() {
    // Recorded before the start chain begins, so the view counts as visited even if the chain then
    // waits on the player or is abandoned.
    UpdateLastVisitedView();
    BaseState::StartState();
}

void GameState::UpdateLastVisitedView() {
    // A state that does not override _viewVisit passes an empty string here, and does not skip the
    // call.
    if (IGameDataManager* data = _gameDataManager()) data->SetLastVisitedView(_viewVisit());
}

// Each path reaches StartTransitionDone: at once without a loading UI or with a tween running,
// otherwise when the hide reports its end. An override has to keep this, or the start chain stops
// here.
void GameState::StartTransition() {
    core::ILoadingUI* loading = _uiLoading();
    if (!loading) {
        StartTransitionDone();
        return;
    }
    if (loading->IsTweening()) {
        // Not waited for; a show that ends now is followed by a hide, a hide is left alone.
        SetWish(loading, LoadingAnimationWish::Wish::Hidden);
        StartTransitionDone();
        return;
    }
    // An older Shown wish left in place would make the OnHide handler bring the animation back as
    // soon as this hide ends.
    SetWish(loading, LoadingAnimationWish::Wish::None);
    // If the state is left during the hide, the visit token no longer matches and the abandoned
    // start chain does not go on.
    loading->StopAnimation(ForVisit([this] { StartTransitionDone(); }));
}

void GameState::CleanupState() {
    // The base goes first: continuations made with ForVisit are dropped once the visit is cleaned
    // up, so one set off by the hides below cannot carry on a chain.
    BaseState::CleanupState();
    if (meta::TutorialUI* tutorial = _tutorialUI()) {
        // Taken off before hiding, so a close raised by Hide does not reach the state being left.
        // The boxes below follow the same order.
        tutorial->OnClose = nullptr;
        tutorial->Hide();
    }
    HideSpinner();
    DisposePendingRequests();
    if (core::MessageBoxUI* box = _messageBoxUI()) {
        box->OnContinue = nullptr;
        box->Hide();
    }
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI()) {
        box->OnYes = nullptr;
        box->OnNo = nullptr;
        box->Hide();
    }
}

void GameState::StopState() {
    // Runs ahead of the base's stop, so an override still sees the state as it was during play.
    SendSpentTimeInGameAnalytic();
    BaseState::StopState();
}

void GameState::StopTransition() {
    core::ILoadingUI* loading = _uiLoading();
    // With the scene ending there is no next state to cover, so the stop chain goes on without
    // waiting for an animation.
    if (!loading || IsSceneEnding()) {
        StopTransitionDone();
        return;
    }
    // Suppose a hide is still running: Shown is noted and the chain moves on. If the next state's
    // StartTransition comes before the hide ends, it replaces the wish with Hidden, and the
    // animation stays down instead of flashing up.
    if (loading->IsTweening()) {
        // Not waited for; a hide that ends now is followed by a show, a show is left alone.
        SetWish(loading, LoadingAnimationWish::Wish::Shown);
        StopTransitionDone();
        return;
    }
    // Withdraws an older Hidden wish, which would take the animation down again the moment this
    // show ends.
    SetWish(loading, LoadingAnimationWish::Wish::None);
    // The stop chain runs after the visit's clean-up, so its token is the one taken now.
    loading->StartAnimation(ForVisit([this] { StopTransitionDone(); }), "");
}

// --- back button and exit prompts ----------------------------------------------------------------

void GameState::DoClickPlatformBack() {
    // Without a scene UI no panel can claim the press, so the exit prompt is tried anyway.
    IGameSceneUI* ui = _gameSceneUI();
    if (ui && ui->IsAnyUIPanelVisible()) return;  // the open panel handles the press itself
    PresentExitToHomepageUI();
}

core::MessageBoxYesNoUI::Parameters GameState::BuildExitToHomepageUIParameters() {
    core::MessageBoxYesNoUI::Parameters p;
    p.message = host::LocTranslations::GetTranslation("CORE_EXIT_TO_HOMEPAGE_PROMPT",
                                                      "are you sure you want to exit to the homepage?");
    p.yesText = host::LocTranslations::GetTranslation("CORE_YES", "Yes");
    p.noText = host::LocTranslations::GetTranslation("CORE_NO", "No");
    p.flagBackgroundVisible = true;
    return p;
}

core::MessageBoxYesNoUI::Parameters GameState::BuildExitToRecordUIParameters() {
    // Starts from the homepage prompt so that buttons and background stay alike. The call is
    // virtual: a state that overrides the homepage parameters changes this prompt too, apart from
    // its message.
    core::MessageBoxYesNoUI::Parameters p = BuildExitToHomepageUIParameters();
    p.message = host::LocTranslations::GetTranslation("CORE_EXIT_GAME_TO_RECORD_SCREEN_PROMPT",
                                                      "are you sure you want to return to the record screen?");
    return p;
}

// The two prompts differ only in their parameters; a Yes to either ends in PresentExitUIDone.
void GameState::PresentExitToHomepageUI() { PresentExitUI(BuildExitToHomepageUIParameters()); }
void GameState::PresentExitToRecordUI() { PresentExitUI(BuildExitToRecordUIParameters()); }

void GameState::PresentExitUI(const core::MessageBoxYesNoUI::Parameters& parameters) {
    core::MessageBoxYesNoUI* box = _messageBoxYesNoUI();
    if (!box) {
        host::DeveloperLog::LogWarning("GameState - no yes/no box to ask the player");
        return;
    }
    box->SetParameters(parameters);
    // Bound before the box comes up, so no answer can arrive without a handler.
    RegisterExitUi();
    box->ShowTween();
}

void GameState::RegisterExitUi() {
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI()) {
        // Assigned, not added: the box is shared, and an answer must go only to the state that
        // asked last.
        box->OnYes = engine::Bind(this, &GameState::DoYesExit);
        box->OnNo = engine::Bind(this, &GameState::DoNoExit);
    }
}

void GameState::UnregisterExitUi() {
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI()) {
        box->OnYes = nullptr;
        box->OnNo = nullptr;
    }
}

// Leaving waits until the box has faded out, and is dropped if the visit ends during the fade. The
// handlers come off first so that a second tap in that time cannot start another exit.
void GameState::DoYesExit() {
    UnregisterExitUi();
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI())
        box->HideTween(ForVisit([this] { PresentExitUIDone(); }));
}

void GameState::DoNoExit() {
    UnregisterExitUi();
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI()) box->HideTween();
}

// GoToBackState does nothing in BaseState, so a state must override it or this method for a Yes to
// lead anywhere.
void GameState::PresentExitUIDone() { GoToBackState(); }

// --- inventory and tutorial ----------------------------------------------------------------------

void GameState::ShowInventoryPanel(engine::Delegate<void()> callback) {
    meta::InventoryPanelUI* panel = _inventoryPanel();
    if (!panel) {
        engine::Debug::LogWarning("InventoryPanel is null. Something went wrong");
        if (callback) callback();
        return;
    }
    // The callback runs once whether or not there is a panel, so a caller can continue from it. It
    // runs before the coin count is set and must not count on the new figure.
    if (callback) callback();
    IUserGameDataManager* user = _userGameDataManager();
    panel->SetCoinCount(user ? user->Coins() : 0);
}

void GameState::HideInventoryPanel(engine::Delegate<void()> callback) {
    meta::InventoryPanelUI* panel = _inventoryPanel();
    // Without a panel there is no tween to wait for, so the callback runs at once and the caller's
    // sequence does not stall.
    if (!panel) {
        if (callback) callback();
        return;
    }
    panel->HideTween(std::move(callback));
}

void GameState::DoTutorialButtonClicked() {
    meta::TutorialUI* tutorial = _tutorialUI();
    if (!tutorial) return;
    tutorial->Init(meta::TutorialUI::HelpCenterButtonType, false);
    tutorial->ShowTween();
}

// --- messages ------------------------------------------------------------------------------------

void GameState::ShowStandardMessage(const std::string& key, const std::string& fallback) {
    core::MessageBoxUI* box = _messageBoxUI();
    if (!box) {
        // The key is logged, not the translated text, so the lost message can be identified in any
        // language.
        host::DeveloperLog::LogWarning("GameState - no message box to show \"" + key + "\"");
        return;
    }
    box->ShowClosedByTapOutside(host::LocTranslations::GetTranslation(key, fallback));
}

void GameState::ShowRetryMessage(const std::string& key, const std::string& fallback,
                                 engine::Delegate<void()> retry) {
    core::MessageBoxUI* box = _messageBoxUI();
    if (!box) {
        engine::Debug::LogError("GameState - no message box for: " + key);
        return;
    }
    core::MessageBoxUI::Parameters p;
    p.message = host::LocTranslations::GetTranslation(key, fallback);
    p.buttonText = host::LocTranslations::GetTranslation("CORE_RETRY", "retry");
    p.flagBackgroundVisible = true;
    p.flagContinueButtonVisible = true;
    box->SetParameters(p);
    engine::Ref<core::MessageBoxUI> ref(box);
    // Closing touches only the box, so this handler needs its reference but no visit check, unlike
    // the retry below.
    box->OnTappedOutside = [ref] {
        if (core::MessageBoxUI* b = ref.Get()) b->HideTween();
    };
    box->OnContinue = ForVisit([ref, retry = std::move(retry)] {
        // Unbound first: a second tap during the fade must not send twice.
        if (core::MessageBoxUI* b = ref.Get()) {
            b->OnContinue = nullptr;
            b->HideTween();
        }
        if (retry) retry();
    });
    box->ShowTween();
}

void GameState::ShowSpinner() {
    // No count of requests is kept here: after two calls to ShowSpinner a single HideSpinner
    // already sends it away, so overlapping requests must agree on who hides it.
    if (core::LoadingSpinnerUI* spinner = _loadingSpinnerUI()) spinner->ShowTween();
}

void GameState::HideSpinner() {
    if (core::LoadingSpinnerUI* spinner = _loadingSpinnerUI()) spinner->HideTween();
}

void GameState::ShowInternetConnectionFailure() {
    ShowStandardMessage("CORE_CONNECTION_FAIL_RESTART_APP",
                        "Connection failure. Please check connection and restart the app.");
}

void GameState::ShowDatabaseConnectionFail() {
    ShowStandardMessage("CORE_SEND_DB_FAIL",
                        "There was an error saving your data. Please restart the app and try again.");
}

void GameState::ShowFeatureNotAvailableInOfflineMode() {
    ShowStandardMessage("CORE_OFFLINE_FEATURE_NOT_AVAILABLE", "oops! this feature is not available in offline mode");
}

// --- helpers -------------------------------------------------------------------------------------

std::shared_ptr<engine::Sprite> GameState::GetMarketplaceItemIcon(const std::string& itemID) const {
    IGameDataManager* data = _gameDataManager();
    if (!data) return nullptr;
    // Null entries are passed over. The first item with the id ends the search, even if its icon
    // is null, so a null result does not prove that the item is absent.
    for (const auto& item : data->MarketplaceItems())
        if (item && item->Id == itemID) return item->Icon;
    return nullptr;
}

void GameState::SendTappedButtonInMyStatsAnalytics(const std::string& buttonName, const std::string& tabName,
                                                   const std::string& optionalId) {
    host::IPlatformService* platform = _platformService();
    // Without a platform service the event is dropped, not queued. An empty optionalId is sent as
    // it is.
    if (!platform) return;
    host::TappedButtonInMyStats event;
    event.gameId = backend::UserData::GameId();
    event.gameSessionId = host::AppData::GameSessionId();
    event.tab = tabName;
    event.button = buttonName;
    event.optionalId = optionalId;
    platform->SendPayloadAnalytic(event);
}

}  // namespace session
