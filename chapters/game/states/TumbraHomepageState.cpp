/*
 * Runs a homepage visit: it presents the gift box while it is unrewarded, records the gift as a
 * transaction, and reports taps and time spent. EnterState leads through the box's show, animation
 * and hide to PresentGiftBoxDone, which requests the transaction. Success stores the answer and
 * marks the gift rewarded; failure keeps the record and offers a retry. The start time, the record
 * and the bound flag carry this between calls, and CleanupState drops the last two.
 */
#include "chapters/game/states/TumbraHomepageState.h"

#include <utility>

#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/web/IWebService.h"
#include "chapters/scene/TumbraAnalytics.h"
#include "core/IAppDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/core/Log.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/ReceivedFreeTokensPayload.h"
#include "host/analytics/SpentTimeInTumbraPayload.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"
#include "meta/ui/GiftBoxUI.h"
#include "session/states/tutorial/GiftBoxAward.h"
#include "session/ui/IGameSceneUI.h"

namespace chapters {

namespace {
using Tapped = host::TappedButtonInTumbraPayload;
constexpr const char* kConnectionFailKey = "CORE_CONNECTION_FAIL_RESTART_APP";
constexpr const char* kConnectionFailText = "Connection failure. Please check connection and restart the app.";
}  // namespace

// Looks the box up afresh on each call instead of keeping a pointer. The result is null without a
// scene UI or a box in it, so callers check it.
meta::GiftBoxUI* TumbraHomepageState::_giftBox() const {
    session::IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetGiftBoxUI() : nullptr;
}

// --- the visit -----------------------------------------------------------------------------------

void TumbraHomepageState::EnterState() {
    // A visit with a redirect only passes through to the chapter: no gift box, no time reported.
    const bool passingThrough = !CollectibleRedirectID().empty();
    // Cleared before the base's entry, so an exit during that entry, or after a visit that only
    // passes through, finds no start left from an earlier visit.
    _startTime.reset();
    session::GameHomepageState::EnterState();
    if (passingThrough) return;
    session::IUserGameDataManager* user = _userGameDataManager();
    if (user && !user->IsGiftboxRewarded()) PresentGiftBox();
    _startTime = host::AnalyticsContext::UtcNow();
}

// The base leaves first and the report follows. If GoToGameSelector already reported this visit,
// the start time is gone and nothing is sent twice.
void TumbraHomepageState::ExitState(bool isExitImmediately) {
    session::GameHomepageState::ExitState(isExitImmediately);
    SendSpentTimeInTumbra();
}

void TumbraHomepageState::GoToGameSelector() {
    session::GameHomepageState::GoToGameSelector();
    SendSpentTimeInTumbra();
}

void TumbraHomepageState::SendSpentTimeInTumbra() {
    // Leaving for the game selector also exits the state: whichever comes first reports.
    if (!_startTime) return;
    host::SpentTimeInTumbraPayload payload(*_startTime);
    // The payload has taken the start by now. Clearing it before the platform lookup makes the
    // report one-shot: without a platform the time is dropped, not kept for a later call.
    _startTime.reset();
    payload.screen = host::SpentTimeInTumbraPayload::Values::Screen::Homepage;
    if (host::IPlatformService* platform = _platformService()) platform->SendPayloadAnalytic(payload);
}

void TumbraHomepageState::CleanupState() {
    session::GameHomepageState::CleanupState();
    UnbindGiftBox();
    // Also disarms a retry message still on screen: SendFreeTokensTransaction returns at once when
    // there is no record.
    _freeTokensRecord.reset();
}

// --- the gift box --------------------------------------------------------------------------------

void TumbraHomepageState::PresentGiftBox() {
    meta::GiftBoxUI* box = _giftBox();
    if (!box) {
        // The gift is still recorded; there is just nothing to watch.
        engine::Debug::LogWarning("TumbraHomepageState - no gift box in the scene");
        PresentGiftBoxDone();
        return;
    }
    session::GiftBoxAward::Prepare(*box, _gameDataManager(), _gameSceneUI(), _inventoryPanel());
    // Completing the animation does not unbind, so a box presented again may still hold the old
    // handlers, and each event would then run twice. Unbinding also hides the box, so it has to
    // come before ShowGiftBox.
    UnbindGiftBox();
    box->OnGiftboxAnimationCompleted += engine::Bind(this, &TumbraHomepageState::DoCompletedGiftboxAnimation);
    box->OnSpendableAwarded += engine::Bind(this, &TumbraHomepageState::DoAwardedGiftBoxSpendable);
    _giftBoxBound = true;
    ShowGiftBox();
}

// The flag makes a repeated call harmless and is cleared even when the box is gone. Removal names
// the same object and methods as the binding in PresentGiftBox; change both together.
void TumbraHomepageState::UnbindGiftBox() {
    if (!_giftBoxBound) return;
    _giftBoxBound = false;
    if (meta::GiftBoxUI* box = _giftBox()) {
        box->OnGiftboxAnimationCompleted -= engine::Bind(this, &TumbraHomepageState::DoCompletedGiftboxAnimation);
        box->OnSpendableAwarded -= engine::Bind(this, &TumbraHomepageState::DoAwardedGiftBoxSpendable);
        box->Hide();
    }
}

void TumbraHomepageState::ShowGiftBox() {
    if (meta::GiftBoxUI* box = _giftBox()) box->ShowTween(ForVisit([this] { ShowGiftBoxDone(); }));
}

void TumbraHomepageState::DoAwardedGiftBoxSpendable(const std::string& spendableId) {
    session::GiftBoxAward::ShowAwarded(spendableId, _gameDataManager(), _inventoryPanel());
}

// Both hides start together, but the inventory panel gets an empty callback: only the end of the
// box's hide carries the flow on to the transaction.
void TumbraHomepageState::DoCompletedGiftboxAnimation() {
    HideGiftBox();
    HideInventoryPanel({});
}

void TumbraHomepageState::HideGiftBox() {
    meta::GiftBoxUI* box = _giftBox();
    // Without a box there is no tween to wait for, so the flow goes straight on; otherwise the
    // gift would never be requested.
    if (!box) {
        HideGiftBoxDone();
        return;
    }
    box->HideTween(ForVisit([this] { HideGiftBoxDone(); }));
}

void TumbraHomepageState::HideGiftBoxDone() { PresentGiftBoxDone(); }

void TumbraHomepageState::PresentGiftBoxDone() { RequestFreeTokensSpendableTransaction(); }

// --- the free-tokens transaction -----------------------------------------------------------------

backend::IdCounts TumbraHomepageState::BuildGiftBoxSpendables() {
    return session::GiftBoxAward::Spendables(_gameDataManager());
}

// A player who is not authenticated skips the transaction. No record is built and the gift is not
// marked rewarded, since only DoSpendableTransactionSuccess does that.
void TumbraHomepageState::RequestFreeTokensSpendableTransaction() {
    ShowSpinner();
    core::IAppDataManager* appData = _appDataManager();
    if (!appData || !appData->IsUserAuthenticated()) {
        RequestFreeTokensSpendableTransactionDone();
        return;
    }
    // Built once per presentation. A retry calls SendFreeTokensTransaction directly and so does
    // not pass here, which keeps its record equal to the first one.
    _freeTokensRecord = session::GiftBoxAward::FreeTokensRecord(BuildGiftBoxSpendables(), appData->GetGameIdSelected());
    SendFreeTokensTransaction();
}

void TumbraHomepageState::SendFreeTokensTransaction() {
    if (!_freeTokensRecord) return;
    // Needed for a retry, as the error handler has hidden the spinner by then.
    ShowSpinner();
    // Lets go of an earlier request before its handle is overwritten below.
    DisposeSpendableTransaction();
    core::IAppDataManager* appData = _appDataManager();
    // The token is read at each send, not stored with the record, so a retry uses the one current
    // at that moment.
    requestSpendableTransaction = session::GiftBoxAward::SendFreeTokens(
        *_freeTokensRecord, appData ? appData->GetAuthToken() : std::string(),
        ForVisit([this](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
            DoSpendableTransactionSuccess(std::move(answer));
        }),
        ForVisit([this](backend::IWebService* webService) { DoSpendableTransactionError(webService); }));
}

void TumbraHomepageState::DoSpendableTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
    requestSpendableTransaction = nullptr;
    // The gift is settled, so the record goes and a late retry has nothing to send.
    _freeTokensRecord.reset();
    if (session::IUserGameDataManager* user = _userGameDataManager()) {
        user->ProcessPayloadTransactionSpendable(std::move(answer));
        // This flag ends the gift: the next EnterState no longer presents the box, and
        // TumbraStatesController::IsFirstTime turns false. It is set only after the answer has
        // been processed.
        user->SetIsGiftboxRewarded(true);
    }
    RequestFreeTokensSpendableTransactionDone();
}

// The web service may be null, which is logged as no connection. The record is left in place on
// purpose for the retry below.
void TumbraHomepageState::DoSpendableTransactionError(backend::IWebService* webService) {
    requestSpendableTransaction = nullptr;
    host::DeveloperLog::LogError("TumbraHomepageState - free-tokens transaction failed: " +
                                 (webService ? webService->Error() : std::string("no connection")));
    // The gift stays unrewarded, so the next visit presents it again; meanwhile the player may
    // send the same record once more.
    HideSpinner();
    // Retrying re-enters at the send, so the box and its animation are not played again.
    ShowRetryMessage(kConnectionFailKey, kConnectionFailText, engine::Bind(this, [this] { SendFreeTokensTransaction(); }));
}

// Not reached from the error handler, so after a failure the report waits until a retry succeeds.
// Without app data the payload goes out with its session and game ids unset.
void TumbraHomepageState::RequestFreeTokensSpendableTransactionDone() {
    HideSpinner();
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::ReceivedFreeTokensPayload payload;
    if (core::IAppDataManager* appData = _appDataManager()) {
        payload.gameSessionId = appData->GetSessionId("Game");
        payload.gameId = appData->GetGameIdSelected();
    }
    platform->SendPayloadAnalytic(payload);
}

// --- buttons -------------------------------------------------------------------------------------

void TumbraHomepageState::SendTapped(host::TappedButtonInTumbraPayload payload) {
    SendTappedButtonInTumbra(std::move(payload));
}

// Shorthand for taps that carry only a screen and a button; those with a challenge id fill the
// payload themselves.
void TumbraHomepageState::SendTapped(const char* screen, const char* button) {
    Tapped payload;
    payload.screen = screen;
    payload.button = button;
    SendTapped(std::move(payload));
}

// Like the other button handlers here, it lets the base act on the click first and then reports
// the tap.
void TumbraHomepageState::DoProfileButtonClicked() {
    session::GameHomepageState::DoProfileButtonClicked();
    SendTapped(Tapped::Values::Screen::Homepage, Tapped::Values::Button::Profile);
}

void TumbraHomepageState::DoInventoryButtonClicked() {
    session::GameHomepageState::DoInventoryButtonClicked();
    SendTapped(Tapped::Values::Screen::Homepage, Tapped::Values::Button::Tools);
}

// Reported under the Inventory screen, not Homepage, because the button belongs to the opened
// panel.
void TumbraHomepageState::DoInventoryCoinsButtonClicked() {
    session::GameHomepageState::DoInventoryCoinsButtonClicked();
    SendTapped(Tapped::Values::Screen::Inventory, Tapped::Values::Button::Coins);
}

void TumbraHomepageState::DoInventoryBackButtonClicked() {
    session::GameHomepageState::DoInventoryBackButtonClicked();
    SendTapped(Tapped::Values::Screen::Inventory, Tapped::Values::Button::Back);
}

void TumbraHomepageState::DoLeaderboardButtonClicked() {
    session::GameHomepageState::DoLeaderboardButtonClicked();
    SendTapped(Tapped::Values::Screen::Homepage, Tapped::Values::Button::Ranking);
}

void TumbraHomepageState::DoTutorialButtonClicked() {
    session::GameHomepageState::DoTutorialButtonClicked();
    SendTapped(Tapped::Values::Screen::Homepage, Tapped::Values::Button::Help);
}

// Only reports: the base handler is not called. The challenge id goes along so the tap can be
// matched to its challenge.
void TumbraHomepageState::DoLeaderboardExpanded(const std::string& challengeId) {
    Tapped payload;
    payload.screen = Tapped::Values::Screen::Ranking;
    payload.button = Tapped::Values::Button::ExpandCurrentChallenge;
    payload.currentChallenge = challengeId;
    SendTapped(std::move(payload));
}

void TumbraHomepageState::DoLeaderboardCollapsed(const std::string& challengeId) {
    Tapped payload;
    payload.screen = Tapped::Values::Screen::Ranking;
    payload.button = Tapped::Values::Button::CloseCurrentChallenge;
    payload.currentChallenge = challengeId;
    SendTapped(std::move(payload));
}

}  // namespace chapters
