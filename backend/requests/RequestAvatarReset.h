#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAvatar.h"
#include "backend/web/Request.h"

namespace backend {

// Resets the avatar: DELETE "{0}/users/avatar/delete" (no body, yet a JSON content header). Make with std::make_shared.
class RequestAvatarReset : public Request<PayloadAvatar> {
public:
    struct Parameters : ParametersBase {
        std::string AuthToken;
    };

    static constexpr const char* url = "{0}/users/avatar/delete";

    explicit RequestAvatarReset(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
