#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "backend/payloads/ClientId.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// A threshold reached: the body of the threshold update and an entry of the batch upload. Sent,
// so an unset member is written as null.
struct ThresholdLevelUpdate {
    std::optional<std::string> game_id;
    std::optional<std::string> threshold_id;  // the ThresholdDef reached
    std::optional<IdCounts> spendables_spent;
    // Not on the wire body: kept with the record across its sends, sent as its "Idempotency-Key"
    // (ClientId.h). A copy is the same record; a record built anew gets a new id.
    std::string clientId = NewClientId();

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("game_id", &ThresholdLevelUpdate::game_id),
                          engine::json::Field("threshold_id", &ThresholdLevelUpdate::threshold_id),
                          engine::json::Field("spendables_spent", &ThresholdLevelUpdate::spendables_spent)};
    }
};

}  // namespace backend
