#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadAchievementEntry.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the achievements endpoint: the badges a player holds in a game.
struct PayloadAchievements : Payload {
    std::string profileURL;
    std::string username;
    int count = 0;
    std::vector<PayloadAchievementEntry> achievements;

    static constexpr auto JsonFields() {
        using T = PayloadAchievements;
        return engine::json::Fields<Payload>(
            engine::json::Field("profile_url", &T::profileURL), engine::json::Field("username", &T::username),
            engine::json::Field("count", &T::count), engine::json::Field("achievements", &T::achievements));
    }
};

}  // namespace backend
