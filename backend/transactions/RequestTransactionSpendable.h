#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/transactions/TransactionRequest.h"

namespace backend {

// A grant of spendables outside a collectible attempt: POST "{0}/spendable-transactions" with the
// record as JSON (the keys of its kind). The answer carries the transport's response code text.
// In the offline store's offline mode it keeps the record for the batch upload and answers 0.5 s
// later, adding the grant to the live spendable map. Make with std::make_shared.
class RequestTransactionSpendable : public TransactionRequest<PayloadTransactionSpendable> {
public:
    struct Parameters : ParametersBase {
        std::string authToken;
        // A plain record or one of the coin or impulse-purchase kinds.
        SpendableTransaction spendableTransaction;
    };

    static constexpr const char* urlFormat = "{0}/spendable-transactions";

    explicit RequestTransactionSpendable(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
    // Parses the answer and sets its responseCode; no success line is logged.
    void Success(IWebService* webService) override;

private:
    static std::shared_ptr<PayloadTransactionSpendable> BuildOfflineAnswer(
        const SpendableTransaction& record);
};

}  // namespace backend
