#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadImpulsePurchaseData.h"
#include "backend/web/Request.h"

namespace backend {

// The impulse offer for one collectible: POST (empty form) of
// "{0}/games/{1}/impulse-purchase?collectible_id={2}&with_packs=true&in_game=True|False".
// Logs its record (without the token) when made. Make with std::make_shared.
class RequestImpulsePurchaseData : public Request<PayloadImpulsePurchaseData> {
public:
    struct Parameters : ParametersBase {
        std::string gameId;
        std::string authToken;
        std::string collectibleId;
        bool inGame = false;
    };

    static constexpr const char* url = "{0}/games/{1}/impulse-purchase?collectible_id={2}&with_packs=true";

    explicit RequestImpulsePurchaseData(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
