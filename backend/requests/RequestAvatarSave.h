#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAvatar.h"
#include "backend/web/Request.h"

namespace backend {

// Saves the avatar as JSON: PUT "{0}/users/avatar-options". Without a connection nothing is
// sent and the saved avatar itself is the answer, at once. Make with std::make_shared.
class RequestAvatarSave : public Request<PayloadAvatar> {
public:
    struct Parameters : ParametersBase {
        std::string AuthToken;
        std::shared_ptr<PayloadAvatar> Avatar;
    };

    static constexpr const char* url = "{0}/users/avatar-options";

    explicit RequestAvatarSave(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
