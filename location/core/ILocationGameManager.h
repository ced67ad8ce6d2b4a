#pragma once
#include <string>

#include "location/ui/ISetup.h"

namespace location {

// A location mini-game as its owner enters and leaves it.
class ILocationGameManager : public virtual ISetup {
public:
    virtual ~ILocationGameManager() = default;
    virtual void EnterGame(const std::string& gameStateKey) = 0;
    virtual void ExitGame(bool skipReaction) = 0;
};

}  // namespace location
