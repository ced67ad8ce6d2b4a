/*
 * Maps one JSON object to three challenge slots through a field list that pairs each key with its
 * member.
 */
#pragma once
#include <optional>
#include <tuple>
#include <vector>

#include "backend/payloads/ChallengeInfo.h"
#include "backend/payloads/PreviousChallengeInfo.h"
#include "engine/json/JsonField.h"

namespace backend {

// The player's running, previous and scheduled challenges of one game.
struct ChallengesInfo {
    // Optional, so that no running challenge differs from one whose fields are empty.
    std::optional<ChallengeInfo> currentChallenge;
    std::optional<PreviousChallengeInfo> previousResult;
    std::vector<ChallengeInfo> schedule;

    static constexpr auto JsonFields() {
        // "previousResult" is camel case, unlike the keys inside ChallengeInfo.
        return std::tuple{engine::json::Field("current", &ChallengesInfo::currentChallenge),
                          engine::json::Field("previousResult", &ChallengesInfo::previousResult),
                          engine::json::Field("schedule", &ChallengesInfo::schedule)};
    }
};

}  // namespace backend
