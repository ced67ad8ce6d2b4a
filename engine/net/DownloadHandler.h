#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::net {

// Where the body of a per-frame web request goes. The request calls these on the main thread,
// from its frame poll: `Begin` once the answer's headers are in (before any data), `ReceiveData`
// for each piece, then `Complete` (the whole answer arrived, whatever its status) or `Abandon`
// (aborted, or the transfer failed). `ReceiveData` or `Begin` returning false aborts the request.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    virtual bool Begin(long long contentLength);
    virtual bool ReceiveData(const uint8_t* data, size_t length) = 0;
    virtual void Complete();
    virtual void Abandon();

    // The body kept in memory; empty for handlers that keep none.
    virtual std::vector<uint8_t> Data() const { return {}; }
    std::string Text() const;

    // Why the handler refused the data, when the refusal is a failure of the transfer rather than
    // an abort (the request then fails with this text); empty for an abort.
    virtual std::string RefusalText() const { return {}; }

    bool IsDone() const { return _done; }
    long long ContentLength() const { return _contentLength; }

private:
    bool _done = false;
    long long _contentLength = -1;
};

}  // namespace engine::net
