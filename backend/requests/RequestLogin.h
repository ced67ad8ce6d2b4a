#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadLogin.h"
#include "backend/web/Request.h"

namespace backend {

// Log-in: POST "{0}/login" with {"username", "password"}. Its body holds the password and its
// answer the token, so neither is ever logged. Make with std::make_shared.
class RequestLogin : public Request<PayloadLogin> {
public:
    struct Parameters : ParametersBase {
        std::string username;
        std::string password;
    };

    static constexpr const char* url = "{0}/login";

    explicit RequestLogin(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    // The JSON body; quotes and backslashes in the values are escaped.
    std::string BodyJson() const;
    void Send() override;
};

}  // namespace backend
