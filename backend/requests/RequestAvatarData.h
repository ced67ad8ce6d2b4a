/*
 * Declares a GET request whose success carries a PayloadAvatarData and whose one input of its own
 * is the token.
 */
#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAvatarData.h"
#include "backend/web/Request.h"

namespace backend {

// The avatar catalogue: GET "{0}/users/avatar-data". Make with std::make_shared.
class RequestAvatarData : public Request<PayloadAvatarData> {
public:
    struct Parameters : ParametersBase {
        std::string AuthToken;
    };

    static constexpr const char* url = "{0}/users/avatar-data";

    explicit RequestAvatarData(std::shared_ptr<Parameters> parameters);

    // UrlBuild and Send read this without a null test. The constructor fills it even for a null
    // argument, so a later assignment must not be null either.
    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
