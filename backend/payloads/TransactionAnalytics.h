#pragma once
#include <string>

namespace backend {

// The market details that travel beside a spendable transaction for its analytics event; local
// only, never sent to the backend.
struct TransactionAnalytics {
    std::string MarketItemId;
    std::string MarketItemType;
    std::string MarketSingleSpendableIds;
    std::string MarketSingleSpendableCounts;
};

}  // namespace backend
