#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/BatchedTransactions.h"
#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/PayloadBatchTransactions.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/payloads/ThresholdLevelUpdate.h"
#include "backend/payloads/ClientId.h"
#include "backend/web/Request.h"

namespace backend {

// The batch upload of one game's pending offline records: POST "{0}/batch-transactions" with the
// bearer token and the JSON of the three lists. The body is not logged. Its one caller is the
// offline store (OfflineManager::SyncGame). Make with std::make_shared.
class RequestBatchTransactions : public Request<PayloadBatchTransactions> {
public:
    using BatchedTransactions = backend::BatchedTransactions;

    struct Parameters : ParametersBase {
        std::string AuthToken;
        std::vector<SpendableTransaction> SpendableTransactions;
        std::vector<CollectibleTransaction> CollectibleTransactions;
        std::vector<ThresholdLevelUpdate> ThresholdLevelUpdates;
        // Kept across the batch's retries (see ClientId.h).
        std::string clientId = NewClientId();
    };

    static constexpr const char* url = "{0}/batch-transactions";

    explicit RequestBatchTransactions(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    // The JSON body: {"spendable-transactions": [...], "collectible-transactions": [...],
    // "threshold-level-updates": [...]}.
    std::string BodyJson() const;
    void Send() override;
};

}  // namespace backend
