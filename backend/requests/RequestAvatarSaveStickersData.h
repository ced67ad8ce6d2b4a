#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAvatarStickersData.h"
#include "backend/web/Request.h"

namespace backend {

// Saves the sticker packs: POST "{0}/avatar-stickers/options" with their JSON (no
// "client-version"). Without a connection it succeeds at once without an answer. Make with std::make_shared.
class RequestAvatarSaveStickersData : public Request<PayloadAvatarStickersData> {
public:
    struct Parameters : ParametersBase {
        std::string AuthToken;
        std::shared_ptr<PayloadAvatarStickersData> AvatarStickersData;
    };

    static constexpr const char* url = "{0}/avatar-stickers/options";

    explicit RequestAvatarSaveStickersData(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
