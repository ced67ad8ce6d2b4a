#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "collidedInRunner": the runner hit an obstacle. Made with the collision's values, it also fills
// the selected game, the "Game" session and the user ("unauth" for a guest).
struct CollidedInRunnerPayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> userId;
    int32_t metersRun = 0;
    std::optional<std::string> obstacleId;
    std::optional<std::string> trackSegmentId;
    std::optional<std::string> themeId;

    // Every key unset (the host message needs an empty record to fill).
    CollidedInRunnerPayload() = default;
    // Without an app data manager the three keys it knows stay null; the collision's own values
    // are kept either way, so the event still says what was hit.
    CollidedInRunnerPayload(int32_t metersRun, std::optional<std::string> obstacleId,
                            std::optional<std::string> trackSegmentId, std::optional<std::string> themeId);

    std::optional<std::string> eventName() const override { return "collidedInRunner"; }

    static constexpr auto JsonFields() {
        using T = CollidedInRunnerPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("userId", &T::userId),
                                                  engine::json::Field("metersRun", &T::metersRun),
                                                  engine::json::Field("obstacleId", &T::obstacleId),
                                                  engine::json::Field("trackSegmentId", &T::trackSegmentId),
                                                  engine::json::Field("themeId", &T::themeId));
    }
};

}  // namespace host
