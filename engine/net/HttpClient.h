#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"
#include "engine/net/CancellationToken.h"
#include "engine/net/HttpProgress.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::net {

namespace detail {
struct ClientState;
}

// The task-style HTTP client. Transfers run on one transfer thread per engine (a libcurl multi
// handle, so any number of exchanges run at once, kept-alive connections are reused across
// requests, and a cancellation interrupts the wait at once instead of at curl's next progress
// tick). While the main thread waits for work (`MainThreadQueue::WaitForWork`) it drives the
// transfers itself. Results come back as tasks completed on the main thread, through the
// engine's queue; progress reports arrive there too. Use from the main thread.
//
// Lifetime: an exchange owns what it needs, so dropping the client (or the request) does not
// stop it; it runs to its outcome. A completion whose task nobody holds any more (nobody awaits
// it, continues it or keeps it) is dropped unrun, progress reports with it. `Dispose` cancels
// what the client started.
class HttpClient {
public:
    HttpClient();

    // Seconds; the whole exchange for `Send`, the wait for the answer's headers for
    // `DownloadToFile`. 0 or less: none. Read at each send. Default 100.
    double Timeout() const { return _timeout; }
    void SetTimeout(double seconds) { _timeout = seconds; }

    // A CA bundle file to trust instead of the system's (empty: the environment's or curl's).
    const std::string& CaBundlePath() const { return _caBundlePath; }
    void SetCaBundlePath(std::string path) { _caBundlePath = std::move(path); }

    // Sends the request and buffers the whole answer.
    Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {});

    // Streams the answer's body into `file` (created or truncated once a 2xx answer's headers
    // are in), copying in 81920-byte chunks. `onProgress` hears after each chunk, when the answer
    // declared its length. An answer outside 2xx writes nothing and its (small) body is buffered
    // in the response. A failed or cancelled download removes the partial file when
    // `removeFileOnFailure`.
    Task<HttpResponse> DownloadToFile(HttpRequest request, std::filesystem::path file,
                                      Delegate<void(const HttpProgress&)> onProgress = {},
                                      CancellationToken token = {}, bool removeFileOnFailure = true);

    // Cancels every exchange this client started; they end as `Cancelled`, as do later sends.
    void Dispose();
    bool IsDisposed() const;

    static constexpr size_t kDownloadChunkBytes = 81920;

private:
    Task<HttpResponse> Start(HttpRequest request, bool download, std::filesystem::path file,
                             Delegate<void(const HttpProgress&)> onProgress, CancellationToken token,
                             bool removeFileOnFailure);

    std::shared_ptr<detail::ClientState> _state;
    double _timeout = 100;
    std::string _caBundlePath;
};

}  // namespace engine::net
