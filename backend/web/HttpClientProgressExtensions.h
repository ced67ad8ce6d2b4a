#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"
#include "engine/net/CancellationToken.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::net {
class HttpClient;
}

namespace backend {

// Download to a file with progress, over the engine's HTTP client.
struct HttpClientProgressExtensions {
    // Streams the answer of `request` (a GET) into a unique temporary file beside `filePath`; the
    // client's time-out bounds the wait for the answer's headers, then the body copies until done
    // or cancelled. A 2xx answer that wrote bytes is flushed and renamed over `filePath`; a 2xx
    // answer that wrote nothing leaves `filePath` as it was and comes back with bytesReceived 0.
    // Any other status writes nothing (its body is in the answer). A failure or cancellation
    // removes the temporary file and keeps `filePath`. `progress` hears the percentage (0 to 100)
    // after each chunk when the answer declared its length. Completes on the main thread.
    static engine::Task<engine::net::HttpResponse> DownloadDataAsync(
        engine::net::HttpClient& client, engine::net::HttpRequest request, const std::string& filePath,
        engine::Delegate<void(float percent)> progress, engine::net::CancellationToken cancellation);
};

}  // namespace backend
