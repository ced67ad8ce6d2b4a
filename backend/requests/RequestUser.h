#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadUser.h"
#include "backend/web/Request.h"

namespace backend {

// The logged-in user: GET "{0}/users/user-info" over the engine transport (no client version).
// Make with std::make_shared.
class RequestUser : public Request<PayloadUser> {
public:
    struct Parameters : ParametersBase {
        std::string authToken;
    };

    static constexpr const char* url = "{0}/users/user-info";

    explicit RequestUser(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
