#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/compat/DateTime.h"
#include "engine/compat/TimeSpan.h"
#include "engine/services/FileUtil.h"

namespace backend {

// One entry of the response cache, as setting a cached GET's URL names it.
struct CacheEntry {
    std::string sha256Hash;                // H: 64 upper-case hex digits of the hash text's SHA-256
    std::string preferencesKey;            // root + "-" + H
    std::string localCachePath;            // the entry's file
    std::string localCacheUrl;             // its absolute file URL
    engine::compat::DateTime refreshDate;  // the save time read from the key (year 1 without one)
    std::string rejectReason;              // non-empty: the path was refused, the entry is unusable

    bool IsRejected() const { return !rejectReason.empty(); }
};

// The response cache on the device: answer and download files under the persistent-data folder
// ("CachedRequests/H[.ext]", images "DownloadedTextures/<the URL's path>") and their save times in
// the preferences store (decimal UTC ticks). Both transports' cached GETs use these helpers.
//
// Durability: a file reaches its place only complete and flushed (written beside it, then renamed),
// and its save time is written after it, so a crash never leaves a stamp pointing at a short file;
// the preferences store is saved with every stamp.
class ResponseCache {
public:
    static constexpr std::string_view kCacheRoot = "CachedRequests";
    static constexpr std::string_view kImageCacheRoot = "DownloadedTextures";
    // Entries older than this count as stale.
    static constexpr double kStaleAfterDays = 356;

    // The entry of an answer or a downloaded file; with keepFileExtension the URL's extension is
    // appended to the file name.
    static CacheEntry Entry(const std::string& url, const std::string& hashText, bool keepFileExtension);
    // The entry of a downloaded image: the file mirrors the URL's path under "DownloadedTextures";
    // a path that could leave that folder is refused.
    static CacheEntry ImageEntry(const std::string& url, const std::string& hashText);

    // Decimal UTC ticks of the instant.
    static std::string DateTimeToTimestamp(const engine::compat::DateTime& instant);
    // Decimal ticks as a UTC instant; else an en-US date text ("1/31/2024 3:04:05 PM", as older
    // versions wrote) taken as UTC; else year 1, which makes the entry invalid.
    static engine::compat::DateTime TimestampToDateTime(std::string_view text);
    static engine::compat::DateTime UtcNow();

    static bool IsCached(const CacheEntry& entry);
    // The file exists and now is earlier than the save time + cacheFor.
    static bool IsFresh(const CacheEntry& entry, engine::compat::TimeSpan cacheFor);

    // Writes the entry's key with the current time and saves the preferences store.
    static void Stamp(CacheEntry& entry);
    // Replaces the entry's file with the bytes (atomically); false (logged) on failure.
    static bool WriteFile(const CacheEntry& entry, std::span<const uint8_t> bytes);
    // A fresh temporary file name beside `path` (unique per call).
    static std::string TemporaryPath(const std::string& path);
    // Flushes the temporary file and renames it over `path`. A missing or empty temporary file
    // wrote nothing: it is removed, `path` is kept, and the result is false.
    static bool CommitDownload(const std::string& temporaryPath, const std::string& path);
    // Deletes the entry's file, and with alsoClearKey its key.
    static void RemoveEntry(const CacheEntry& entry, bool alsoClearKey);

    // Clears the "CachedRequests" entries (images are not touched). onlyStale: removes only the
    // files without a save time, the save times without a file, and the entries older than 356
    // days.
    static void ClearCache(bool onlyStale = false);

    // Runs between writing an answer file and renaming it into place; returning false stops the
    // write there, as a crash would. For crash-safety tests; kept per engine.
    static void SetBeforeReplaceHook(engine::File::BeforeReplace hook);
};

}  // namespace backend
