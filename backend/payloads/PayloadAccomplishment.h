#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// An accomplishment of a location game: the body of the accomplishments endpoint. Sent, so an
// unset member is written as null.
struct PayloadAccomplishment : Payload {
    std::optional<std::string> GameId;
    std::optional<std::string> AccomplishmentId;
    int Count = 0;
    float Performance = 0;
    float Duration = 0;  // seconds
    std::optional<AccomplishmentCounts> Accomplishments;

    static constexpr auto JsonFields() {
        using T = PayloadAccomplishment;
        return engine::json::Fields<Payload>(engine::json::Field("game_id", &T::GameId),
                                             engine::json::Field("accomplishment_id", &T::AccomplishmentId),
                                             engine::json::Field("count", &T::Count),
                                             engine::json::Field("performance", &T::Performance),
                                             engine::json::Field("duration", &T::Duration),
                                             engine::json::Field("accomplishments", &T::Accomplishments));
    }
};

}  // namespace backend
