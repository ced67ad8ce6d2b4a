/*
 * Keeps a table from game type to display index in the current engine's registry.
 * AddGameTypeValues fills it from the app data and has to run before GetGameTypeIndex can find
 * anything.
 */
#include "backend/content/GameTypeUtilities.h"

#include <optional>

#include "backend/payloads/PayloadAppData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/OrderedMap.h"

namespace backend {

namespace {
struct GameTypeStatics {
    // None until the first app data, so a look-up before it can say so.
    std::optional<engine::OrderedMap<GamesCollection::GameType, int>> gameTypeValues;
};
GameTypeStatics& Statics() { return engine::Engine::Current().GetRegistry().Get<GameTypeStatics>(); }
}  // namespace

void GameTypeUtilities::AddGameTypeValues(const PayloadAppData& payloadAppData) {
    auto& values = Statics().gameTypeValues;
    // Starts an empty table, so games missing from the new app data do not linger.
    values.emplace();
    for (const auto& game : payloadAppData.games) {
        // A game without data yields an empty command, which ParseGameType rejects, so it is
        // logged and skipped like an unknown one.
        const std::string command = game.gameData ? game.gameData->launchCommand : std::string();
        std::optional<GamesCollection::GameType> type = GamesCollection::ParseGameType(command);
        if (!type) {
            engine::Debug::LogError("Warning: " + command +
                                    " is not a member of the GamesCollection.GameType enumeration.");
            continue;
        }
        if (!values->Insert(*type, game.displayIndex))
            engine::Debug::LogWarning("AddGameTypeValues : " + GamesCollection::GameTypeName(*type) +
                                      " is named by more than one game; the first keeps it.");
    }
}

int GameTypeUtilities::GetGameTypeIndex(GamesCollection::GameType type) {
    const auto& values = Statics().gameTypeValues;
    if (values)
        if (const int* index = values->Find(type)) return *index;
    engine::Debug::LogError("GetGameTypeIndex : " + GamesCollection::GameTypeName(type) +
                            " not found in GameTypeUtilities.GameTypeValues.");
    // A stored index can be 0 too, so the result alone does not reveal a miss.
    return 0;
}

}  // namespace backend
