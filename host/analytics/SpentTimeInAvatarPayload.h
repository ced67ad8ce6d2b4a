#pragma once
#include <optional>
#include <string>

#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "spentTimeInAvatar": time spent on one screen of the avatar creator. Made with the screen's
// start time, it fills "start", "end" (now) and "duration" (seconds) at once.
struct SpentTimeInAvatarPayload : EventPayload {
    static constexpr const char* DateFormat = "yyyy-MM-ddTHH:mm:ss";

    struct Values {
        struct Screen {
            static constexpr const char* Creator = "creator";
            static constexpr const char* Preview = "preview";
            static constexpr const char* Record = "record";
            static constexpr const char* Share = "share";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> screen;
    bool tandemo = false;
    std::optional<std::string> start;
    std::optional<std::string> end;
    float duration = 0;

    // Every key unset (the host message needs an empty record to fill).
    SpentTimeInAvatarPayload() = default;
    explicit SpentTimeInAvatarPayload(const engine::compat::DateTime& startTime);

    std::optional<std::string> eventName() const override { return "spentTimeInAvatar"; }

    static constexpr auto JsonFields() {
        using T = SpentTimeInAvatarPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("screen", &T::screen), engine::json::Field("tandemo", &T::tandemo),
            engine::json::Field("start", &T::start), engine::json::Field("end", &T::end),
            engine::json::Field("duration", &T::duration));
    }
};

}  // namespace host
