#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAvatar.h"
#include "backend/web/Request.h"

namespace engine {
class Texture2D;
}

namespace backend {

// Saves the avatar with its profile image as a multipart form: PUT "{0}/users/avatar" with the
// text field "avatar" (the avatar's JSON) and the file "profileImage" ("profile.png"). Make with
// std::make_shared.
class RequestAvatarSaveForm : public Request<PayloadAvatar> {
public:
    struct Parameters : ParametersBase {
        std::string AuthToken;
        std::shared_ptr<PayloadAvatar> Avatar;
        std::shared_ptr<engine::Texture2D> ProfileImage;
    };

    static constexpr const char* url = "{0}/users/avatar";

    explicit RequestAvatarSaveForm(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
