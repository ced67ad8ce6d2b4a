#pragma once
#include <optional>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadGameData.h"
#include "engine/json/JsonField.h"

namespace backend {

// One game entry of the app data: its tile settings and its definition.
struct PayloadGame : Payload {
    int displayIndex = 0;  // position of the game's tile
    bool requiresRegistration = false;
    bool RequiresDownload = false;
    bool SupportsOfflineMode = false;
    std::optional<PayloadGameData> gameData;

    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(
            engine::json::Field("display_index", &PayloadGame::displayIndex),
            engine::json::Field("requires_registration", &PayloadGame::requiresRegistration),
            engine::json::Field("requires_download", &PayloadGame::RequiresDownload),
            engine::json::Field("supports_offline_mode", &PayloadGame::SupportsOfflineMode),
            engine::json::Field("game", &PayloadGame::gameData));
    }
};

}  // namespace backend
