#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "downloadedGame": a game's content was downloaded for offline play, or failed to (offline games
// of the selector).
struct DownloadedOfflineGamePayload : EventPayload {
    std::optional<std::string> gameId;
    bool success = false;

    std::optional<std::string> eventName() const override { return "downloadedGame"; }

    static constexpr auto JsonFields() {
        using T = DownloadedOfflineGamePayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("success", &T::success));
    }
};

}  // namespace host
