/*
 * Plays the collectible tutorial with its backend requests answered locally and its exits
 * redirected to the game selector. Set-up ties the inventory and preview panels to handlers here,
 * which play the trailer, send the login message or present the exit prompt; clean-up undoes those
 * bindings. The request overrides call their own "done" steps directly, so the collection flow
 * continues within the same call instead of waiting for an answer.
 */
#include "session/states/preview/GamePreviewState.h"

#include "backend/payloads/PayloadTransactionCollectible.h"
#include "core/IAppDataManager.h"
#include "engine/core/Log.h"
#include "host/analytics/TappedExitButtonPayload.h"
#include "host/platform/IPlatformService.h"
#include "location/ui/ARController.h"
#include "meta/ui/InventoryPanelUI.h"
#include "session/states/preview/PreviewModeUI.h"
#include "session/ui/IGameSceneUI.h"
#include "tutorials/TutorialRenderer.h"

namespace session {

PreviewModeUI* GamePreviewState::_previewMode() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetPreviewModeUI() : nullptr;
}

void GamePreviewState::SetupState() {
    GameCollectibleTutorialState::SetupState();
    if (meta::InventoryPanelUI* inventory = _inventoryPanel()) {
        inventory->OnSpendableButtonClicked += engine::Bind(this, &GamePreviewState::DoClickedSpendable);
        // Records that the handler was really added, so CleanupState removes only what this set-up
        // bound, even if a panel turns up or disappears in between.
        _inventoryBound = true;
    } else {
        engine::Debug::LogError("GamePreviewState - the scene has no inventory panel; spendable taps play no trailer");
    }
    if (PreviewModeUI* preview = _previewMode()) {
        preview->OnExitButtonClicked += engine::Bind(this, &GamePreviewState::DoClickedExit);
        preview->OnLoginButtonClicked += engine::Bind(this, &GamePreviewState::DoClickedLogin);
        preview->OnClickSignUp += engine::Bind(this, &GamePreviewState::DoClickSignUp);
        _previewBound = true;
    } else {
        engine::Debug::LogError("GamePreviewState - the scene has no preview panel; no login or exit buttons");
    }
}

void GamePreviewState::CleanupState() {
    GameCollectibleTutorialState::CleanupState();
    StopDemoVideo();
    // The flag alone is not enough: the panel is looked up again and may be gone by now. The
    // handler is rebuilt from the same object and method as in SetupState, so the two places must
    // change together.
    if (meta::InventoryPanelUI* inventory = _inventoryPanel(); inventory && _inventoryBound)
        inventory->OnSpendableButtonClicked -= engine::Bind(this, &GamePreviewState::DoClickedSpendable);
    _inventoryBound = false;
    if (PreviewModeUI* preview = _previewMode()) {
        // Hidden whether or not the handlers were bound, since DoStartGame shows the panel without
        // looking at the flag.
        preview->Hide();
        if (_previewBound) {
            preview->OnExitButtonClicked -= engine::Bind(this, &GamePreviewState::DoClickedExit);
            preview->OnLoginButtonClicked -= engine::Bind(this, &GamePreviewState::DoClickedLogin);
            preview->OnClickSignUp -= engine::Bind(this, &GamePreviewState::DoClickSignUp);
        }
    }
    _previewBound = false;
}

void GamePreviewState::DoStartGame() {
    if (PreviewModeUI* preview = _previewMode()) preview->Show();
    // Set before the start runs, so that the code it calls already finds the intro marked as done.
    // The call then names GameCollectibleState directly, which passes over any start of the
    // tutorial state in between.
    _introTutorialDone = true;
    GameCollectibleState::DoStartGame();
}

// --- nothing reaches the backend ----------------------------------------------------------------

void GamePreviewState::RequestFreeTokensSpendableTransaction() { RequestFreeTokensSpendableTransactionDone(); }

void GamePreviewState::RequestCollectibleTransaction() {
    // The empty payload has to be in place first, because the "done" step runs immediately and the
    // flow after it may read the payload.
    payloadTransactionCollectible = std::make_shared<backend::PayloadTransactionCollectible>();
    RequestCollectibleTransactionDone();
}

void GamePreviewState::RequestCollectibleTransactionDone() {
    GameCollectibleTutorialState::RequestCollectibleTransactionDone();
    // The argument makes no difference here: the call reaches the override below, which ignores
    // its parameter and hands true to the base, so false still runs the preview form.
    DoCollectibleCollectionFlow(false);
}

void GamePreviewState::DoCollectibleCollectionFlow(bool /*isPreview*/) {
    GameCollectibleTutorialState::DoCollectibleCollectionFlow(true);
}

// --- the preview panel --------------------------------------------------------------------------

void GamePreviewState::DoClickedSpendable(const std::string& /*spendableId*/) { PlayDemoVideo(); }

void GamePreviewState::PlayDemoVideo() {
    if (PreviewModeUI* preview = _previewMode()) preview->PlayTrailer();
}

void GamePreviewState::StopDemoVideo() {
    if (PreviewModeUI* preview = _previewMode()) preview->StopTrailer();
}

void GamePreviewState::DoClickSignUp() { SendLoginMessage(); }

void GamePreviewState::DoClickedLogin() { SendLoginMessage(); }

// The tap only presents the exit prompt; the analytics and the move to the game selector sit in
// PresentExitUIDone.
void GamePreviewState::DoClickedExit() { PresentExitToHomepageUI(); }

void GamePreviewState::SendTappedExitButtonAnalytic() {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::TappedExitButtonPayload payload;
    if (core::IAppDataManager* appData = _appDataManager()) {
        payload.gameSessionId = appData->GetSessionId("Game");
        payload.gameId = appData->GetGameIdSelected();
    }
    platform->SendPayloadAnalytic(payload);
}

// --- every way out leads to the game selector ---------------------------------------------------

void GamePreviewState::PresentExitUIDone() {
    // Sent before the move, while the state that supplies the session and game ids is still the
    // current one.
    SendTappedExitButtonAnalytic();
    GoToGameSelectorScene();
}

void GamePreviewState::GotoNextState() { GoToGameSelectorScene(); }

// The base version is not called, so a leaving step added there has to be repeated here if the
// preview needs it too.
void GamePreviewState::GoToBackState() {
    // The play's own leaving without its move home: the one move is to the game selector.
    if (tutorials::TutorialRenderer* renderer = _tutorialRenderer()) renderer->Dismiss();
    if (location::ARController* ar = _arController()) ar->StopAR();
    GoToGameSelectorScene();
}

void GamePreviewState::GoToApplicationPauseState() { GoToGameSelectorScene(); }

}  // namespace session
