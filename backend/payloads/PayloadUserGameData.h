#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "backend/payloads/ChallengesInfo.h"
#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadExperienceInfo.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// The player's state in one game: the answer of the player-state endpoint, also kept per user
// and game by the offline store.
struct PayloadUserGameData : Payload {
    IdCounts spendables;    // spendable id -> count owned
    IdCounts collectibles;  // collectible id -> count collected
    int coins = 0;
    bool IsReturningUser = false;
    bool IsGiftboxRewarded = false;
    std::optional<ChallengesInfo> challenges;
    std::optional<PayloadExperienceInfo> experience;
    int highScore = 0;
    std::string ProfileURL;

    // A member-wise copy. Members are values here, so the copy owns its maps and records; code
    // that must see one state change in place shares the record itself (std::shared_ptr).
    PayloadUserGameData Clone() const { return *this; }

    static constexpr auto JsonFields() {
        using T = PayloadUserGameData;
        return engine::json::Fields<Payload>(engine::json::Field("spendables", &T::spendables),
                                             engine::json::Field("collectibles", &T::collectibles),
                                             engine::json::Field("coins", &T::coins),
                                             engine::json::Field("isReturningUser", &T::IsReturningUser),
                                             engine::json::Field("isGiftboxRewarded", &T::IsGiftboxRewarded),
                                             engine::json::Field("challenges", &T::challenges),
                                             engine::json::Field("experience", &T::experience),
                                             engine::json::Field("highScore", &T::highScore),
                                             engine::json::Field("profile_url", &T::ProfileURL));
    }
};

}  // namespace backend
