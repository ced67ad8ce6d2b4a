/*
 * Cuts each received piece into chunks that fit one reused buffer and passes them to ReceiveChunk,
 * which by default raises the delegate.
 */
#include "engine/net/DownloadHandlerChunkStream.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::net {

namespace {
constexpr size_t kFallbackBuffer = 16384;
}

DownloadHandlerChunkStream::DownloadHandlerChunkStream(std::vector<uint8_t> preallocatedBuffer)
    : _buffer(std::move(preallocatedBuffer)) {
    // With an empty buffer each chunk would be 0 bytes long and the loop in ReceiveData would
    // never advance.
    if (_buffer.empty()) {
        Debug::LogError("A chunk stream download needs a non-empty buffer; using 16384 bytes.");
        _buffer.resize(kFallbackBuffer);
    }
}

DownloadHandlerChunkStream::DownloadHandlerChunkStream(size_t bufferSize)
    : DownloadHandlerChunkStream(std::vector<uint8_t>(bufferSize)) {}

bool DownloadHandlerChunkStream::ReceiveData(const uint8_t* data, size_t length) {
    size_t offset = 0;
    while (offset < length) {
        if (IsDone()) return false;  // abandoned from inside a chunk's handler
        // With a 16384-byte buffer, a piece of 40000 bytes goes out as 16384, 16384 and 7232.
        size_t n = std::min(length - offset, _buffer.size());
        std::memcpy(_buffer.data(), data + offset, n);
        offset += n;
        // The next chunk overwrites the buffer, so a listener must copy whatever it wants to keep.
        if (!ReceiveChunk(_buffer, static_cast<int>(n))) return false;
    }
    return true;
}

bool DownloadHandlerChunkStream::ReceiveChunk(const std::vector<uint8_t>& buffer, int length) {
    if (onReceiveChunk) onReceiveChunk(buffer, length);
    return true;
}

}  // namespace engine::net
