#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAvatar.h"
#include "backend/web/Request.h"
#include "engine/math/Rect.h"

namespace engine {
class Texture2D;
}

namespace backend {

// Saves the profile image alone: PUT "{0}/users/avatar-images" with the image as PNG, followed by
// "?flip=false&coordinates=x,y,width,height" (each rounded half to even) when cropping. Without a
// connection it succeeds at once without an answer. Make with std::make_shared.
class RequestAvatarSaveProfileImage : public Request<PayloadAvatar> {
public:
    struct Parameters : ParametersBase {
        std::string AuthToken;
        std::shared_ptr<engine::Texture2D> ProfileImage;
        bool UseCropCoords = false;
        engine::Rect CropCoords;
    };

    static constexpr const char* url = "{0}/users/avatar-images{1}";
    static constexpr const char* cropQuery = "?flip=false&coordinates={0},{1},{2},{3}";

    explicit RequestAvatarSaveProfileImage(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
