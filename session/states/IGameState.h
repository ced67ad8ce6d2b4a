#pragma once
#include "session/states/IBaseState.h"

namespace session {

// Marks the states the session machine registers and starts.
class IGameState : public virtual IBaseState {};

}  // namespace session
