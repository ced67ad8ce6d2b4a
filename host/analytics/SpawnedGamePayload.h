#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "spawnedGame": a stage of opening a game (host bridge, game selector, loading screen). The path
// MissingAvatar ends with a blank.
//
// The first stage ("sceneLoading") names where the opening came from: a tile, the host's
// navigation ("mobile") or a missing avatar. The loading screen's later stages of the same
// opening repeat that path, so one opening never reports two origins.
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

    // The "sceneLoading" stage of an opening from `path`, duration 0; the path is kept (per
    // engine) for the later stages.
    static SpawnedGamePayload SceneLoading(const std::string& gameId, std::optional<std::string> gameSessionId,
                                           const char* path);
    // The path of the opening under way: the last "sceneLoading" stage's or the last one set;
    // "tile" before any.
    static std::string OpeningPath();
    static void SetOpeningPath(const char* path);

    static constexpr auto JsonFields() {
        using T = SpawnedGamePayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameId", &T::gameId), engine::json::Field("path", &T::path),
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("loadStage", &T::loadStage), engine::json::Field("duration", &T::duration));
    }
};

}  // namespace host
