/*
 * Loads the games collection from JSON and converts between game types and their names.
 * LoadBuiltIn hands the file's text to FromJson, which reads it into maps keyed by text and lets
 * Adopt turn the keys into game types. Adopt and ParseGameType both rely on GameTypes and
 * GameTypeName, so a new enum value must be added to both of those before it is recognised.
 */
#include "backend/content/GamesCollection.h"

#include "backend/content/BuiltInData.h"
#include "engine/compat/Parse.h"
#include "engine/compat/TextCasing.h"
#include "engine/json/JsonRecord.h"
#include "host/log/DeveloperLog.h"

namespace backend {

namespace {

// The file's shape: maps keyed by the game types' names, entries possibly null.
struct GamesCollectionFile {
    // The value type is written with its namespace because the member of the same name hides it
    // inside this struct.
    engine::OrderedMap<std::string, std::optional<backend::GameData>> GameData;
    engine::OrderedMap<std::string, std::optional<backend::LegacyGameData>> LegacyGames;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("GameData", &GamesCollectionFile::GameData),
                          engine::json::Field("LegacyGames", &GamesCollectionFile::LegacyGames)};
    }
};

template <class V>
void Adopt(const engine::OrderedMap<std::string, std::optional<V>>& from, engine::OrderedMap<GamesCollection::GameType, V>& to,
           const char* mapName) {
    for (const auto& [name, entry] : from) {
        // Keys are exact value names, as the asset stores them.
        std::optional<GamesCollection::GameType> type;
        // Stricter than ParseGameType on purpose of exact keys: "avatargame" or "1" would parse
        // there as AvatarGame but matches nothing here.
        for (GamesCollection::GameType t : GamesCollection::GameTypes())
            if (GamesCollection::GameTypeName(t) == name) type = t;
        if (!type) {
            host::DeveloperLog::LogWarning(std::string("GamesCollection: ") + mapName + " entry \"" + name +
                                           "\" names no game type; left out");
            continue;
        }
        if (!entry) {
            host::DeveloperLog::LogWarning(std::string("GamesCollection: ") + mapName + " entry \"" + name +
                                           "\" is empty; left out");
            continue;
        }
        to.Set(*type, *entry);
    }
}

std::string Trimmed(std::string_view text) {
    const char* space = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(space);
    // Text of white space alone must leave here, since substr throws when its start lies past the
    // end.
    if (first == std::string_view::npos) return "";
    // For " Tumbra\n" the first kept index is 1 and the last is 6, so the length is 6 - 1 + 1 = 6.
    return std::string(text.substr(first, text.find_last_not_of(space) - first + 1));
}

}  // namespace

std::vector<GamesCollection::GameType> GamesCollection::GameTypes() {
    return {GameType::Tumbra,      GameType::AvatarGame,         GameType::GameSelector,
            GameType::PuzzlesGame, GameType::InfiniteRunnerGame, GameType::LiveCamera};
}

std::string GamesCollection::GameTypeName(GameType type) {
    switch (type) {
        case GameType::Tumbra:
            return "Tumbra";
        case GameType::AvatarGame:
            return "AvatarGame";
        case GameType::GameSelector:
            return "GameSelector";
        case GameType::PuzzlesGame:
            return "PuzzlesGame";
        case GameType::InfiniteRunnerGame:
            return "InfiniteRunnerGame";
        case GameType::LiveCamera:
            return "LiveCamera";
    }
    // Reached only by a number cast to the enum without a named value; 9 gives "9". Having no
    // default label lets compilers warn about an enumerator without a case.
    return std::to_string(static_cast<int>(type));
}

std::optional<GamesCollection::GameType> GamesCollection::ParseGameType(std::string_view text) {
    std::string name = Trimmed(text);
    if (name.empty()) return std::nullopt;
    int32_t number = 0;
    // Numbers are settled first and never tried as names: "4" gives InfiniteRunnerGame, while "6"
    // matches no value and gives none.
    if (engine::compat::TryParseInt(name, number)) {
        for (GameType t : GameTypes())
            if (static_cast<int32_t>(t) == number) return t;
        return std::nullopt;
    }
    for (GameType t : GameTypes())
        if (engine::compat::EqualsIgnoreCase(name, GameTypeName(t))) return t;
    return std::nullopt;
}

std::optional<GamesCollection> GamesCollection::FromJson(std::string_view text) {
    GamesCollectionFile file;
    if (!engine::json::Read(text, file)) {
        host::DeveloperLog::LogError("GamesCollection: the collection could not be read");
        return std::nullopt;
    }
    GamesCollection collection;
    Adopt(file.GameData, collection.GameData, "GameData");
    Adopt(file.LegacyGames, collection.LegacyGames, "LegacyGames");
    return collection;
}

// Read and FromJson log their own failures, so nothing more is logged here.
std::optional<GamesCollection> GamesCollection::LoadBuiltIn() {
    std::optional<std::string> text = BuiltInData::Read(FileName);
    if (!text) return std::nullopt;
    return FromJson(*text);
}

}  // namespace backend
