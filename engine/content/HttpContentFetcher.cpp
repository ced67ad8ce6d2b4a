/*
 * Fetches content by URL: Fetch builds the address with UrlOf, has the HTTP client write the body
 * to a temporary file, and finishes in a continuation on the download task. The continuation reads
 * that file back into memory, deletes it and calls done once, with either the bytes or a reason.
 * It captures copies and not the fetcher itself.
 */
#include "engine/content/HttpContentFetcher.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/net/UrlEncoding.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace engine::content {

namespace fs = std::filesystem;

// Trailing slashes go because UrlOf puts one before each segment.
HttpContentFetcher::HttpContentFetcher(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {
    while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
}

std::string HttpContentFetcher::UrlOf(const std::string& path) const {
    std::string url = _baseUrl;
    size_t start = 0;
    // Splitting before escaping keeps the separators as slashes. Empty segments are skipped, so
    // "a//b/" gives the base plus "/a/b", and an empty path gives the base alone.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) {
            // Appended in two steps: "/" + a temporary makes GCC 12 warn falsely (-Wrestrict).
            url += '/';
            url += net::EscapeDataString(std::string_view(path).substr(start, end - start));
        }
        start = end + 1;
    }
    return url;
}

void HttpContentFetcher::Fetch(const std::string& path, Progress progress, Done done) {
    // Shared by all fetchers in the process; together with the process id it keeps simultaneous
    // downloads from writing to the same file.
    static std::atomic<uint64_t> counter{0};
    const fs::path folder = fs::path(Engine::Current().Paths().TemporaryCachePath()) / "ContentDownloads";
    File::CreateDirectory(folder);
    const fs::path file =
        folder / ("fetch-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".part");
    const std::string url = UrlOf(path);
    Delegate<void(const net::HttpProgress&)> onProgress;
    if (progress) {
        onProgress = [progress](const net::HttpProgress& p) {
            // Negative counts become 0, which Progress defines as an unknown total; cast directly,
            // -1 would turn into a huge unsigned number.
            progress(static_cast<uint64_t>(std::max(0LL, p.bytesReceived)),
                     static_cast<uint64_t>(std::max(0LL, p.totalBytes)));
        };
    }
    _client.DownloadToFile(net::HttpRequest::Get(url), file, onProgress)
        .ContinueWith([file, url, progress, done](const Task<net::HttpResponse>& task) {
            const net::HttpResponse response = task.Result();
            std::error_code ec;
            if (!response.Succeeded()) {
                fs::remove(file, ec);
                // The first matching cause wins: a failed task, then a transport failure, then the
                // HTTP status, as in "HTTP 404 Not Found".
                std::string why;
                if (!task.IsCompletedSuccessfully())
                    why = task.ErrorMessage();
                else if (response.failure != net::HttpFailure::None)
                    why = std::string(net::HttpFailureName(response.failure)) + ": " + response.error;
                else
                    why = "HTTP " + std::to_string(response.status) + " " + response.reason;
                done(std::nullopt, "GET " + url + " failed (" + why + ")");
                return;
            }
            std::optional<std::vector<uint8_t>> bytes = File::ReadAllBytes(file);
            // Removed before the result is checked, so a failed read leaves no file behind either;
            // a removal error is ignored.
            fs::remove(file, ec);
            if (!bytes) {
                done(std::nullopt, "GET " + url + ": the downloaded body could not be read back");
                return;
            }
            if (progress) progress(bytes->size(), bytes->size());
            done(std::move(bytes), std::string());
        });
}

}  // namespace engine::content
