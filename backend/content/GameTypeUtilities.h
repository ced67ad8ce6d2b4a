#pragma once
#include "backend/content/GamesCollection.h"

namespace backend {

struct PayloadAppData;

// The display order of the games, as the app data gives it. Kept per engine.
class GameTypeUtilities {
public:
    // Rebuilds the table from the app data's games: each launch command that names a game type
    // (case ignored) maps that type to the game's display index; other commands are logged and
    // left out. When two games name the same type the first one keeps it.
    static void AddGameTypeValues(const PayloadAppData& payloadAppData);
    // The type's display index; 0 (logged) when the table does not hold it or was never built.
    static int GetGameTypeIndex(GamesCollection::GameType type);
};

}  // namespace backend
