/*
 * Adds the first-visit parts to the collectible tutorial play: a home button, a map tutorial and
 * two player flags. Setup binds and hides the button and registers the tutorial; the button
 * appears when the spendables check is done or the play starts, and is hidden again before the
 * base finishes stopping. The overrides wrap their base step, except `StartProcess`, which starts
 * the play itself, and the time analytic, which builds its own payload. The two transaction
 * answers set their flags before the base handles them.
 */
#include "session/states/firsttime/GameFirstTimeState.h"

#include "backend/transactions/TransactionServices.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/platform/IPlatformService.h"
#include "location/ui/GoToHomepageUI.h"
#include "session/states/play/CollectibleObject.h"
#include "session/ui/IGameSceneUI.h"
#include "tutorials/FirstTimeMapTrigger.h"
#include "tutorials/GameEvent.h"
#include "tutorials/TutorialElement.h"
#include "tutorials/TutorialSequencer.h"

namespace session {

namespace {
// Used for the video screen and the time analytic, and equal to the text `_viewVisit` returns;
// change them together.
constexpr const char* kScreen = "firstCollectible";
}

GameFirstTimeState::GameFirstTimeState() = default;
GameFirstTimeState::GameFirstTimeState(const GameFirstTimeState& other) = default;

location::GoToHomepageUI* GameFirstTimeState::_goToHomepage() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetGoToHomepageUI() : nullptr;
}

void GameFirstTimeState::SetupState() {
    GameCollectibleTutorialState::SetupState();
    if (IUserGameDataManager* user = _userGameDataManager()) user->SetAnalyticCreateVideoScreen(kScreen);
    if (location::GoToHomepageUI* home = _goToHomepage()) {
        // `CleanupState` removes this binding with the same object and method, so both lines must
        // change together.
        home->OnClick += engine::Bind(this, &GameFirstTimeState::DoClickedMapButton);
        home->Hide();
    }
    if (tutorials::TutorialSequencer* sequencer = _tutorialSequencer()) {
        core::IAppDataManager* appData = _appDataManager();
        std::vector<tutorials::TutorialElement*> elements;
        // Unset scene references are skipped, and the others keep their order.
        for (const auto& element : _firstTimeMapTutorial)
            if (element) elements.push_back(element.Get());
        sequencer->AddSequence(elements, std::make_shared<tutorials::FirstTimeMapTrigger>(
                                             appData ? appData->GetGameIdSelected() : std::string(),
                                             appData ? appData->UserName() : std::string()));
    }
}

void GameFirstTimeState::CleanupState() {
    GameCollectibleTutorialState::CleanupState();
    if (location::GoToHomepageUI* home = _goToHomepage())
        home->OnClick -= engine::Bind(this, &GameFirstTimeState::DoClickedMapButton);
}

void GameFirstTimeState::StartProcess() {
    if (location::GoToHomepageUI* home = _goToHomepage()) home->ShowTween();
    // The event is registered before the play starts. The base's `StartProcess` is not called.
    if (tutorials::TutorialSequencer* sequencer = _tutorialSequencer())
        sequencer->RegisterEvent(tutorials::GameEvent::PlayableLocation);
    StartPlayState(false);
}

void GameFirstTimeState::StopProcessDone() {
    location::GoToHomepageUI* home = _goToHomepage();
    if (!home) {
        GameCollectibleTutorialState::StopProcessDone();
        return;
    }
    // The base step waits for the hide animation, tied to this visit. Without a button there is no
    // animation to wait for, so it runs directly above.
    home->HideTween(ForVisit([this] { GameCollectibleTutorialState::StopProcessDone(); }));
}

void GameFirstTimeState::CheckForRequiredSpendablesDone() {
    GameCollectibleTutorialState::CheckForRequiredSpendablesDone();
    if (location::GoToHomepageUI* home = _goToHomepage()) home->Show();
}

void GameFirstTimeState::DoSpendableTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> payload) {
    // Set before the base step, so code it triggers already sees the flag. The homepage refuses to
    // open collectibles until it is true.
    if (IUserGameDataManager* user = _userGameDataManager()) user->SetIsGiftboxRewarded(true);
    GameCollectibleTutorialState::DoSpendableTransactionSuccess(std::move(payload));
}

void GameFirstTimeState::DoCollectibleTransactionSuccess(std::shared_ptr<backend::PayloadTransactionCollectible> payload) {
    // Reached only with a complete answer: a failed or incomplete one leaves the player a
    // first-time visitor.
    if (IUserGameDataManager* user = _userGameDataManager()) user->SetIsReturningUser(true);
    GameCollectibleTutorialState::DoCollectibleTransactionSuccess(std::move(payload));
}

void GameFirstTimeState::DoClickedMapButton() { PresentExitToHomepageUI(); }

void GameFirstTimeState::SendSpentTimeInGameAnalytic() {
    host::IPlatformService* platform = _platformService();
    // Without an enter time there is no duration to report, so nothing is sent.
    if (!platform || !EnterTime()) return;
    host::SpentTimeInGamePayload payload(*EnterTime());
    if (core::IAppDataManager* appData = _appDataManager()) {
        payload.gameSessionId = appData->GetSessionId("Game");
        payload.gameId = appData->GetGameIdSelected();
    }
    payload.screen = kScreen;
    payload.itemType = host::SpentTimeInGamePayload::Values::ItemType::collectible;
    // The exit's clean-up has already cleared the selection; the visit played the fixed one.
    payload.collectibleId = _previewCollectibleId();
    payload.gotItemSuccessful = successfulCollect;
    payload.offline = backend::TransactionServices::UseOfflineMode();
    const auto& uses = host::AppData::spendableUseData();
    // Passes a pointer to the stored value, or null when there is none.
    payload.spendableUseSet(uses ? &*uses : nullptr);
    platform->SendPayloadAnalytic(payload);
}

}  // namespace session
