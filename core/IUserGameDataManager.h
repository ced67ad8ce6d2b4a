#pragma once
#include <string>

#include "engine/json/OrderedMap.h"

namespace session {

// The player's data of the running game, as the app's lower layers read it. The game session
// subsystem implements it (one manager per game; the chapter game has its own); the app data
// manager hands out the running one.
class IUserGameDataManager {
public:
    virtual ~IUserGameDataManager() = default;

    // The live map spendable id -> count owned: the same object at every call. Offline answers
    // change it in place so that every screen showing it sees the new counts at once.
    virtual engine::OrderedMap<std::string, int>& Spendables() = 0;
    // True for the chapter game's manager, whose offline collectible answers carry rewards and
    // chapter experience.
    virtual bool IsChapterGameManager() const = 0;
};

}  // namespace session
