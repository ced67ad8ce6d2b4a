/*
 * Reports four counters of a runner round as one event. The record does no counting itself: the
 * finished totals are assigned to its members, and JsonFields exposes them under keys of the same
 * names.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "earnedCombos": the combos of one runner round.
struct EarnedCombosPayload : EventPayload {
    // With only jumpNumber set to 3, the other counters still hold 0, which cannot be told from a
    // counted zero.
    int32_t boosterNumber = 0;
    int32_t jumpNumber = 0;
    int32_t slideNumber = 0;
    int32_t broken = 0;

    std::optional<std::string> eventName() const override { return "earnedCombos"; }

    static constexpr auto JsonFields() {
        using T = EarnedCombosPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("boosterNumber", &T::boosterNumber),
                                                  engine::json::Field("jumpNumber", &T::jumpNumber),
                                                  engine::json::Field("slideNumber", &T::slideNumber),
                                                  engine::json::Field("broken", &T::broken));
    }
};

}  // namespace host
