/*
 * Holds the outcome of a finished challenge as it arrives in JSON and offers derived views of it.
 * Dates and qualifications stay as the received texts, and the accessors hand those texts to a
 * cache member that turns them into date values and a short description. The badge comes from
 * neither: other code attaches it after the record exists.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "backend/payloads/AchievementRewards.h"
#include "backend/payloads/ChallengeTextCache.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"

namespace backend {

// Declared only, which is enough to hold a shared_ptr; code that looks inside the badge needs the
// full type.
class AchievementBadge;

// The result of the player's previous challenge.
struct PreviousChallengeInfo {
    std::string id;
    std::string startedAtStr;
    std::string endsAtStr;
    std::string displayName;
    std::string achievementId;
    int rank = 0;
    // None stays distinct from a rewards record that grants nothing.
    std::optional<AchievementRewards> rewards;
    int count = 0;
    std::string challengeId;
    int coinsReceived = 0;  // null-tolerant; the wire spells it "coins_recieved"
    IdCounts spendablesReceived;
    std::string userId;
    std::string descripion;  // "qualifications"
    std::string gameId;

    // The cache has no access to this record, so the current text goes in with each call.
    engine::compat::DateTime StartedAt() const { return _cache.StartedAt(startedAtStr); }
    engine::compat::DateTime EndsAt() const { return _cache.EndsAt(endsAtStr); }
    // Returns a reference, so copy the text if it must outlive this record.
    const std::string& ShortDescription() const { return _cache.ShortDescription(descripion); }

    // Null until SetBadge is called. Copies of the record share the same badge object.
    const std::shared_ptr<AchievementBadge>& Badge() const { return _badge; }
    void SetBadge(std::shared_ptr<AchievementBadge> badge) { _badge = std::move(badge); }

    // The cache and the badge have no entry here, so neither takes part in the JSON.
    static constexpr auto JsonFields() {
        using T = PreviousChallengeInfo;
        return std::tuple{engine::json::Field("id", &T::id),
                          engine::json::Field("started_at", &T::startedAtStr),
                          engine::json::Field("ends_at", &T::endsAtStr),
                          engine::json::Field("name", &T::displayName),
                          engine::json::Field("achievement_id", &T::achievementId),
                          engine::json::Field("rank", &T::rank),
                          engine::json::Field("rewards", &T::rewards),
                          engine::json::Field("count", &T::count),
                          engine::json::Field("challenge_id", &T::challengeId),
                          engine::json::Field("coins_recieved", &T::coinsReceived),
                          engine::json::Field("spendables_received", &T::spendablesReceived),
                          engine::json::Field("user_id", &T::userId),
                          engine::json::Field("qualifications", &T::descripion),
                          engine::json::Field("game_id", &T::gameId)};
    }

private:
    ChallengeTextCache _cache;
    std::shared_ptr<AchievementBadge> _badge;
};

}  // namespace backend
