/*
 * Carries one badge between JSON and memory through a field list, with no checks of its own;
 * PayloadAchievements holds a list of these.
 */
#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace backend {

// One badge of a game, or one badge the player holds in the achievements answer.
struct PayloadAchievementEntry {
    std::string id;
    std::string userId;
    std::string gameId;
    std::string achievementId;
    // Kept as text; nothing here parses it as a date.
    std::string occurredAt;
    // Stays false unless the JSON or a caller sets it.
    bool presented = false;
    std::string displayName;
    std::string alertText;

    static constexpr auto JsonFields() {
        using T = PayloadAchievementEntry;
        // The keys are snake case except "Presented", whose capital P belongs to the key and is
        // easily lost when the list is edited.
        return std::tuple{engine::json::Field("id", &T::id),
                          engine::json::Field("user_id", &T::userId),
                          engine::json::Field("game_id", &T::gameId),
                          engine::json::Field("achievement_id", &T::achievementId),
                          engine::json::Field("occurred_at", &T::occurredAt),
                          engine::json::Field("Presented", &T::presented),
                          engine::json::Field("display_name", &T::displayName),
                          engine::json::Field("alert_text", &T::alertText)};
    }
};

}  // namespace backend
