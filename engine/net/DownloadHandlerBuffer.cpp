/*
 * Collects a body in memory and refuses it once its declared or received size passes the limit.
 */
#include "engine/net/DownloadHandlerBuffer.h"

namespace engine::net {

// The flag is never reset here, so later pieces are refused too and RefusalText can explain why. A
// negative length never sets it.
bool DownloadHandlerBuffer::OverLimit(long long bytes) {
    if (_maxBytes > 0 && bytes > _maxBytes) _overLimit = true;
    return _overLimit;
}

bool DownloadHandlerBuffer::Begin(long long contentLength) {
    if (!DownloadHandler::Begin(contentLength)) return false;
    return !OverLimit(contentLength);
}

bool DownloadHandlerBuffer::ReceiveData(const uint8_t* data, size_t length) {
    if (OverLimit(static_cast<long long>(_data.size() + length))) {
        // Nothing of a refused body is kept.
        _data.clear();
        // clear() alone keeps the capacity; this asks for the memory back.
        _data.shrink_to_fit();
        return false;
    }
    _data.insert(_data.end(), data, data + length);
    return true;
}

std::string DownloadHandlerBuffer::RefusalText() const {
    return _overLimit ? "The answer's body is larger than the limit of " + std::to_string(_maxBytes) + " bytes"
                      : std::string();
}

}  // namespace engine::net
