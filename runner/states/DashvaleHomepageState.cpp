/*
 * Drives the runner's homepage: it picks at most one tutorial sequence at set-up, turns the banner
 * and the journal into direct starts of a run, and reports button taps and time spent. The
 * sequence is chosen from saved preference keys and the number of unlocked collectibles.
 * EnterState stamps the start time that ExitState turns into an analytics payload. Tap reports go
 * through SendTappedButton, which drops the event when there is no platform service.
 */
#include "runner/states/DashvaleHomepageState.h"

#include <memory>

#include "backend/payloads/ChallengeInfo.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/services/Prefs.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SpentTimeInDashvalePayload.h"
#include "host/analytics/TappedButtonInRunnerPayload.h"
#include "host/platform/IPlatformService.h"
#include "session/data/DataCollectible.h"
#include "tutorials/PreferencesTrigger.h"
#include "tutorials/TutorialElement.h"
#include "tutorials/TutorialSequencer.h"

namespace runner {

using Tapped = host::TappedButtonInRunnerPayload;

void DashvaleHomepageState::SetupState() {
    session::GameHomepageState::SetupState();
    SetupTutorials();
}

void DashvaleHomepageState::SetupTutorials() {
    // Cleared first, so a set-up that picks nothing leaves an empty key and not the one from an
    // earlier set-up.
    _chosenTutorialKey.clear();
    core::IAppDataManager* app = _appDataManager();
    session::IGameDataManager* game = _gameDataManager();
    session::IUserGameDataManager* user = _userGameDataManager();
    // Stays 0 when game or user data is missing, which leaves sequence A as the one possible
    // choice.
    int unlocked = 0;
    if (game && user)
        for (const auto& collectible : game->Collectibles())
            if (collectible && user->IsCollectibleUnlocked(collectible->Id)) ++unlocked;
    const std::string gameId = app ? app->GetGameIdSelected() : std::string();
    const std::string userName = app ? app->UserName() : std::string();
    // The key joins game and player: for game "g1" and user "ana" it is
    // "g1_ana_tutorial_sequenceA". Another player on the same device thus begins with A again.
    const std::string keyA = engine::compat::Format(_tutorialSequenceAKey, gameId, userName);
    const std::string keyB = engine::compat::Format(_tutorialSequenceBKey, gameId, userName);
    const std::string keyC = engine::compat::Format(_tutorialSequenceCKey, gameId, userName);
    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    const Sequence* chosen = nullptr;
    // The sequences come in order, one per set-up. With one collectible unlocked and A's key
    // saved, B is chosen; once B's key is saved too, nothing is chosen until a second collectible
    // is unlocked.
    if (!prefs.HasKey(keyA)) {
        chosen = &_sequenceA;
        _chosenTutorialKey = keyA;
    } else if (unlocked >= 1 && !prefs.HasKey(keyB)) {
        chosen = &_sequenceB;
        _chosenTutorialKey = keyB;
    } else if (unlocked >= 2 && !prefs.HasKey(keyC)) {
        chosen = &_sequenceC;
        _chosenTutorialKey = keyC;
    }
    tutorials::TutorialSequencer* sequencer = _tutorialSequencer();
    if (!chosen || !sequencer) return;
    // Unassigned references are skipped, so a sequence with gaps is handed over shorter but
    // without null elements.
    std::vector<tutorials::TutorialElement*> elements;
    for (const auto& element : *chosen)
        if (element) elements.push_back(element.Get());
    // The trigger gets the same key that the checks above look up, which ties the sequence to its
    // saved mark.
    sequencer->AddSequence(elements, std::make_shared<tutorials::PreferencesTrigger>(_chosenTutorialKey));
}

void DashvaleHomepageState::EnterState() {
    session::GameHomepageState::EnterState();
    _startTime = host::AnalyticsContext::UtcNow();
}

void DashvaleHomepageState::ExitState(bool isExitImmediately) {
    session::GameHomepageState::ExitState(isExitImmediately);
    SendAnalyticSpentTimeInHomepage();
}

// Needs EnterState to have run: without a start time nothing is sent. The time isn't cleared
// afterwards; the next EnterState overwrites it.
void DashvaleHomepageState::SendAnalyticSpentTimeInHomepage() {
    host::IPlatformService* platform = _platformService();
    if (!platform || !_startTime) return;
    host::SpentTimeInDashvalePayload payload(*_startTime);
    payload.screen = "homepage";
    platform->SendPayloadAnalytic(payload);
}

void DashvaleHomepageState::SendTappedButton(const char* screen, const char* button,
                                             const std::optional<std::string>& currentChallenge) {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    Tapped event;
    event.screen = screen;
    event.button = button;
    event.currentChallenge = currentChallenge;
    platform->SendPayloadAnalytic(event);
}

void DashvaleHomepageState::DoClickedChallengeBanner() {
    session::IUserGameDataManager* user = _userGameDataManager();
    const std::vector<backend::ChallengeInfo>* challenges = user ? user->Challenges() : nullptr;
    // The first listed challenge whose collectible is among the user's wins, and the return ends
    // the search. Missing data, an empty list or no match falls through to the fixed collectible
    // below.
    if (challenges)
        for (const backend::ChallengeInfo& challenge : *challenges)
            if (user->Collectibles().Contains(challenge.collectibleId)) {
                GoToCollectibleLocationState(challenge.collectibleId);
                return;
            }
    GoToCollectibleLocationState(_challengeCollectibleId);
}

void DashvaleHomepageState::DoJournalCollectibleClicked(const std::string& collectibleId) {
    // A run needs no gift box first.
    GoToCollectibleLocationState(collectibleId);
}

void DashvaleHomepageState::DoProfileButtonClicked() {
    session::GameHomepageState::DoProfileButtonClicked();
    SendTappedButton(Tapped::Values::Screen::Homepage, Tapped::Values::Button::Profile);
}

void DashvaleHomepageState::DoInventoryButtonClicked() {
    session::GameHomepageState::DoInventoryButtonClicked();
    SendTappedButton(Tapped::Values::Screen::Homepage, Tapped::Values::Button::Tools);
}

// Unlike the profile or leaderboard button, this one calls no base handler; the tap is just
// reported. The same holds for the inventory's back button.
void DashvaleHomepageState::DoInventoryCoinsButtonClicked() {
    SendTappedButton(Tapped::Values::Screen::Inventory, Tapped::Values::Button::Coins);
}

void DashvaleHomepageState::DoInventoryBackButtonClicked() {
    SendTappedButton(Tapped::Values::Screen::Inventory, Tapped::Values::Button::Back);
}

void DashvaleHomepageState::DoLeaderboardButtonClicked() {
    session::GameHomepageState::DoLeaderboardButtonClicked();
    SendTappedButton(Tapped::Values::Screen::Homepage, Tapped::Values::Button::Ranking);
}

void DashvaleHomepageState::DoTutorialButtonClicked() {
    session::GameHomepageState::DoTutorialButtonClicked();
    SendTappedButton(Tapped::Values::Screen::Homepage, Tapped::Values::Button::Help);
}

// The id passed in is ignored; the event carries the user's current challenge id, or no value when
// there is no user data. DoLeaderboardCollapsed works the same way.
void DashvaleHomepageState::DoLeaderboardExpanded(const std::string& /*challengeId*/) {
    session::IUserGameDataManager* user = _userGameDataManager();
    SendTappedButton(Tapped::Values::Screen::Ranking, Tapped::Values::Button::ExpandCurrentChallenge,
                     user ? std::optional<std::string>(user->GetCurrentChallengeId()) : std::nullopt);
}

void DashvaleHomepageState::DoLeaderboardCollapsed(const std::string& /*challengeId*/) {
    session::IUserGameDataManager* user = _userGameDataManager();
    SendTappedButton(Tapped::Values::Screen::Ranking, Tapped::Values::Button::CloseCurrentChallenge,
                     user ? std::optional<std::string>(user->GetCurrentChallengeId()) : std::nullopt);
}

}  // namespace runner
