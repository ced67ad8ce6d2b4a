#pragma once
#include <string>

namespace session {

// The running game's content data, as the app's lower layers read it. The game session
// subsystem implements it; the game scene hands its manager to the app data manager.
class IGameDataManager {
public:
    virtual ~IGameDataManager() = default;

    // The id of the collectible the player picked; empty when none is selected.
    virtual std::string SelectedCollectibleId() const = 0;
};

}  // namespace session
