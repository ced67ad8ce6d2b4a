/*
 * Downloads into a temporary file and lets it take the place of the target only once the transfer
 * has succeeded, so a reader of the target does not meet a half-written file. The client streams
 * the bytes; a continuation then commits or removes the temporary file and passes the answer on.
 */
#include "backend/web/HttpClientProgressExtensions.h"

#include <filesystem>

#include "backend/web/ResponseCache.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpProgress.h"

namespace backend {

engine::Task<engine::net::HttpResponse> HttpClientProgressExtensions::DownloadDataAsync(
    engine::net::HttpClient& client, engine::net::HttpRequest request, const std::string& filePath,
    engine::Delegate<void(float percent)> progress, engine::net::CancellationToken cancellation) {
    using engine::net::HttpFailure;
    using engine::net::HttpResponse;
    std::string temporary = ResponseCache::TemporaryPath(filePath);
    std::error_code ec;
    // A folder that already exists is no error here, and the error code overload reports a failure
    // without throwing.
    std::filesystem::create_directories(std::filesystem::path(filePath).parent_path(), ec);

    engine::Delegate<void(const engine::net::HttpProgress&)> onProgress;
    if (progress) {
        onProgress = [progress](const engine::net::HttpProgress& p) {
            progress(static_cast<float>(p.Percent()));
        };
    }
    // The caller gets this task rather than the client's own, so that it completes only after the
    // file has been renamed or removed.
    engine::TaskCompletionSource<HttpResponse> done;
    engine::Task<HttpResponse> download =
        client.DownloadToFile(std::move(request), temporary, onProgress, cancellation, true);
    download.ContinueWith(
        [done, temporary, filePath, cancellation](const engine::Task<HttpResponse>& t) mutable {
            HttpResponse response = t.Result();
            std::error_code removeError;
            if (cancellation.IsCancellationRequested()) {
                // Cancelled after the last byte: the file must not replace the entry.
                std::filesystem::remove(temporary, removeError);
                // A failure that came before the cancellation keeps its own cause and text.
                if (response.failure == HttpFailure::None) {
                    response.failure = HttpFailure::Cancelled;
                    response.error = "The operation was canceled.";
                }
            } else if (response.Succeeded()) {
                // The answer keeps its 2xx status when the commit fails; the zero byte count tells
                // the caller that the target was not replaced.
                if (!ResponseCache::CommitDownload(temporary, filePath)) response.bytesReceived = 0;
            } else {
                std::filesystem::remove(temporary, removeError);
            }
            done.TrySetResult(std::move(response));
        });
    return done.GetTask();
}

}  // namespace backend
