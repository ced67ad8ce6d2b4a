#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "session/states/tutorial/GameCollectibleTutorialState.h"

namespace location {
class GoToHomepageUI;
}
namespace tutorials {
class TutorialElement;
}

namespace session {

// "FIRST_TIME": a signed-in player's first visit of a game. The collectible tutorial play with a
// home button (behind a confirmation), the first-time-map tutorial sequence, and the player flags
// that end the first visit: the gift box once its transaction is answered, the returning player
// once the collectible's is.
class GameFirstTimeState : public GameCollectibleTutorialState {
public:
    GameFirstTimeState();
    // Defined where the referenced types are complete (clones copy the references).
    GameFirstTimeState(const GameFirstTimeState& other);

    std::string StateKey() const override { return "FIRST_TIME"; }

    // Set in the scene: the sequence the first-time-map trigger shows.
    std::vector<engine::Ref<tutorials::TutorialElement>> _firstTimeMapTutorial;

protected:
    std::string _viewVisit() const override { return "firstCollectible"; }
    location::GoToHomepageUI* _goToHomepage() const;

    void SetupState() override;
    void CleanupState() override;
    void StartProcess() override;
    void StopProcessDone() override;
    void SendSpentTimeInGameAnalytic() override;
    void CheckForRequiredSpendablesDone() override;
    void DoCollectibleTransactionSuccess(std::shared_ptr<backend::PayloadTransactionCollectible> payload) override;
    void DoSpendableTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> payload) override;

    void DoClickedMapButton();
};

}  // namespace session
