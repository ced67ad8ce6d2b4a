/*
 * Turns the app data's games into a flat list of tiles ordered by display index.
 */
#include "core/PayloadGameTiles.h"

#include <algorithm>
#include <set>
#include <string>

#include "backend/payloads/PayloadAppData.h"

namespace core {

// The list is set before the loop, so app data without usable games gives an empty list, not an
// absent one.
PayloadGameTiles::PayloadGameTiles(const backend::PayloadAppData& appData)
    : games(std::vector<PayloadGameTile>()) {
    std::set<std::string> ids;
    for (const backend::PayloadGame& game : appData.games) {
        // As in the id look-up, the first game of an id wins.
        if (!game.gameData || !ids.insert(game.gameData->id).second) continue;
        const backend::PayloadGameData& data = *game.gameData;
        games->push_back(PayloadGameTile{data.id, game.displayIndex, data.displayName, data.profileName,
                                         data.launchCommand, game.requiresRegistration, game.RequiresDownload,
                                         game.SupportsOfflineMode});
    }
    // The sort is stable, so games with indices 2, 1, 2 come out as 1 and then both 2s as listed.
    std::stable_sort(games->begin(), games->end(), [](const PayloadGameTile& a, const PayloadGameTile& b) {
        return a.displayIndex < b.displayIndex;
    });
}

}  // namespace core
