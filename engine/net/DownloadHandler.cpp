/*
 * Default handler steps: Begin records the declared length and accepts, while Complete and Abandon
 * both just mark the handler done.
 */
#include "engine/net/DownloadHandler.h"

namespace engine::net {

bool DownloadHandler::Begin(long long contentLength) {
    _contentLength = contentLength;
    return true;
}

void DownloadHandler::Complete() {
    _done = true;
}
void DownloadHandler::Abandon() {
    _done = true;
}

std::string DownloadHandler::Text() const {
    auto data = Data();
    return std::string(data.begin(), data.end());
}

}  // namespace engine::net
