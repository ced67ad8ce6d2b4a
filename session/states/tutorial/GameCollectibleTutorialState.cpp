/*
 * Wraps the collectible play in tutorial steps: intro pages, a gift of free spendables and a
 * swipe-toss hint. Play starts when the pages close, and the gift box waits in a coroutine for
 * that start. The gift comes before the base class's use-spendables panel and is recorded by a
 * transaction; a failed send holds the play until a retry succeeds. Handlers and the stored record
 * are dropped on clean-up, so late events cannot carry an old visit forward.
 */
#include "session/states/tutorial/GameCollectibleTutorialState.h"

#include <vector>

#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/web/IWebService.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "host/analytics/ReceivedFreeTokensPayload.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/TutorialUI.h"
#include "session/data/DataSpendable.h"
#include "session/states/tutorial/GiftBoxAward.h"
#include "session/states/tutorial/SwipeTossTutorialUI.h"
#include "session/ui/HomepageNavBarUI.h"
#include "session/ui/IGameSceneUI.h"

namespace session {

namespace {
constexpr const char* kConnectionFailKey = "CORE_CONNECTION_FAIL_RESTART_APP";
constexpr const char* kConnectionFailText = "Connection failure. Please check connection and restart the app.";
}  // namespace

// --- panels -------------------------------------------------------------------------------------

SwipeTossTutorialUI* GameCollectibleTutorialState::_swipeTossTutorialUI() const {
    // Null without a scene UI. The panel getters here look the panel up on each call, so every
    // caller tests for null.
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetSwipeTossTutorialUI() : nullptr;
}

meta::GiftBoxUI* GameCollectibleTutorialState::_giftBox() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetGiftBoxUI() : nullptr;
}

// --- set-up and clean-up ------------------------------------------------------------------------

void GameCollectibleTutorialState::SetupState() {
    GameCollectibleState::SetupState();
    // The tutorial does not rely on the player's choice: it overwrites the selection with the
    // preview collectible, and CleanupSelectedCollectible empties it again.
    SetupSelectedCollectible();
}

void GameCollectibleTutorialState::SetupSelectedCollectible() {
    if (IGameDataManager* game = _gameDataManager()) game->SetSelectedCollectibleId(_previewCollectibleId());
}

void GameCollectibleTutorialState::CleanupSelectedCollectible() {
    if (IGameDataManager* game = _gameDataManager()) game->SetSelectedCollectibleId({});
}

void GameCollectibleTutorialState::CleanupState() {
    GameCollectibleState::CleanupState();
    CleanupSelectedCollectible();
    if (SwipeTossTutorialUI* hint = _swipeTossTutorialUI()) hint->Hide();
    // Unbound before the box is hidden, so an animation event raised on the way out cannot start
    // the transaction.
    UnbindGiftBox();
    if (meta::GiftBoxUI* box = _giftBox()) box->Hide();
    // Hiding the pages raises their close event; the placement must not start on the way out.
    UnbindTutorialClose();
    if (meta::TutorialUI* tutorial = _tutorialUI()) tutorial->Hide();
    // With the record gone, a retry message that is still open has nothing to send.
    _freeTokensRecord.reset();
}

void GameCollectibleTutorialState::DisposePendingRequests() {
    GameCollectibleState::DisposePendingRequests();
    DisposeSpendableTransaction();
}

// --- intro pages and start ----------------------------------------------------------------------

void GameCollectibleTutorialState::StartPlayState(bool /*showTutorial*/) { ShowTutorial(); }

// Holds back the base class's start until the pages are closed; DoCloseTutorial then makes the
// call that is skipped here.
void GameCollectibleTutorialState::ShowTutorial() {
    meta::TutorialUI* tutorial = _tutorialUI();
    if (!tutorial) {
        // Nothing to read first: straight on to the placement.
        GameCollectibleState::StartPlayState(true);
        return;
    }
    tutorial->Init(meta::TutorialUI::LetsGoButtonType, true);
    tutorial->ShowTween();
    UnbindTutorialClose();
    // Any binding from an earlier showing has just been removed, so closing the pages starts the
    // placement once.
    tutorial->OnClose += engine::Bind(this, &GameCollectibleTutorialState::DoCloseTutorial);
    _tutorialCloseBound = true;
}

void GameCollectibleTutorialState::UnbindTutorialClose() {
    // The flag tells whether our handler is on the pages, so the call is harmless when they were
    // never shown or are already closed.
    if (!_tutorialCloseBound) return;
    _tutorialCloseBound = false;
    if (meta::TutorialUI* tutorial = _tutorialUI())
        tutorial->OnClose -= engine::Bind(this, &GameCollectibleTutorialState::DoCloseTutorial);
}

void GameCollectibleTutorialState::DoCloseTutorial() {
    // Unbinds first, so another close event cannot start the play a second time.
    UnbindTutorialClose();
    GameCollectibleState::StartPlayState(true);
}

void GameCollectibleTutorialState::DoStartGame() {
    // Releases WaitForIntroThenShowGiftBox, which checks this flag every frame.
    _introTutorialDone = true;
    GameCollectibleState::DoStartGame();
}

// --- spendables and the gift box ----------------------------------------------------------------

void GameCollectibleTutorialState::CheckForRequiredSpendables() { CheckForRequiredSpendablesDone(); }

// Puts the gift in front of the panel. The base version, which opens the panel, is called from
// GrantFreeSpendablesDone.
void GameCollectibleTutorialState::ShowUseSpendablesPanel() { GrantFreeSpendables(); }

void GameCollectibleTutorialState::GrantFreeSpendables() {
    IUserGameDataManager* user = _userGameDataManager();
    // A player who already has the gift goes straight to the panel, with no box and no
    // transaction. Without a user data manager the gift is presented.
    if (user && user->IsGiftboxRewarded()) {
        GrantFreeSpendablesDone();
        return;
    }
    ShowInventoryPanel(engine::Delegate<void()>(ForVisit([this] { PresentGiftBox(); })));
}

void GameCollectibleTutorialState::PresentGiftBox() {
    meta::GiftBoxUI* box = _giftBox();
    if (!box) {
        // The gift is still recorded; there is just nothing to watch.
        engine::Debug::LogWarning("GameCollectibleTutorialState - no gift box in the scene");
        // Joins the normal path where the box would have finished, so the transaction and the
        // steps after it still run.
        PresentGiftBoxDone();
        return;
    }
    GiftBoxAward::Prepare(*box, _gameDataManager(), _gameSceneUI(), _inventoryPanel());
    // Clears bindings left from an earlier presentation; a doubled completion handler would
    // request the transaction twice.
    UnbindGiftBox();
    box->OnGiftboxAnimationCompleted += engine::Bind(this, &GameCollectibleTutorialState::DoCompletedGiftboxAnimation);
    box->OnSpendableAwarded += engine::Bind(this, &GameCollectibleTutorialState::DoAwardedGiftBoxSpendable);
    // The box may be ready before the intro is over, so showing it is left to a routine.
    StartRoutine(WaitForIntroThenShowGiftBox());
}

engine::Routine GameCollectibleTutorialState::WaitForIntroThenShowGiftBox() {
    // Noted before the first wait, so that each wake-up can tell whether the state is still in the
    // same visit.
    const std::uint64_t visit = VisitToken();
    while (!_introTutorialDone) {
        co_await engine::NextFrame{};
        // The visit can end during the frame just waited. If it began with token 4 and that visit
        // is over, the check fails and the routine stops without touching the panels.
        if (!IsCurrentVisit(visit)) co_return;
    }
    if (IsCurrentVisit(visit)) ShowGiftBox();
}

void GameCollectibleTutorialState::UnbindGiftBox() {
    if (meta::GiftBoxUI* box = _giftBox()) {
        box->OnGiftboxAnimationCompleted -= engine::Bind(this, &GameCollectibleTutorialState::DoCompletedGiftboxAnimation);
        box->OnSpendableAwarded -= engine::Bind(this, &GameCollectibleTutorialState::DoAwardedGiftBoxSpendable);
    }
}

void GameCollectibleTutorialState::ShowGiftBox() {
    meta::GiftBoxUI* box = _giftBox();
    if (!box) return;
    // The completion runs through ForVisit, which ties it to the current visit, as with the other
    // tweens here.
    box->ShowTween(ForVisit([this] { ShowGiftBoxDone(); }));
}

// Runs for each award event the box raises, before its animation completes, and shows that
// spendable in the inventory panel.
void GameCollectibleTutorialState::DoAwardedGiftBoxSpendable(const std::string& spendableId) {
    GiftBoxAward::ShowAwarded(spendableId, _gameDataManager(), _inventoryPanel());
}

void GameCollectibleTutorialState::DoCompletedGiftboxAnimation() {
    // The box has done its part, so its events are cut off before it hides. The hide tween leads
    // on to the transaction; the inventory panel closes alongside and is not waited for.
    UnbindGiftBox();
    HideGiftBox();
    HideInventoryPanel({});
}

void GameCollectibleTutorialState::HideGiftBox() {
    meta::GiftBoxUI* box = _giftBox();
    if (!box) {
        // Without a box there is no tween to wait for, so the next step is called directly.
        HideGiftBoxDone();
        return;
    }
    box->HideTween(ForVisit([this] { HideGiftBoxDone(); }));
}

void GameCollectibleTutorialState::HideGiftBoxDone() { PresentGiftBoxDone(); }

// The watched gift and the missing box meet here, so both request the same transaction.
void GameCollectibleTutorialState::PresentGiftBoxDone() { RequestFreeTokensSpendableTransaction(); }

// --- the free-tokens transaction ----------------------------------------------------------------

backend::IdCounts GameCollectibleTutorialState::BuildGiftBoxSpendables() {
    // The contents come from the same helper that prepares and shows the gift, so no list of them
    // is kept here.
    return GiftBoxAward::Spendables(_gameDataManager());
}

void GameCollectibleTutorialState::RequestFreeTokensSpendableTransaction() {
    ShowSpinner();
    core::IAppDataManager* appData = _appDataManager();
    // Without a signed-in user no transaction is sent, and the play carries on as if it had been
    // answered.
    if (!appData || !appData->IsUserAuthenticated()) {
        RequestFreeTokensSpendableTransactionDone();
        return;
    }
    auto record = std::make_shared<backend::SpendableTransaction>(
        GiftBoxAward::FreeTokensRecord(BuildGiftBoxSpendables(), appData->GetGameIdSelected()));
    // Held until the answer arrives, so a retry sends this record rather than building another.
    _freeTokensRecord = std::move(record);
    SendFreeTokensTransaction();
}

// Entry point for the first send and for retries. It returns at once when the record was dropped
// by success or clean-up.
void GameCollectibleTutorialState::SendFreeTokensTransaction() {
    if (!_freeTokensRecord) return;
    // Needed again for a retry, because the error handler took the spinner down to show its
    // message.
    ShowSpinner();
    // Lets go of a request that is still held before the new one replaces it.
    DisposeSpendableTransaction();
    core::IAppDataManager* appData = _appDataManager();
    requestSpendableTransaction = GiftBoxAward::SendFreeTokens(
        *_freeTokensRecord, appData ? appData->GetAuthToken() : std::string(),
        ForVisit([this](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
            DoSpendableTransactionSuccess(std::move(answer));
        }),
        ForVisit([this](backend::IWebService* webService) { DoSpendableTransactionError(webService); }));
}

void GameCollectibleTutorialState::DoSpendableTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> payload) {
    requestSpendableTransaction = nullptr;
    // Cleared as soon as the answer is in, so the gift cannot be sent again from a leftover retry.
    _freeTokensRecord.reset();
    if (IUserGameDataManager* user = _userGameDataManager()) user->ProcessPayloadTransactionSpendable(payload);
    RequestFreeTokensSpendableTransactionDone();
}

void GameCollectibleTutorialState::DoSpendableTransactionError(backend::IWebService* webService) {
    // Only the request is dropped. The record stays for the retry, and GrantFreeSpendablesDone is
    // not called, so the panel stays closed until a send succeeds.
    requestSpendableTransaction = nullptr;
    host::DeveloperLog::LogError("GameCollectibleTutorialState - free-tokens transaction failed: " +
                                 (webService ? webService->Error() : std::string("no connection")));
    // The player is told and may send the same record again; the play waits for it.
    HideSpinner();
    ShowRetryMessage(kConnectionFailKey, kConnectionFailText,
                     engine::Bind(this, [this] { SendFreeTokensTransaction(); }));
}

// Shared end of the answered and the signed-out path. It is the only way from here to the
// use-spendables panel, and a failed send does not reach it.
void GameCollectibleTutorialState::RequestFreeTokensSpendableTransactionDone() {
    HideSpinner();
    SendAnalyticReceivedFreeTokens();
    GrantFreeSpendablesDone();
}

void GameCollectibleTutorialState::SendAnalyticReceivedFreeTokens() {
    host::IPlatformService* platform = _platformService();
    // The event is optional: with no platform service it is skipped and the tutorial goes on.
    if (!platform) return;
    host::ReceivedFreeTokensPayload payload;
    if (core::IAppDataManager* appData = _appDataManager()) {
        payload.gameSessionId = appData->GetSessionId("Game");
        payload.gameId = appData->GetGameIdSelected();
    }
    platform->SendPayloadAnalytic(payload);
}

// The base version is named outright. A plain call would reach this class's override and start the
// gift over again.
void GameCollectibleTutorialState::GrantFreeSpendablesDone() { GameCollectibleState::ShowUseSpendablesPanel(); }

// --- the swipe-toss hint ------------------------------------------------------------------------

void GameCollectibleTutorialState::ShowUseSpendablesPanelDone() {
    // The hint goes up before the base class moves on, once the panel whose centre button it
    // points at has been shown.
    PresentSwipeTutorial();
    GameCollectibleState::ShowUseSpendablesPanelDone();
}

void GameCollectibleTutorialState::PresentSwipeTutorial() {
    ShowSwipeTossTutorialUI();
    // Called at once rather than after the hint's tween, so the player can toss while the hint is
    // still appearing.
    PresentSwipeTutorialDone();
}

void GameCollectibleTutorialState::ShowSwipeTossTutorialUI() {
    SwipeTossTutorialUI* hint = _swipeTossTutorialUI();
    location::UseSpendablesPanelUI* panel = _useSpendablesPanel();
    // A non-null centre also proves that the panel exists, which is why the panel is used below
    // without a check of its own.
    engine::Transform* centre = panel ? panel->GetCenterButtonTransform() : nullptr;
    // Nothing to point at: no hint.
    if (!hint || !centre) return;
    hint->ShowTween(ForVisit([this] { ShowSwipeTossTutorialUIDone(); }));
    hint->SetAnimationOrigin(centre);
    // Turns the panel's own message off while the hint is up.
    panel->ToggleMessage(false);
}

void GameCollectibleTutorialState::DoDragBeginSpendable(const std::string& spendableId) {
    GameCollectibleState::DoDragBeginSpendable(spendableId);
    // Beginning a drag shows that the player has understood, so the hint leaves on the first one.
    HideSwipeTossTutorialUI();
}

void GameCollectibleTutorialState::HideSwipeTossTutorialUI() {
    SwipeTossTutorialUI* hint = _swipeTossTutorialUI();
    if (!hint) return;
    hint->HideTween(ForVisit([this] { HideSwipeTossTutorialUIDone(); }));
}

}  // namespace session
