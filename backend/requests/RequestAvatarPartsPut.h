#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAvatarPartsPut.h"
#include "backend/web/Request.h"

namespace backend {

// Uploads the avatar parts list: PUT "{0}/avatars/parts" with the text as body and no content
// header. Make with std::make_shared.
class RequestAvatarPartsPut : public Request<PayloadAvatarPartsPut> {
public:
    struct Parameters : ParametersBase {
        std::string AuthToken;
        std::string Payload;  // sent as it is, UTF-8
    };

    static constexpr const char* url = "{0}/avatars/parts";

    explicit RequestAvatarPartsPut(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
