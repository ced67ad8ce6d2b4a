#pragma once
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"

namespace engine::net {

// Texture requests: a GET (remote, or a file URI) whose body is decoded into a texture.
struct WebRequestTexture {
    // Read the result with `DownloadHandlerTexture::GetContent(*request)` once it is done.
    static std::shared_ptr<WebRequest> GetTexture(std::string uri, bool nonReadable = false);
};

}  // namespace engine::net
