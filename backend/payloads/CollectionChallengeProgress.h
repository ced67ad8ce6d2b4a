/*
 * A plain record that maps to JSON through its field list; its dates are typed values, whereas
 * ChallengeInfo keeps the text as sent and parses it on demand.
 */
#pragma once
#include <string>
#include <tuple>

#include "backend/payloads/PayloadConverters.h"
#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"

namespace backend {

// The challenge progress a collectible transaction caused.
struct CollectionChallengeProgress {
    std::string name;
    // Both numbers start at zero, so a default record holds no indeterminate values.
    int rank = 0;
    int count = 0;
    std::string id;
    std::string qualifications;
    engine::compat::DateTime start;
    engine::compat::DateTime end;

    static constexpr auto JsonFields() {
        using T = CollectionChallengeProgress;
        // The date keys are "start" and "end" here, not the "started_at" and "ends_at" of
        // ChallengeInfo.
        return std::tuple{engine::json::Field("name", &T::name),
                          engine::json::Field("rank", &T::rank),
                          engine::json::Field("count", &T::count),
                          engine::json::Field("id", &T::id),
                          engine::json::Field("qualifications", &T::qualifications),
                          engine::json::Field("start", &T::start),
                          engine::json::Field("end", &T::end)};
    }
};

}  // namespace backend
