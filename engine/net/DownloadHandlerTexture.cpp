/*
 * Turns the buffered bytes into a texture on the first call after the download is done and keeps
 * the outcome; GetContent first checks that the request has this kind of handler and succeeded.
 */
#include "engine/net/DownloadHandlerTexture.h"

#include "engine/core/Log.h"
#include "engine/image/ImageCodec.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"

namespace engine::net {

std::shared_ptr<Texture2D> DownloadHandlerTexture::GetTexture() {
    if (_decoded || !IsDone()) return _texture;
    // Set before decoding, so a failed decode is not tried again and later calls keep returning
    // null.
    _decoded = true;
    // Decoded into a fresh 2x2 texture that takes the image's size, as the engine's loader does.
    auto texture = Texture2D::Create(2, 2);
    if (texture && LoadImage(*texture, Bytes(), !_readable)) _texture = texture;
    return _texture;
}

std::shared_ptr<Texture2D> DownloadHandlerTexture::GetContent(const WebRequest& request) {
    // The cast gives null both for a missing handler and for one of another type.
    auto* handler = dynamic_cast<DownloadHandlerTexture*>(request.GetDownloadHandler().get());
    if (!handler) {
        Debug::LogError("GetContent: the request to " + request.Url() + " has no texture download handler.");
        return nullptr;
    }
    if (!request.IsDone() || request.IsNetworkError() || request.IsHttpError()) {
        Debug::LogError("GetContent: no texture from " + request.Url() + ": " +
                        (request.IsDone() ? request.Error() : std::string("the request is not done")));
        return nullptr;
    }
    return handler->GetTexture();
}

}  // namespace engine::net
