#pragma once
#include <memory>
#include <string>

#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/transactions/TransactionRequest.h"

namespace backend {

struct PayloadGameData;

// The report of one collectible attempt: POST "{0}/collectible-transactions" with the record as
// JSON. In the offline store's offline mode it keeps the record for the batch upload and answers
// 0.5 s later with a payload computed from the game definition and the stored player state; for
// the chapter game that includes the rewards and the chapter experience. Make with
// std::make_shared.
class RequestTransactionCollectible : public TransactionRequest<PayloadTransactionCollectible> {
public:
    struct Parameters : ParametersBase {
        std::string authToken;
        // Sent as it stands, except that an empty challenge id is sent as null.
        CollectibleTransaction collectibleTransaction;
    };

    static constexpr const char* urlFormat = "{0}/collectible-transactions";

    explicit RequestTransactionCollectible(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
    // The experience the record's kills earn in the game (0 without a definition or
    // accomplishments); a count that is not a decimal integer counts 0, with a warning.
    int CalculateGainedXP(const PayloadGameData* gameData) const;

protected:
    // An answer without its transaction id is no record of the transaction; a taken one releases
    // the record the offline store kept for it.
    std::string TakeAnswer(PayloadTransactionCollectible& payload) override;

private:
    std::shared_ptr<PayloadTransactionCollectible> BuildOfflineAnswer(
        const CollectibleTransaction& record) const;
    void BuildChapterAnswer(const CollectibleTransaction& record,
                            PayloadTransactionCollectible& answer) const;
};

}  // namespace backend
