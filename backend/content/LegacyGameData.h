#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace engine {
class Sprite;
}

namespace backend {

// Extra data of a game started through the legacy spawn.
struct LegacyGameData {
    // The splash image shown while the spawn starts the game: its content key, and the image.
    std::string SplashScreenKey;
    std::shared_ptr<engine::Sprite> SplashScreen;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("SplashScreen", &LegacyGameData::SplashScreenKey)};
    }
};

}  // namespace backend
