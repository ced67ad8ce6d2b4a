/*
 * Adds a map button and its own ending to the collectible play. The button is hooked up at setup
 * and slides in when play starts, and a click opens the exit prompt, whose completion leads to the
 * homepage state. At the end of the process the player's data is refreshed and the button slides
 * out before the base class finishes stopping. The button is fetched from the scene UI at each
 * use, so each step copes with its absence.
 */
#include "session/states/play/GameCollectibleLocationState.h"

#include "core/IDataManager.h"
#include "core/IUserGameDataManager.h"
#include "host/analytics/CreatedVideoPayload.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "location/ui/GoToHomepageUI.h"
#include "session/states/play/CollectibleSpentTime.h"
#include "session/ui/IGameSceneUI.h"

namespace session {

location::GoToHomepageUI* GameCollectibleLocationState::_goToHomePage() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetGoToHomepageUI() : nullptr;
}

void GameCollectibleLocationState::SetupState() {
    GameCollectibleState::SetupState();
    if (IUserGameDataManager* user = _userGameDataManager())
        user->SetAnalyticCreateVideoScreen(host::CreatedVideoPayload::Values::Screen::playableLocation);
    if (location::GoToHomepageUI* button = _goToHomePage())
        button->OnClick += engine::Bind(this, &GameCollectibleLocationState::DoClickedMapButton);
}

void GameCollectibleLocationState::CleanupState() {
    GameCollectibleState::CleanupState();
    if (location::GoToHomepageUI* button = _goToHomePage()) {
        // The removal has to bind the same object and method as SetupState did, or the handler
        // would stay on the button after the visit.
        button->OnClick -= engine::Bind(this, &GameCollectibleLocationState::DoClickedMapButton);
        button->Hide();
    }
}

// The play state's start, as the collectible state itself adds nothing there.
void GameCollectibleLocationState::StartState() { GamePlayState::StartState(); }

void GameCollectibleLocationState::DoStartGame() {
    if (location::GoToHomepageUI* button = _goToHomePage()) button->ShowTween();
    GameCollectibleState::DoStartGame();
}

void GameCollectibleLocationState::DoClickedMapButton() {
    // Once the collectible is collected the visit ends by itself, so a late click must not open
    // the exit prompt over it.
    if (successfulCollect) return;
    PresentExitToHomepageUI();
}

// Names the play state's version directly, so any prompt text set by GameCollectibleState is
// bypassed.
core::MessageBoxYesNoUI::Parameters GameCollectibleLocationState::BuildExitToHomepageUIParameters() {
    return GamePlayState::BuildExitToHomepageUIParameters();
}

void GameCollectibleLocationState::PresentExitUIDone() { GoToHomepageState(); }

// UpdateUserData belongs to another interface than the one the accessor returns, hence the cast;
// it gives null for a missing manager or one without that interface, and the refresh is then
// skipped.
void GameCollectibleLocationState::StopProcessDone() {
    // The screens refresh from the player's data as the visit ends.
    if (auto* user = dynamic_cast<core::IDataManager*>(_userGameDataManager())) user->UpdateUserData();
    location::GoToHomepageUI* button = _goToHomePage();
    if (!button || IsSceneEnding()) {
        // Without a button (or when the scene ends) nothing is there to wait for.
        if (button) button->Hide();
        GameCollectibleState::StopProcessDone();
        return;
    }
    // The base stop is run by the tween's callback, so the rest of the shutdown waits until the
    // button has gone.
    button->HideTween(ForVisit([this] { GameCollectibleState::StopProcessDone(); }));
}

backend::CollectibleTransaction GameCollectibleLocationState::BuildCollectibleTransaction() {
    return GameCollectibleState::BuildCollectibleTransaction();
}

void GameCollectibleLocationState::SendSpentTimeInGameAnalytic() {
    SendCollectibleSpentTime(_platformService(), _appDataManager(), _gameDataManager(), EnterTime(),
                             host::SpentTimeInGamePayload::Values::Screen::PlayableLocation, successfulCollect);
}

}  // namespace session
