#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "unlockedLevel": the runner reached a new level.
struct UnlockedLevelPayload : EventPayload {
    int32_t metersRun = 0;
    int32_t points = 0;
    int32_t coins = 0;
    int32_t levelsBlocksCross = 0;

    // Sets "points" and the coins they are worth: one per full 100 points, never below 0.
    void SetPoints(int32_t value) {
        points = value;
        coins = value > 0 ? value / 100 : 0;
    }

    std::optional<std::string> eventName() const override { return "unlockedLevel"; }

    static constexpr auto JsonFields() {
        using T = UnlockedLevelPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("metersRun", &T::metersRun), engine::json::Field("points", &T::points),
            engine::json::Field("coins", &T::coins),
            engine::json::Field("levelsBlocksCross", &T::levelsBlocksCross));
    }
};

}  // namespace host
