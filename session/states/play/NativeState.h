#pragma once
#include "session/states/BaseState.h"
#include "session/states/play/INativeState.h"

namespace session {

// Base of the states without a game of their own: the plain start and stop chains, and a game
// that is never started by the state itself. Not a game state, so the session machine does not
// register it.
class NativeState : public BaseState, public INativeState {
public:
    void StartGame() override {}

protected:
    void StartState() override { BaseState::StartState(); }
    void StopState() override { BaseState::StopState(); }
};

}  // namespace session
