#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "backend/content/GameTileData.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonField.h"

namespace backend {

// One game the app knows: its backend id, the app scene state that shows it, its content and
// its tile.
struct GameData {
    std::string UUID;         // the game's backend id
    std::string StateKey;     // key of the app scene state that shows the game
    std::string DisplayName;
    // The game's root template: set at run time by the legacy game scene that carries it and
    // copied by the legacy spawn; not stored.
    engine::Ref<engine::SceneObject> Template;
    std::vector<std::string> AssetBundleLabels;  // bundles to download before the game starts
    std::vector<std::string> RequiredCDNFiles;   // paths on the content host the game needs
    bool IsGame = false;        // navigating to it also selects it, sets offline mode, reports the spawn
    bool IsMobileGame = false;  // the selector opens it through its mobile-game path
    GameTileData TileData;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("UUID", &GameData::UUID),
                          engine::json::Field("StateKey", &GameData::StateKey),
                          engine::json::Field("DisplayName", &GameData::DisplayName),
                          engine::json::Field("AssetBundleLabels", &GameData::AssetBundleLabels),
                          engine::json::Field("RequiredCDNFiles", &GameData::RequiredCDNFiles),
                          engine::json::Field("IsGame", &GameData::IsGame),
                          engine::json::Field("IsMobileGame", &GameData::IsMobileGame),
                          engine::json::Field("TileData", &GameData::TileData)};
    }
};

}  // namespace backend
