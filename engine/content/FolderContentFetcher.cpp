#include "engine/content/FolderContentFetcher.h"

#include <algorithm>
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
}  // namespace

FolderContentFetcher::FolderContentFetcher(fs::path root) : _root(std::move(root)) {}

std::string FolderContentFetcher::Describe() const {
    return "folder " + _root.generic_string();
}

void FolderContentFetcher::Fetch(const std::string& path, Progress progress, Done done) {
    Engine& engine = Engine::Current();
    MainThreadQueue* queue = &engine.Queue();
    if (!ZipReader::IsSafeEntryName(path)) {
        queue->Post([done = std::move(done), path] {
            done(std::nullopt, "the path " + path + " leaves the content host");
        });
        return;
    }
    const fs::path file = _root / path;
    // The queue outlives the workers (the engine stops its workers first), so a job may post to it.
    engine.Workers().Post(
        [queue, file, path, progress = std::move(progress), done = std::move(done)]() mutable {
            std::error_code ec;
            const uint64_t total = fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : 0;
            std::ifstream in(file, std::ios::binary);
            if (ec || !in) {
                queue->Post([done = std::move(done), path] {
                    done(std::nullopt, "no file " + path + " on the content host");
                });
                return;
            }
            auto bytes = std::make_shared<std::vector<uint8_t>>();
            bytes->reserve(static_cast<size_t>(total));
            uint64_t lastReport = 0;
            std::vector<char> chunk(kChunk);
            while (in) {
                in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                const std::streamsize got = in.gcount();
                if (got <= 0) break;
                bytes->insert(bytes->end(), chunk.begin(), chunk.begin() + got);
                if (progress && bytes->size() - lastReport >= kProgressEvery) {
                    lastReport = bytes->size();
                    queue->Post([progress, received = lastReport, total] { progress(received, total); });
                }
            }
            if (in.bad()) {
                queue->Post([done = std::move(done), path] {
                    done(std::nullopt, "cannot read " + path + " on the content host");
                });
                return;
            }
            const uint64_t size = bytes->size();
            queue->Post([progress = std::move(progress), done = std::move(done), bytes, size]() mutable {
                if (progress) progress(size, size);
                done(std::move(*bytes), std::string());
            });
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
    if (ec) return std::nullopt;
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine::content
