#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/content/GameData.h"
#include "backend/content/LegacyGameData.h"
#include "engine/json/OrderedMap.h"

namespace backend {

// The built-in description of the games the app can open: each game type's GameData and, for
// the legacy spawn, its LegacyGameData. The order of the GameData entries is the search order
// of the lookups.
struct GamesCollection {
    // The games, by the names the host uses as game commands and the app data as launch commands.
    enum class GameType { Tumbra = 0, AvatarGame = 1, GameSelector = 2, PuzzlesGame = 3, InfiniteRunnerGame = 4, LiveCamera = 5 };

    static constexpr const char* FileName = "GamesCollection.json";

    engine::OrderedMap<GameType, backend::GameData> GameData;
    engine::OrderedMap<GameType, backend::LegacyGameData> LegacyGames;

    static std::vector<GameType> GameTypes();
    static std::string GameTypeName(GameType type);
    // A value's name ignoring case, or its number in decimal (white space around allowed);
    // none for anything else, numbers without a value included.
    static std::optional<GameType> ParseGameType(std::string_view text);

    // Reads the collection's JSON: {"GameData": {"<GameType name>": {...}}, "LegacyGames": {...}}.
    // Entries named by no game type, and null entries, are left out with a warning; text that is
    // not such an object gives none (logged).
    static std::optional<GamesCollection> FromJson(std::string_view text);
    // The built-in collection of content/data; none (logged) when it is missing or unreadable.
    static std::optional<GamesCollection> LoadBuiltIn();
};

}  // namespace backend
