/*
 * Pairs a GET request with a texture download handler, passes `nonReadable` on inverted, and
 * returns the request for the caller to send.
 */
#include "engine/net/WebRequestTexture.h"

#include "engine/net/DownloadHandlerTexture.h"

namespace engine::net {

std::shared_ptr<WebRequest> WebRequestTexture::GetTexture(std::string uri, bool nonReadable) {
    auto request = WebRequest::Create(std::move(uri), "GET");
    request->SetDownloadHandler(std::make_shared<DownloadHandlerTexture>(!nonReadable));
    return request;
}

}  // namespace engine::net
