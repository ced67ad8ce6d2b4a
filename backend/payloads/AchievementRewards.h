#pragma once
#include <tuple>

#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// The coins and spendables a challenge awards.
struct AchievementRewards {
    int coins = 0;  // null-tolerant
    IdCounts spendables;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("coins", &AchievementRewards::coins),
                          engine::json::Field("spendables", &AchievementRewards::spendables)};
    }
};

}  // namespace backend
