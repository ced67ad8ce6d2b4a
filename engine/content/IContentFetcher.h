#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::content {

// The transport to a content host: fetches one file by its path relative to the host root.
// A folder host reads files; an HTTP host sends GET requests. Callbacks run on the main thread:
// progress zero or more times, then done exactly once (unless the engine shuts down first).
class IContentFetcher {
public:
    // Bytes received so far and the total (0 while unknown).
    using Progress = std::function<void(uint64_t received, uint64_t total)>;
    // The file's bytes, or none and the reason.
    using Done = std::function<void(std::optional<std::vector<uint8_t>> bytes, const std::string& error)>;

    virtual ~IContentFetcher() = default;
    virtual void Fetch(const std::string& path, Progress progress, Done done) = 0;
    // The files below a host folder, relative to it; none when the host cannot list folders.
    virtual std::optional<std::vector<std::string>> ListFiles(const std::string& folder) {
        (void)folder;
        return std::nullopt;
    }
    // The host, for log lines ("folder /srv/content", "http://127.0.0.1:8080/content").
    virtual std::string Describe() const = 0;
};

}  // namespace engine::content
