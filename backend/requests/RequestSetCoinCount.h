#pragma once
#include <memory>
#include <string>

#include "backend/web/Request.h"

namespace backend {

// Sets the player's coin count: PATCH "{0}/coin-count" with {"coins":n}; untyped success.
// Make with std::make_shared.
class RequestSetCoinCount : public Request<> {
public:
    struct Parameters : ParametersBase {
        std::string authToken;
        int coins = 0;
    };

    static constexpr const char* url = "{0}/coin-count";

    explicit RequestSetCoinCount(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    std::string BodyJson() const;
    void Send() override;
};

}  // namespace backend
