#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "backend/payloads/ClientId.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// What one collectible attempt received and spent: the body of the collectible transaction and
// an entry of the batch upload. Sent, so an unset member is written as null.
struct CollectibleTransaction {
    std::optional<std::string> game_id;
    // The collectible played for -> 1 when collected (chapter game: 1 won, 0 lost).
    std::optional<IdCounts> collectibles_received;
    std::optional<IdCounts> spendables_spent;  // spendable id -> count spent
    bool game_interrupted = false;
    std::optional<std::string> threshold_id;
    float duration = 0;                       // play time in seconds
    std::optional<std::string> challenge_id;  // the running challenge; the request sends "" as null
    int meters = 0;
    int points = 0;
    std::optional<AccomplishmentCounts> accomplishments;  // monster id -> {"spawned", "killed"}
    // Not on the wire body: kept with the record across its sends, sent as its "Idempotency-Key"
    // (ClientId.h). A copy is the same record; a record built anew gets a new id.
    std::string clientId = NewClientId();

    static constexpr auto JsonFields() {
        using T = CollectibleTransaction;
        return std::tuple{engine::json::Field("game_id", &T::game_id),
                          engine::json::Field("collectibles_received", &T::collectibles_received),
                          engine::json::Field("spendables_spent", &T::spendables_spent),
                          engine::json::Field("game_interrupted", &T::game_interrupted),
                          engine::json::Field("threshold_id", &T::threshold_id),
                          engine::json::Field("duration", &T::duration),
                          engine::json::Field("challenge_id", &T::challenge_id),
                          engine::json::Field("meters", &T::meters),
                          engine::json::Field("points", &T::points),
                          engine::json::Field("accomplishments", &T::accomplishments)};
    }
};

}  // namespace backend
