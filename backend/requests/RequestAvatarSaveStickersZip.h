#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAvatarStickersZip.h"
#include "backend/web/Request.h"

namespace backend {

// Uploads a sticker pack's archive: POST "{0}/avatar-stickers/files/{1}" with the file's bytes
// (no "client-version"). Without a connection it succeeds at once without an answer; a file that
// cannot be read is an error outcome, nothing sent. Make with std::make_shared.
class RequestAvatarSaveStickersZip : public Request<PayloadAvatarStickersZip> {
public:
    struct Parameters : ParametersBase {
        std::string AuthToken;
        std::string FullFilePath;
        std::string StickerPackId;
    };

    static constexpr const char* url = "{0}/avatar-stickers/files/{1}";

    explicit RequestAvatarSaveStickersZip(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
