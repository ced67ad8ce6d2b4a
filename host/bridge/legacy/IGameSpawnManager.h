#pragma once
#include <string>

namespace host {

// The legacy game spawner as the legacy bridge drives it. The spawner belongs to the game
// selector's subsystem, above the bridge; its component implements this and the bridge finds it
// among the loaded scenes' components. With none loaded a Spawn reaches no one (logged).
class IGameSpawnManager {
public:
    virtual ~IGameSpawnManager() = default;
    // The host's JSON of a ClientEnginePayload: spawns the game type its command names.
    virtual void Spawn(const std::string& json) = 0;
    // Stops the spawner, hides the game splash screen and destroys the active game.
    virtual void CleanupScene() = 0;
};

}  // namespace host
