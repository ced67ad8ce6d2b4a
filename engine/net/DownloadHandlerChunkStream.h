#pragma once
#include "engine/core/Delegate.h"
#include "engine/net/DownloadHandler.h"

namespace engine::net {

// Hands the body over piece by piece through one preallocated buffer: every piece received is
// copied into the buffer (a piece larger than the buffer in several goes) and reported with the
// number of valid bytes. Nothing is kept.
class DownloadHandlerChunkStream : public DownloadHandler {
public:
    explicit DownloadHandlerChunkStream(std::vector<uint8_t> preallocatedBuffer);
    explicit DownloadHandlerChunkStream(size_t bufferSize);

    // Raised for every piece: the buffer and how many of its leading bytes are valid.
    Delegate<void(const std::vector<uint8_t>& buffer, int length)> onReceiveChunk;

    const std::vector<uint8_t>& Buffer() const { return _buffer; }
    bool ReceiveData(const uint8_t* data, size_t length) final;

protected:
    // Raises `onReceiveChunk` and asks for more; an override may return false to abort.
    virtual bool ReceiveChunk(const std::vector<uint8_t>& buffer, int length);

private:
    std::vector<uint8_t> _buffer;
};

}  // namespace engine::net
