#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/content/GamesCollection.h"
#include "backend/legacy/DatabaseManager.h"

namespace backend {

// The legacy data manager as the start scene carries it: the frame of DatabaseManager plus the
// lookups over the built-in games collection and the getters of the editor settings.
class DatabaseManagerLegacy : public DatabaseManager {
public:
    // Called by the app data manager's set-up; nothing to do.
    void Setup() {}
    // Assigns an empty base URL, which the setter refuses (and says so): the URL stays.
    void Cleanup() { BaseUrlCleanup(); }
    void BaseUrlCleanup() { SetBaseURL(""); }
    // The configuration's default URL of its build type (an error for a build type outside 0–2).
    void BaseUrlSetup();

    // The configuration's build type, 0 to 2; any other value is an error and gives Production.
    int GetEditorEnviroment() const;
    std::string GetEditorBaseUrl() const { return BaseURL(); }
    bool IsUserGuest() const;
    std::string GetEditorUsername() const;
    std::string GetEditorPassword() const;
    std::string GetEditorOverrideAuthToken() const;
    // EnableDevLogs and not Production.
    bool IsEnableDevLogs() const;
    bool IsEnableSceneAssetBundles() const;

    // App data the app data manager loaded itself (backend or offline cache), applied exactly as
    // the manager's own app-data success: item tables, game types, then OnGetGameDataDone.
    void AppDataPatch(const PayloadAppData& payloadAppData) { DoGetGameDataSuccess(payloadAppData); }

    // The games collection set on the object (null until set).
    const std::shared_ptr<GamesCollection>& GetGamesCollection() const { return _gamesCollection; }
    void SetGamesCollection(std::shared_ptr<GamesCollection> collection) { _gamesCollection = std::move(collection); }

    // The first game, in collection order, whose UUID equals `id` ignoring case; null for none.
    const GameData* GetGameDataFromId(const std::string& id) const;
    std::optional<std::string> GetGameStateKey(const std::string& id) const;
    std::optional<std::vector<std::string>> GetGameAssetBundleLabels(const std::string& id) const;
    std::optional<std::vector<std::string>> GetGameRequiredFiles(const std::string& id) const;
    // These two match the UUID exactly (case-sensitive).
    std::optional<std::string> GetGameDisplayName(const std::string& id) const;
    const GameTileData* GetGameTileData(const std::string& id) const;
    // The game of the type `command` names (a value name ignoring case, or its number); null for none.
    const GameData* GetGameDataFromCommand(const std::string& command) const;

private:
    const GameData* FindExact(const std::string& id) const;

    std::shared_ptr<GamesCollection> _gamesCollection;
};

}  // namespace backend
