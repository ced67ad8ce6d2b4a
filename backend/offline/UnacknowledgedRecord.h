#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/ThresholdLevelUpdate.h"
#include "engine/json/JsonField.h"

namespace backend {

// An online record the backend has not taken yet, as the offline store keeps it: its client id
// (which the record's JSON does not carry) and the record, of one of the two kinds.
struct UnacknowledgedRecord {
    std::string client_id;
    std::optional<CollectibleTransaction> collectible;
    std::optional<ThresholdLevelUpdate> threshold;

    static constexpr auto JsonFields() {
        using T = UnacknowledgedRecord;
        return std::tuple{engine::json::Field("client_id", &T::client_id),
                          engine::json::Field("collectible", &T::collectible),
                          engine::json::Field("threshold", &T::threshold)};
    }
};

}  // namespace backend
