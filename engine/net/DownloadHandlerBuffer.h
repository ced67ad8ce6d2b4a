#pragma once
#include "engine/net/DownloadHandler.h"

namespace engine::net {

// Keeps the whole body in memory.
class DownloadHandlerBuffer : public DownloadHandler {
public:
    bool ReceiveData(const uint8_t* data, size_t length) override;
    std::vector<uint8_t> Data() const override { return _data; }
    const std::vector<uint8_t>& Bytes() const { return _data; }

private:
    std::vector<uint8_t> _data;
};

}  // namespace engine::net
