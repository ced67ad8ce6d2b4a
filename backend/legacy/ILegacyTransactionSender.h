#pragma once
#include <memory>
#include <optional>

#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/PayloadThresholdLevelUpdate.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/payloads/ThresholdLevelUpdate.h"
#include "backend/payloads/TransactionAnalytics.h"
#include "engine/core/Delegate.h"

namespace backend {

// The legacy data manager's transaction sends, as the legacy player-data store uses them: the
// store subscribes to a result event before each send and unsubscribes when it fires. The
// manager registers itself with SetCurrent; until one is registered a send goes nowhere and its
// event never fires. The events live here, per engine, so subscribers need no sender.
class ILegacyTransactionSender {
public:
    using SpendableDone =
        engine::Delegate<void(std::shared_ptr<PayloadTransactionSpendable> payload, bool success)>;
    using CollectibleDone =
        engine::Delegate<void(std::shared_ptr<PayloadTransactionCollectible> payload, bool success)>;
    using ThresholdDone = engine::Delegate<void(std::shared_ptr<PayloadThresholdLevelUpdate> payload)>;

    virtual ~ILegacyTransactionSender() = default;

    virtual void SendSpendableTransaction(
        const SpendableTransaction& spendableTransaction,
        const std::optional<TransactionAnalytics>& transactionAnalytics) = 0;
    virtual void SendCollectibleTransaction(const CollectibleTransaction& collectibleTransaction) = 0;
    virtual void SendThresholdLevelUpdate(const ThresholdLevelUpdate& thresholdLevelUpdate) = 0;

    // The registered sender of the current engine; null when none.
    static ILegacyTransactionSender* Current();
    static void SetCurrent(ILegacyTransactionSender* sender);

    // Raised once per answered send: the answer and true, or no answer and false.
    static SpendableDone& OnSendSpendableTransactionDone();
    static CollectibleDone& OnSendCollectibleTransactionDone();
    // The answer, or none after a failure.
    static ThresholdDone& OnSendThresholdUpdateDone();
};

}  // namespace backend
