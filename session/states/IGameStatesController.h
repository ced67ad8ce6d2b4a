#pragma once
#include "core/IStatesController.h"

namespace session {

class IGameSceneController;

// The game-session state machine as its states reach it.
class IGameStatesController : public virtual core::IStatesController {
public:
    // The scene controller that owns the session; given before set-up, dropped when the states
    // are cleaned up. Null when absent.
    virtual IGameSceneController* GetGameSceneController() const = 0;
    virtual void SetGameSceneController(IGameSceneController* controller) = 0;
    // A state reports that its game has ended.
    virtual void GameStateDone() = 0;
};

}  // namespace session
