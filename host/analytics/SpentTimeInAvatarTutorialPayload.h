#pragma once
#include <optional>
#include <string>

#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "spentTimeInAvatarTutorial": time spent in a tutorial of the avatar creator. Made with the
// tutorial's start time, it fills "start", "end" (now) and "duration" (seconds) at once. The
// page key is "PageIndex", with a capital P, and is text.
struct SpentTimeInAvatarTutorialPayload : EventPayload {
    static constexpr const char* DateFormat = "yyyy-MM-ddTHH:mm:ss";

    struct Values {
        struct Screen {
            static constexpr const char* Creator = "creator";
            static constexpr const char* Record = "record";
            static constexpr const char* Share = "share";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> screen;
    std::optional<std::string> PageIndex;
    bool tutorialSkipped = false;
    std::optional<std::string> start;
    std::optional<std::string> end;
    float duration = 0;

    // Every key unset (the host message needs an empty record to fill).
    SpentTimeInAvatarTutorialPayload() = default;
    explicit SpentTimeInAvatarTutorialPayload(const engine::compat::DateTime& startTime);

    std::optional<std::string> eventName() const override { return "spentTimeInAvatarTutorial"; }

    static constexpr auto JsonFields() {
        using T = SpentTimeInAvatarTutorialPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("screen", &T::screen), engine::json::Field("PageIndex", &T::PageIndex),
            engine::json::Field("tutorialSkipped", &T::tutorialSkipped),
            engine::json::Field("start", &T::start), engine::json::Field("end", &T::end),
            engine::json::Field("duration", &T::duration));
    }
};

}  // namespace host
