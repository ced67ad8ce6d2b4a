#pragma once

namespace session {
class IGameSceneController;
}

namespace location {

// The engine's game time now, in seconds.
float GameTimeNow();
// The running game scene's controller, reached through the registered app controller; none outside
// a game scene.
session::IGameSceneController* CurrentGameSceneController();

}  // namespace location
