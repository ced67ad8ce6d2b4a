/*
 * Maps a leaderboard answer between JSON and plain structs. The list that JsonFields() returns
 * ties each key to a member, so the key texts there, not the member names, decide what is read and
 * written. The top record builds its list through Fields<Payload>, while the entry structs held in
 * its vectors are no payloads and list just their own members.
 */
#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadUser.h"
#include "engine/json/JsonField.h"

namespace backend {

// A collectible on a leaderboard with its count.
struct PayloadLeaderboardCollectible {
    std::string id;
    int count = 0;

    static constexpr auto JsonFields() {
        // The id travels under "collectible"; a key named "id" would not fill this member.
        return std::tuple{engine::json::Field("collectible", &PayloadLeaderboardCollectible::id),
                          engine::json::Field("count", &PayloadLeaderboardCollectible::count)};
    }
};

// A user on a leaderboard with its count.
struct PayloadLeaderboardUser {
    // Optional, so a line without a user stays apart from one whose user holds only default
    // values.
    std::optional<PayloadUser> user;
    int count = 0;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("user", &PayloadLeaderboardUser::user),
                          engine::json::Field("count", &PayloadLeaderboardUser::count)};
    }
};

// A game's leaderboards: the player's line, collectibles, top users and the running challenge.
struct PayloadLeaderboard : Payload {
    std::string ProfileURL;
    std::string Username;
    int Count = 0;
    std::vector<PayloadLeaderboardCollectible> MostCommonCollectibles;
    std::vector<PayloadLeaderboardCollectible> RarestCollectibles;
    std::vector<PayloadLeaderboardUser> TopUsers;
    // A list, although its key is the singular "challenge". The entries have the same shape as the
    // top users; the challenge's title and id sit beside the list, not in it.
    std::vector<PayloadLeaderboardUser> Challenges;
    std::string ChallengeTitle;
    std::string ChallengeID;
    std::string TopUsersTitle;
    std::string RareCollectiblesTitle;
    std::string MostCommonCollectiblesTitle;

    static constexpr auto JsonFields() {
        using T = PayloadLeaderboard;
        // Keys must match exactly and mix two styles: an underscore in profile_url, hyphens in the
        // other compound names.
        return engine::json::Fields<Payload>(
            engine::json::Field("profile_url", &T::ProfileURL), engine::json::Field("username", &T::Username),
            engine::json::Field("count", &T::Count),
            engine::json::Field("most-common-collectibles", &T::MostCommonCollectibles),
            engine::json::Field("rare-collectibles", &T::RarestCollectibles),
            engine::json::Field("top-users", &T::TopUsers), engine::json::Field("challenge", &T::Challenges),
            engine::json::Field("challenge-title", &T::ChallengeTitle),
            engine::json::Field("challenge-id", &T::ChallengeID),
            engine::json::Field("top-users-title", &T::TopUsersTitle),
            engine::json::Field("rare-collectibles-title", &T::RareCollectiblesTitle),
            engine::json::Field("most-common-collectibles-title", &T::MostCommonCollectiblesTitle));
    }
};

}  // namespace backend
