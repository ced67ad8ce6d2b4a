#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "spawnedGame": a stage of opening a game (host bridge, game selector, loading screen). The path
// MissingAvatar ends with a blank.
struct SpawnedGamePayload : EventPayload {
    struct Values {
        struct Path {
            static constexpr const char* Tile = "tile";
            static constexpr const char* MissingAvatar = "missingAvatar ";
            static constexpr const char* Mobile = "mobile";
        };
        struct LoadStage {
            static constexpr const char* SceneLoading = "sceneLoading";
            static constexpr const char* SceneLoaded = "sceneLoaded";
            static constexpr const char* GameLoading = "gameLoading";
            static constexpr const char* GameLoaded = "gameLoaded";
        };
    };

    std::optional<std::string> gameId;
    std::optional<std::string> path;
    std::optional<std::string> gameSessionId;
    std::optional<std::string> loadStage;
    float duration = 0;

    std::optional<std::string> eventName() const override { return "spawnedGame"; }

    static constexpr auto JsonFields() {
        using T = SpawnedGamePayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameId", &T::gameId), engine::json::Field("path", &T::path),
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("loadStage", &T::loadStage), engine::json::Field("duration", &T::duration));
    }
};

}  // namespace host
