#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadChallenge.h"
#include "backend/web/Request.h"

namespace backend {

// One challenge: GET "{0}/challenges/{1}" with the bearer token.
// Make with std::make_shared.
class RequestChallenge : public Request<PayloadChallenge> {
public:
    struct Parameters : ParametersBase {
        std::string challengeId;
        std::string authToken;
    };

    static constexpr const char* url = "{0}/challenges/{1}";

    explicit RequestChallenge(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
