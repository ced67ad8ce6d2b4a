#pragma once
#include <memory>

#include "engine/net/DownloadHandlerBuffer.h"

namespace engine {
class Texture2D;
}

namespace engine::net {

class WebRequest;

// Buffers an image and decodes it (PNG or JPEG) into a texture when first asked, so an error
// answer's body is never taken for an image.
class DownloadHandlerTexture : public DownloadHandlerBuffer {
public:
    // `readable`: whether the texture keeps its CPU-side pixels after the upload.
    explicit DownloadHandlerTexture(bool readable = true) : _readable(readable) {}

    // The decoded texture; null before the download completed or when the bytes are no image
    // (an error naming what arrived is logged once).
    std::shared_ptr<Texture2D> GetTexture();
    bool Readable() const { return _readable; }

    // The texture of a finished texture request; null, with an error logged, when the request
    // failed, is not done, or has no texture handler.
    static std::shared_ptr<Texture2D> GetContent(const WebRequest& request);

private:
    bool _readable;
    bool _decoded = false;
    std::shared_ptr<Texture2D> _texture;
};

}  // namespace engine::net
