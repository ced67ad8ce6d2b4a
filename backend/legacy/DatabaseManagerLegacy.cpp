/*
 * Picks the base URL and reads the editor settings from the configuration, and looks games up in
 * the games collection. The settings getters read the configuration on each call and need one to
 * be in place, whereas the game lookups accept a missing collection and answer null or an empty
 * optional. A game is found by scanning for its UUID, with or without regard to case depending on
 * the getter, or directly by its type when a command names it.
 */
#include "backend/legacy/DatabaseManagerLegacy.h"

#include "engine/compat/TextCasing.h"
#include "host/log/DeveloperLog.h"

namespace backend {

void DatabaseManagerLegacy::BaseUrlSetup() {
    const DatabaseManagerConfig& c = *GetDatabaseManagerConfig();
    // Each case returns, so the error after the switch is reached just by a value that matches
    // none of them; the base URL then stays as it was.
    switch (c.buildType) {
        case BuildType::Develop:
            SetBaseURL(c.BaseURL_Dev);
            return;
        case BuildType::Staging:
            SetBaseURL(c.BaseURL_Staging);
            return;
        case BuildType::Production:
            SetBaseURL(c.BaseURL_Prod);
            return;
    }
    host::DeveloperLog::LogError("DatabaseManagerLegacy:BaseUrlSetup build type " +
                                 std::to_string(static_cast<int>(c.buildType)) + " is out of range");
}

int DatabaseManagerLegacy::GetEditorEnviroment() const {
    int type = static_cast<int>(GetDatabaseManagerConfig()->buildType);
    if (type >= 0 && type <= 2) return type;
    host::DeveloperLog::LogError("DatabaseManagerLegacy:GetEditorEnviroment build type " + std::to_string(type) +
                                 " is out of range");
    return static_cast<int>(BuildType::Production);
}

// The same test by which Login chooses the guest path: the user name alone decides, not the
// password or the token.
bool DatabaseManagerLegacy::IsUserGuest() const { return GetDatabaseManagerConfig()->Username().empty(); }
std::string DatabaseManagerLegacy::GetEditorUsername() const { return GetDatabaseManagerConfig()->Username(); }
std::string DatabaseManagerLegacy::GetEditorPassword() const { return GetDatabaseManagerConfig()->Password(); }
std::string DatabaseManagerLegacy::GetEditorOverrideAuthToken() const { return GetDatabaseManagerConfig()->CustomAuth(); }

bool DatabaseManagerLegacy::IsEnableDevLogs() const {
    const DatabaseManagerConfig& c = *GetDatabaseManagerConfig();
    return c.EnableDevLogs && c.buildType != BuildType::Production;
}

bool DatabaseManagerLegacy::IsEnableSceneAssetBundles() const {
    return GetDatabaseManagerConfig()->EnableSceneAssetBundles;
}

// The collection is keyed by game type, so a UUID has to be searched for entry by entry. The
// pointer leads into the collection and must not outlive it.
const GameData* DatabaseManagerLegacy::GetGameDataFromId(const std::string& id) const {
    if (!_gamesCollection) return nullptr;
    for (const auto& [type, game] : _gamesCollection->GameData)
        if (engine::compat::EqualsIgnoreCase(game.UUID, id)) return &game;
    return nullptr;
}

// Case matters here: for a game stored as "ab-1", the id "AB-1" finds a state key through
// GetGameDataFromId but no display name or tile data through this method.
const GameData* DatabaseManagerLegacy::FindExact(const std::string& id) const {
    if (!_gamesCollection) return nullptr;
    for (const auto& [type, game] : _gamesCollection->GameData)
        if (game.UUID == id) return &game;
    return nullptr;
}

// The key is copied out, so it stays usable after the collection is replaced.
std::optional<std::string> DatabaseManagerLegacy::GetGameStateKey(const std::string& id) const {
    const GameData* game = GetGameDataFromId(id);
    return game ? std::optional<std::string>(game->StateKey) : std::nullopt;
}

std::optional<std::vector<std::string>> DatabaseManagerLegacy::GetGameAssetBundleLabels(const std::string& id) const {
    const GameData* game = GetGameDataFromId(id);
    return game ? std::optional<std::vector<std::string>>(game->AssetBundleLabels) : std::nullopt;
}

std::optional<std::vector<std::string>> DatabaseManagerLegacy::GetGameRequiredFiles(const std::string& id) const {
    const GameData* game = GetGameDataFromId(id);
    return game ? std::optional<std::vector<std::string>>(game->RequiredCDNFiles) : std::nullopt;
}

std::optional<std::string> DatabaseManagerLegacy::GetGameDisplayName(const std::string& id) const {
    const GameData* game = FindExact(id);
    return game ? std::optional<std::string>(game->DisplayName) : std::nullopt;
}

const GameTileData* DatabaseManagerLegacy::GetGameTileData(const std::string& id) const {
    const GameData* game = FindExact(id);
    return game ? &game->TileData : nullptr;
}

// Null has three causes: no collection, a command that names no type, and a valid type that the
// collection has no game for.
const GameData* DatabaseManagerLegacy::GetGameDataFromCommand(const std::string& command) const {
    if (!_gamesCollection) return nullptr;
    std::optional<GamesCollection::GameType> type = GamesCollection::ParseGameType(command);
    return type ? _gamesCollection->GameData.Find(*type) : nullptr;
}

}  // namespace backend
