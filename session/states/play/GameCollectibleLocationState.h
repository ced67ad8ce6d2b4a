#pragma once
#include <string>

#include "session/states/collectible/GameCollectibleState.h"

namespace location {
class GoToHomepageUI;
}

namespace session {

// The play of a collectible picked on the homepage, at the player's location. Its map button
// offers the exit prompt until the collectible has been collected; videos recorded from it count
// as made at a playable location.
class GameCollectibleLocationState : public GameCollectibleState {
public:
    std::string StateKey() const override { return "COLLECTIBLE_LOCATION"; }

protected:
    location::GoToHomepageUI* _goToHomePage() const;
    std::string _viewVisit() const override { return "collectibleLocation"; }

    void SetupState() override;
    void StartState() override;
    void CleanupState() override;
    void StopProcessDone() override;
    core::MessageBoxYesNoUI::Parameters BuildExitToHomepageUIParameters() override;
    void PresentExitUIDone() override;
    void SendSpentTimeInGameAnalytic() override;
    void DoStartGame() override;
    backend::CollectibleTransaction BuildCollectibleTransaction() override;

    void DoClickedMapButton();
};

}  // namespace session
