#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadThresholdLevelUpdate.h"
#include "backend/payloads/ThresholdLevelUpdate.h"
#include "backend/transactions/TransactionRequest.h"

namespace backend {

// A threshold of the chapter game's training reached: POST
// "{0}/games/{1}/threshold-level-updates" (the record's game id) with the record as JSON. The
// transport is not kept as the request's web service, so Dispose does not stop an online send.
// In the offline store's offline mode it keeps the record for the batch upload and answers 0.5 s
// later with the threshold's rewards, applied to the live spendable map. Make with
// std::make_shared.
class RequestThresholdLevelUpdate : public TransactionRequest<PayloadThresholdLevelUpdate> {
public:
    struct Parameters : ParametersBase {
        std::string authToken;
        ThresholdLevelUpdate thresholdLevelUpdate;
    };

    static constexpr const char* urlFormat = "{0}/games/{1}/threshold-level-updates";

    explicit RequestThresholdLevelUpdate(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;

protected:
    // Releases the record the offline store kept for the send.
    std::string TakeAnswer(PayloadThresholdLevelUpdate& payload) override;

private:
    static std::shared_ptr<PayloadThresholdLevelUpdate> BuildOfflineAnswer(
        const ThresholdLevelUpdate& record);
};

}  // namespace backend
