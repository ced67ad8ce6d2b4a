#pragma once
#include <tuple>

#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// What collecting a collectible or reaching a threshold grants.
struct Rewards {
    IdCounts spendables;    // spendable id -> count granted
    IdCounts collectibles;  // collectible id -> count granted

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("spendables", &Rewards::spendables),
                          engine::json::Field("collectibles", &Rewards::collectibles)};
    }
};

}  // namespace backend
