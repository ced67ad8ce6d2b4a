#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "backend/payloads/AchievementRewards.h"
#include "backend/payloads/ChallengeTextCache.h"
#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"

namespace backend {

class AchievementBadge;

// A running or scheduled challenge of a game.
struct ChallengeInfo {
    std::string id;
    std::string startedAtStr;  // as sent
    std::string endsAtStr;     // as sent
    std::string displayName;
    std::string achievementId;  // the badge the challenge awards
    std::optional<AchievementRewards> rewards;
    std::string descripion;  // what qualifies (the wire's "qualifications")
    std::string gameId;
    std::string collectibleId;

    // Local times of the two texts, computed once (see ChallengeTextCache).
    engine::compat::DateTime StartedAt() const { return _cache.StartedAt(startedAtStr); }
    engine::compat::DateTime EndsAt() const { return _cache.EndsAt(endsAtStr); }
    const std::string& ShortDescription() const { return _cache.ShortDescription(descripion); }

    // The badge definition of achievementId, set by the game code.
    const std::shared_ptr<AchievementBadge>& Badge() const { return _badge; }
    void SetBadge(std::shared_ptr<AchievementBadge> badge) { _badge = std::move(badge); }

    static constexpr auto JsonFields() {
        using T = ChallengeInfo;
        return std::tuple{engine::json::Field("id", &T::id),
                          engine::json::Field("started_at", &T::startedAtStr),
                          engine::json::Field("ends_at", &T::endsAtStr),
                          engine::json::Field("name", &T::displayName),
                          engine::json::Field("achievement_id", &T::achievementId),
                          engine::json::Field("rewards", &T::rewards),
                          engine::json::Field("qualifications", &T::descripion),
                          engine::json::Field("game_id", &T::gameId),
                          engine::json::Field("collectible_id", &T::collectibleId)};
    }

private:
    ChallengeTextCache _cache;
    std::shared_ptr<AchievementBadge> _badge;
};

}  // namespace backend
