#pragma once
#include <memory>
#include <string>

#include <vector>

#include "backend/payloads/PayloadUser.h"
#include "backend/web/Request.h"

namespace backend {

// User search: GET "{0}/users?username={1}" (the name percent-encoded); the answer is a list of users.
// Make with std::make_shared.
class RequestUserData : public Request<std::vector<PayloadUser>> {
public:
    struct Parameters : ParametersBase {
        std::string authToken;
        std::string username;
    };

    static constexpr const char* url = "{0}/users?username={1}";

    explicit RequestUserData(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
