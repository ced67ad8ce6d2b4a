#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/net/DownloadHandlerChunkStream.h"

namespace backend {

// Hands every received chunk of a streamed download to its owner through one preallocated buffer
// (the buffer and the number of its valid bytes), and always asks for more.
class StreamDownloadReceiver : public engine::net::DownloadHandlerChunkStream {
public:
    explicit StreamDownloadReceiver(std::vector<uint8_t> preallocatedBuffer)
        : DownloadHandlerChunkStream(std::move(preallocatedBuffer)) {}

    engine::Delegate<void(const std::vector<uint8_t>& data, int length)> OnDataReceive;

protected:
    bool ReceiveChunk(const std::vector<uint8_t>& buffer, int length) override {
        if (OnDataReceive) OnDataReceive(buffer, length);
        return true;
    }
};

}  // namespace backend
