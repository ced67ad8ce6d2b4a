#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "engine/json/JsonField.h"

namespace backend {

// What a challenge counts: collectible and spendable ids.
struct ChallengeItems {
    std::vector<std::string> collectibles;
    std::vector<std::string> spendables;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("collectibles", &ChallengeItems::collectibles),
                          engine::json::Field("spendables", &ChallengeItems::spendables)};
    }
};

// The answer of the challenge endpoint: a challenge's badge and the items it counts.
struct PayloadChallenge : Payload {
    std::string badgeId;
    std::optional<ChallengeItems> items;

    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(
            engine::json::Field("achievement_id", &PayloadChallenge::badgeId),
            engine::json::Field("items", &PayloadChallenge::items));
    }
};

}  // namespace backend
