#pragma once
#include <tuple>
#include <vector>

#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/payloads/ThresholdLevelUpdate.h"
#include "engine/json/JsonField.h"

namespace backend {

// The body of the batch upload (the batch request names it as its nested record): one game's
// pending records of each kind, in the order they were made.
struct BatchedTransactions {
    std::vector<SpendableTransaction> SpendableTransactions;
    std::vector<CollectibleTransaction> CollectibleTransactions;
    std::vector<ThresholdLevelUpdate> ThresholdLevelUpdates;

    static constexpr auto JsonFields() {
        using T = BatchedTransactions;
        return std::tuple{engine::json::Field("spendable-transactions", &T::SpendableTransactions),
                          engine::json::Field("collectible-transactions", &T::CollectibleTransactions),
                          engine::json::Field("threshold-level-updates", &T::ThresholdLevelUpdates)};
    }
};

}  // namespace backend
