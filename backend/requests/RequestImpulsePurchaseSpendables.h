#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadImpulsePurchaseSpendables.h"
#include "backend/web/Request.h"

namespace backend {

// The impulse purchases of one game: GET "{0}/games/{1}/impulse-purchase". The backend answers a bare array, which Success wraps into the record; a body that is no such array gives a record without purchases.
// Make with std::make_shared.
class RequestImpulsePurchaseSpendables : public Request<PayloadImpulsePurchaseSpendables> {
public:
    struct Parameters : ParametersBase {
        std::string gameId;
        std::string authToken;
    };

    static constexpr const char* url = "{0}/games/{1}/impulse-purchase";

    explicit RequestImpulsePurchaseSpendables(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
    void Success(IWebService* webService) override;
};

}  // namespace backend
