/*
 * Serves content from a local folder: Fetch bundles the caller's callbacks, a worker reads the
 * file, and the outcome goes back through the main-thread queue. ReadWhole never sees the
 * callbacks; it passes byte counts to a report function and returns the bytes or an error text.
 * Refused paths and finished reads both end in PostOutcome, which calls done. ListFiles works
 * differently: it walks the folder within the call and returns the names directly.
 */
#include "engine/content/FolderContentFetcher.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/archive/ZipReader.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"

namespace engine::content {

namespace fs = std::filesystem;

namespace {
constexpr size_t kChunk = 256 * 1024;
constexpr uint64_t kProgressEvery = 1024 * 1024;  // progress posts per megabyte, not per chunk

// The caller's callbacks are main-thread data (they may hold handles): a worker only passes the
// pointer back through the queue, and never calls, copies or destroys what it holds.
struct Callbacks {
    IContentFetcher::Progress progress;
    IContentFetcher::Done done;
};

void PostOutcome(MainThreadQueue* queue, std::shared_ptr<const Callbacks> callbacks,
                 std::optional<std::vector<uint8_t>> bytes, std::string error) {
    // Moving the pointer into the task leaves the worker without a reference, so it cannot be the
    // one that destroys the callbacks.
    queue->Post([callbacks = std::move(callbacks), bytes = std::move(bytes), error = std::move(error)]() mutable {
        // A file below one megabyte gets no report while it is read, so this closing one, sent
        // just before done, is its only progress.
        if (bytes && callbacks->progress) callbacks->progress(bytes->size(), bytes->size());
        callbacks->done(std::move(bytes), error);
    });
}

// Reads the whole file on a worker; every answer is plain data.
template <class Report>
std::optional<std::vector<uint8_t>> ReadWhole(const fs::path& file, const std::string& path, std::string& error,
                                              const Report& report) {
    std::error_code ec;
    const uint64_t total = fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : 0;
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = "no file " + path + " on the content host";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(total));
    uint64_t lastReport = 0;
    std::vector<char> chunk(kChunk);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually comes up short and sets the fail bit, yet its bytes count: a 300
        // KB file gives 256 KB, then 44 KB, and only then does the loop end. That is also why
        // bad(), not fail(), is tested afterwards.
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
        // A 2.5 MB file reports at 1 MB and 2 MB; PostOutcome reports the full size.
        if (bytes.size() - lastReport >= kProgressEvery) {
            lastReport = bytes.size();
            report(lastReport, total);
        }
    }
    if (in.bad()) {
        error = "cannot read " + path + " on the content host";
        return std::nullopt;
    }
    return bytes;
}
}  // namespace

FolderContentFetcher::FolderContentFetcher(fs::path root) : _root(std::move(root)) {}

std::string FolderContentFetcher::Describe() const {
    return "folder " + _root.generic_string();
}

void FolderContentFetcher::Fetch(const std::string& path, Progress progress, Done done) {
    Engine& engine = Engine::Current();
    MainThreadQueue* queue = &engine.Queue();
    // Taken before progress is moved away, so the worker can test a plain bool instead of the
    // callback.
    const bool reports = static_cast<bool>(progress);
    auto callbacks = std::make_shared<const Callbacks>(Callbacks{std::move(progress), std::move(done)});
    if (!ZipReader::IsSafeEntryName(path)) {
        // Even a refusal goes through the queue, so done is not called from inside Fetch.
        PostOutcome(queue, std::move(callbacks), std::nullopt, "the path " + path + " leaves the content host");
        return;
    }
    // The queue outlives the workers (the engine stops its workers first), so a job may post to it.
    engine.Workers().Post([queue, file = _root / path, path, reports, callbacks = std::move(callbacks)]() mutable {
        std::string error;
        auto bytes = ReadWhole(file, path, error, [&](uint64_t received, uint64_t total) {
            if (!reports) return;
            queue->Post([callbacks, received, total] { callbacks->progress(received, total); });
        });
        PostOutcome(queue, std::move(callbacks), std::move(bytes), std::move(error));
    });
}

std::optional<std::vector<std::string>> FolderContentFetcher::ListFiles(const std::string& folder) {
    if (!ZipReader::IsSafeEntryName(folder)) return std::nullopt;
    const fs::path dir = _root / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    std::vector<std::string> out;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), dir, ec).generic_string());
    }
    // A walk that ends in an error gives none rather than a partial list; an empty folder gives an
    // empty list.
    if (ec) return std::nullopt;
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine::content
