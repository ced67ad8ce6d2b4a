#pragma once
#include <map>
#include <memory>
#include <string>

#include "backend/payloads/PayloadImpulsePurchaseItem.h"
#include "backend/web/Request.h"

namespace backend {

// Prices a set of spendables: POST "{0}/games/{1}/impulse-purchase-spendables" with the JSON map
// id -> count. Not kept as the request's web service, so Dispose does not stop it.
// Make with std::make_shared.
class RequestImpulsePurchaseSpendablesData : public Request<PayloadImpulsePurchaseItem> {
public:
    struct Parameters : ParametersBase {
        std::string gameId;
        std::string authToken;
        std::map<std::string, int> spendables;
    };

    static constexpr const char* url = "{0}/games/{1}/impulse-purchase-spendables";

    explicit RequestImpulsePurchaseSpendablesData(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    std::string BodyJson() const;
    void Send() override;
};

}  // namespace backend
