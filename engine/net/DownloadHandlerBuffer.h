#pragma once
#include "engine/net/DownloadHandler.h"

namespace engine::net {

// Keeps the whole body in memory, up to a limit (16 MB by default; 0 or less: none): a body
// past it, declared or received, fails the request.
class DownloadHandlerBuffer : public DownloadHandler {
public:
    static constexpr long long kDefaultMaxBytes = 16LL * 1024 * 1024;

    void SetMaxBytes(long long maxBytes) { _maxBytes = maxBytes; }
    long long MaxBytes() const { return _maxBytes; }

    bool Begin(long long contentLength) override;
    bool ReceiveData(const uint8_t* data, size_t length) override;
    std::string RefusalText() const override;
    std::vector<uint8_t> Data() const override { return _data; }
    const std::vector<uint8_t>& Bytes() const { return _data; }

private:
    bool OverLimit(long long bytes);

    std::vector<uint8_t> _data;
    long long _maxBytes = kDefaultMaxBytes;
    bool _overLimit = false;
};

}  // namespace engine::net
