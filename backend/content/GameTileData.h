#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace engine {
class Sprite;
}

namespace backend {

// A game's tile in the game selector (and the offline selector).
struct GameTileData {
    std::string GameDisplayName;
    std::string GameStartButtonLabel;
    std::string GameDisplayDescription;
    // The tile's background: the image's content key as stored, and the image once loaded.
    std::string GameTileBackgroundImageKey;
    std::shared_ptr<engine::Sprite> GameTileBackgroundImage;
    bool IsNew = false;  // the tile marks the game as new

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("GameDisplayName", &GameTileData::GameDisplayName),
                          engine::json::Field("GameStartButtonLabel", &GameTileData::GameStartButtonLabel),
                          engine::json::Field("GameDisplayDescription", &GameTileData::GameDisplayDescription),
                          engine::json::Field("GameTileBackgroundImage", &GameTileData::GameTileBackgroundImageKey),
                          engine::json::Field("IsNew", &GameTileData::IsNew)};
    }
};

}  // namespace backend
