/*
 * Groups three transaction lists in one reply on top of the Payload base, with each element type
 * bringing its own record.
 */
#pragma once
#include <tuple>
#include <vector>

#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/Payload.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/payloads/ThresholdLevelUpdate.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the batch upload: the same three lists.
struct PayloadBatchTransactions : Payload {
    // The lists are plain vectors, not optionals, so a list that was never filled looks the same
    // as an empty one.
    std::vector<SpendableTransaction> SpendableTransactions;
    std::vector<CollectibleTransaction> CollectibleTransactions;
    std::vector<ThresholdLevelUpdate> ThresholdLevelUpdates;

    // These keys are spelled with hyphens, unlike the underscore keys of the neighbouring records.
    static constexpr auto JsonFields() {
        using T = PayloadBatchTransactions;
        return engine::json::Fields<Payload>(
            engine::json::Field("spendable-transactions", &T::SpendableTransactions),
            engine::json::Field("collectible-transactions", &T::CollectibleTransactions),
            engine::json::Field("threshold-level-updates", &T::ThresholdLevelUpdates));
    }
};

}  // namespace backend
