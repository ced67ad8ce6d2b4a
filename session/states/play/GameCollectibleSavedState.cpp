/*
 * Runs a collectible play as a replay from the journal. The spendables check, the use-spendables
 * panel and the outro each jump straight to their done step, which keeps the base class's sequence
 * moving. Both the go-back button and the platform back button open the exit-to-record prompt. A
 * finished recording is stored with the game data and then stops the collectible.
 */
#include "session/states/play/GameCollectibleSavedState.h"

#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "core/ui/loading/ILoadingUI.h"
#include "host/analytics/CreatedVideoPayload.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "session/states/play/CollectibleSpentTime.h"
#include "session/ui/IGameSceneUI.h"
#include "video/data/ManualRecordInfo.h"

namespace session {

void GameCollectibleSavedState::SetupState() {
    GameCollectibleState::SetupState();
    if (IUserGameDataManager* user = _userGameDataManager())
        user->SetAnalyticCreateVideoScreen(host::CreatedVideoPayload::Values::Screen::journal);
    IGameSceneUI* ui = _gameSceneUI();
    // Kept for the whole visit, so cleanup and the recording panel act on the very button that was
    // subscribed here, even if the scene UI is gone by then.
    goBack = ui ? ui->GetGoBackUI() : nullptr;
    if (location::GoBackUI* button = goBack.Get())
        button->OnClick += engine::Bind(this, &GameCollectibleSavedState::DoGoBackClicked);
}

void GameCollectibleSavedState::CleanupState() {
    GameCollectibleState::CleanupState();
    if (location::GoBackUI* button = goBack.Get())
        button->OnClick -= engine::Bind(this, &GameCollectibleSavedState::DoGoBackClicked);
}

void GameCollectibleSavedState::DoStartGame() {
    // The empty callback means play starts without waiting for the panel to disappear.
    HideInventoryPanel({});
    GameCollectibleState::DoStartGame();
}

// A replay: the player neither needs nor spends anything.
void GameCollectibleSavedState::CheckForRequiredSpendables() { CheckForRequiredSpendablesDone(); }
void GameCollectibleSavedState::ShowUseSpendablesPanel() { ShowUseSpendablesPanelDone(); }
// Calling the done step is what ends the outro; an empty override would leave the sequence stuck
// here.
void GameCollectibleSavedState::Outro() { OutroDone(); }

void GameCollectibleSavedState::DoGoBackClicked() { PresentExitToRecordUI(); }

void GameCollectibleSavedState::DoClickPlatformBack() {
    IGameSceneUI* ui = _gameSceneUI();
    // An open panel swallows the back press. With no scene UI there is nothing to be open, so the
    // prompt is shown.
    if (ui && ui->IsAnyUIPanelVisible()) return;
    PresentExitToRecordUI();
}

void GameCollectibleSavedState::PresentExitUIDone() {
    // Set before the state change, so the flag is in place when the map is entered.
    if (IUserGameDataManager* user = _userGameDataManager()) user->SetShowJournalWhenEnteringMap(true);
    GoToHomepageState();
}

void GameCollectibleSavedState::DoRecordingCompositionStarted() {
    if (core::ILoadingUI* loading = _uiLoading()) loading->Show();
}

void GameCollectibleSavedState::DoRecordingCompositionReady(const std::string& recordingPath, int clipCount) {
    // The recording is stored before the stop, so whatever runs during the stop can already find
    // it.
    if (IGameDataManager* game = _gameDataManager())
        game->SetRecordedVideo(video::ManualRecordInfo(recordingPath, clipCount));
    StopCollectible();
}

void GameCollectibleSavedState::DoHideManualRecordUI() {
    if (location::GoBackUI* button = goBack.Get()) button->Hide();
}

// Same event as a location visit, told apart by the Journal screen.
void GameCollectibleSavedState::SendSpentTimeInGameAnalytic() {
    SendCollectibleSpentTime(_platformService(), _appDataManager(), _gameDataManager(), EnterTime(),
                             host::SpentTimeInGamePayload::Values::Screen::Journal, successfulCollect);
}

}  // namespace session
