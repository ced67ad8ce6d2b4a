#pragma once
#include "backend/content/GamesCollection.h"

namespace core {

// The legacy game spawner as the legacy game scenes reach it: the spawner lives above this layer
// and registers itself here when it is created. The registrant is an engine object, kept weakly
// per engine, so a destroyed one reads as none.
class ILegacyGameSpawner {
public:
    virtual ~ILegacyGameSpawner() = default;

    // A legacy game scene is being set up and is about to spawn its game.
    virtual void Setup() = 0;
    // Spawns the game of that type.
    virtual void Spawn(backend::GamesCollection::GameType gameType) = 0;

    static ILegacyGameSpawner* Current();
    // Null unregisters; an implementation that is not an engine object is refused (logged).
    static void SetCurrent(ILegacyGameSpawner* spawner);
};

}  // namespace core
