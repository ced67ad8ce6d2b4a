#pragma once
#include <string>

#include "tutorials/ITutorialTrigger.h"

namespace tutorials {

// Fires the first time the player reaches the map after having been in a playable location,
// once per game and user name on a device.
class FirstTimeMapTrigger : public ITutorialTrigger {
public:
    FirstTimeMapTrigger(const std::string& gameID, const std::string& userName);

    // The preferences key of a game and user: gameID + "_" + userName + "_tutorial_firstTimeMap".
    static std::string Key(const std::string& gameID, const std::string& userName);

    void RegisterEvent(GameEvent gameEvent) override;

private:
    const std::string _key;
    bool _enteredPlayableLocation = false;
};

}  // namespace tutorials
