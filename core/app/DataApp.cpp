/*
 * Builds the look-up of game definitions by id in one pass over the app data's games.
 */
#include "core/app/DataApp.h"

#include "backend/payloads/PayloadAppData.h"
#include "host/log/DeveloperLog.h"

namespace core {

DataApp::DataApp(const backend::PayloadAppData& appData) {
    for (const backend::PayloadGame& game : appData.games) {
        if (!game.gameData) {
            host::DeveloperLog::LogWarning("DataApp: a game of the app data has no game definition");
            continue;
        }
        // Insert answers false for an id already held, so a second "g1" is only logged.
        if (!_dataGames.Insert(game.gameData->id, *game.gameData))
            host::DeveloperLog::LogWarning("DataApp: duplicate game id " + game.gameData->id +
                                           ", the first is kept");
    }
}

}  // namespace core
