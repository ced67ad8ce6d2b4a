#pragma once
#include "session/data/UserGameDataManager.h"

namespace session {

// Stands in for the player-data manager when nobody is signed in: its load succeeds at once with
// an empty player, without asking the backend.
class GuestGameDataManager : public UserGameDataManager {
public:
    void Setup() override { DataManager::Setup(); }
    void Cleanup() override { DataManager::Cleanup(); }

    // Ignores errorCallback: runs the success path with a player who holds nothing.
    void LoadUserGameData(Callback successCallback, Callback errorCallback) override;
};

}  // namespace session
