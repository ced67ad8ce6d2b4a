/*
 * Names, stores, dates and clears cached answers and images. Entry or ImageEntry turns a hash text
 * into a preferences key, a file path and the save time read at that moment, which IsCached and
 * IsFresh then judge. Bytes arrive through WriteFile, or through TemporaryPath and CommitDownload;
 * neither writes a save time, so the caller runs Stamp afterwards. Stamp, RemoveEntry and
 * ClearCache also maintain an index of answer hashes in the preferences. Without a current engine
 * there are no preferences: save times read as year 1, and stamping and clearing do nothing.
 */
#include "backend/web/ResponseCache.h"

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <set>
#include <vector>

#include "backend/web/CachePaths.h"
#include "core/StringExtensionMethods.h"
#include "engine/compat/Parse.h"
#include "engine/compat/SystemClock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/crypto/RandomBytes.h"
#include "engine/services/DataPaths.h"
#include "engine/services/Prefs.h"

namespace backend {

namespace fs = std::filesystem;
using engine::compat::DateTime;
using engine::compat::DateTimeKind;
using engine::compat::TimeSpan;

namespace {

// The hashes whose "CachedRequests-" key was written: the preferences store cannot list its keys,
// and the stale clear must find save times whose file is gone.
constexpr const char* kIndexKey = "CachedRequestsIndex";

// Lives in the engine's registry rather than in a static, so a hook set under one engine is not
// seen under another.
struct Hooks {
    engine::File::BeforeReplace beforeReplace;
};

Hooks* FindHooks() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<Hooks>() : nullptr;
}

// Null without a current engine. Callers check this and fall back to a missing save time or to
// doing nothing.
engine::Prefs* FindPrefs() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetPrefs() : nullptr;
}

std::string PersistentPath() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->Paths().PersistentDataPath() : std::string();
}

// The prefix also tells the two kinds of entry apart: Stamp recognises an answer by
// "CachedRequests-", while an image key starts with "DownloadedTextures-".
std::string KeyPrefix(std::string_view root) {
    return std::string(root) + "-";
}

// Splits the comma-separated list and skips empty items, so "A,,B," gives A and B. A missing or
// empty index gives an empty list. Items are not checked to be digests here.
std::vector<std::string> ReadIndex(engine::Prefs& prefs) {
    std::vector<std::string> out;
    std::string text = prefs.GetString(kIndexKey);
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) out.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// An empty list removes the key instead of storing an empty text. No escaping is needed because
// the hashes are hex digits and cannot contain the comma.
void WriteIndex(engine::Prefs& prefs, const std::vector<std::string>& hashes) {
    if (hashes.empty()) {
        prefs.DeleteKey(kIndexKey);
        return;
    }
    std::string text;
    for (const auto& h : hashes) {
        if (!text.empty()) text += ',';
        text += h;
    }
    prefs.SetString(kIndexKey, text);
}

// Lower-case digits are refused: the digests used in file names and keys are upper case, and a key
// built from another spelling would not match.
bool IsHexDigest(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

// The entry hash a cache file name belongs to ("" when it is no entry's: a stray file).
std::string HashOfFileName(const std::string& fileName) {
    // substr clamps to the length, so a short name gives a short head that fails the digest test.
    // "H", "H.json" and a temporary name such as "H.~0a1b.tmp" all map to H, while "Hx" maps to
    // nothing because the 65th character must be a dot.
    std::string_view head = std::string_view(fileName).substr(0, 64);
    if (!IsHexDigest(head)) return {};
    if (fileName.size() > 64 && fileName[64] != '.') return {};
    return std::string(head);
}

// Reads up to maxDigits digits from pos and leaves pos after them; false means there was no digit.
// The limit keeps the value within an int (at most 9999 here) and makes longer numbers fail at the
// next separator: "123/" read with two digits gives 12, then '3' stands where '/' is expected.
bool ReadNumber(std::string_view text, size_t& pos, int maxDigits, int& out) {
    size_t start = pos;
    out = 0;
    while (pos < text.size() && pos - start < static_cast<size_t>(maxDigits) &&
           std::isdigit(static_cast<unsigned char>(text[pos])))
        out = out * 10 + (text[pos++] - '0');
    return pos > start;
}

// "M/d/yyyy h:mm:ss tt" (and its shorter forms), as an en-US date text.
bool TryParseEnUsDate(std::string_view text, DateTime& out) {
    size_t pos = 0;
    auto skipSpaces = [&] {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    };
    // Consumes the character only on a match, so a failed try can also serve as a test for an
    // optional part, as with the seconds below.
    auto expect = [&](char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    skipSpaces();
    if (!ReadNumber(text, pos, 2, month) || !expect('/') || !ReadNumber(text, pos, 2, day) || !expect('/') ||
        !ReadNumber(text, pos, 4, year))
        return false;
    skipSpaces();
    // The time is optional; a bare date means midnight. Within it the seconds and the AM/PM mark
    // are optional too, so "1/31/2024 15:04" is read as a 24-hour time.
    if (pos < text.size()) {
        if (!ReadNumber(text, pos, 2, hour) || !expect(':') || !ReadNumber(text, pos, 2, minute))
            return false;
        if (expect(':') && !ReadNumber(text, pos, 2, second)) return false;
        skipSpaces();
        if (pos < text.size()) {
            if (text.size() - pos < 2) return false;
            std::string tt(text.substr(pos, 2));
            for (char& c : tt) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (tt != "AM" && tt != "PM") return false;
            // With a mark the hour must be 1 to 12 before it is converted: 12:30 AM becomes 0:30,
            // 12:30 PM stays 12:30 and 3:04 PM becomes 15:04.
            if (hour < 1 || hour > 12) return false;
            if (tt == "AM" && hour == 12) hour = 0;
            if (tt == "PM" && hour != 12) hour += 12;
            pos += 2;
            skipSpaces();
        }
        if (pos != text.size()) return false;
    }
    // Month is tested before DaysInMonth is called with it, so that call gets a month from 1 to
    // 12. The day limit depends on the year: 2/29 passes in 2024 and fails in 2023.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return false;
    out = DateTime::FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
    return true;
}

// fsync of a written file, so the rename that follows publishes complete contents.
bool FlushToDisk(const std::string& path) {
    // A read-only descriptor is enough: fsync works on the file's pending data, whichever
    // descriptor wrote it.
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// The hash comes from hashText alone; the URL adds at most the file extension. Requests with equal
// hash texts therefore share a key and a save time. A rejected entry still gets a path and URL
// here, so users of the entry must check IsRejected first, as IsCached and WriteFile do.
CacheEntry ResponseCache::Entry(const std::string& url, const std::string& hashText, bool keepFileExtension) {
    CacheEntry entry;
    entry.sha256Hash = core::StringExtensionMethods::GetSHA256HashString(hashText);
    entry.preferencesKey = KeyPrefix(kCacheRoot) + entry.sha256Hash;
    engine::Prefs* prefs = FindPrefs();
    entry.refreshDate =
        prefs ? TimestampToDateTime(prefs->GetString(entry.preferencesKey)) : DateTime::MinValue();
    std::string fileName =
        entry.sha256Hash + (keepFileExtension ? CachePaths::UrlFileExtension(url) : std::string());
    entry.rejectReason = CachePaths::RejectReason(fileName);
    entry.localCachePath =
        engine::File::Combine(engine::File::Combine(PersistentPath(), kCacheRoot), fileName);
    entry.localCacheUrl = engine::File::ToFileUri(entry.localCachePath);
    return entry;
}

// The key follows hashText but the file follows the URL's path, so two hash texts for one URL have
// separate save times and share a file. The leading slash is dropped to make the path relative to
// the image folder before it is checked and joined.
CacheEntry ResponseCache::ImageEntry(const std::string& url, const std::string& hashText) {
    CacheEntry entry;
    entry.sha256Hash = core::StringExtensionMethods::GetSHA256HashString(hashText);
    entry.preferencesKey = KeyPrefix(kImageCacheRoot) + entry.sha256Hash;
    engine::Prefs* prefs = FindPrefs();
    entry.refreshDate =
        prefs ? TimestampToDateTime(prefs->GetString(entry.preferencesKey)) : DateTime::MinValue();
    std::string path = CachePaths::UrlPath(url);
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    entry.rejectReason = CachePaths::RejectReason(path);
    // A refused path never reaches the file system: the entry points at nothing usable.
    std::string root = engine::File::Combine(PersistentPath(), kImageCacheRoot);
    entry.localCachePath = entry.IsRejected() ? std::string() : engine::File::Combine(root, path);
    entry.localCacheUrl = entry.IsRejected() ? std::string() : engine::File::ToFileUri(entry.localCachePath);
    return entry;
}

// Converting to UTC first makes the text independent of the device's time zone and locale, which
// matters because it is compared with UtcNow after being read back.
std::string ResponseCache::DateTimeToTimestamp(const DateTime& instant) {
    return std::to_string(instant.ToUniversalTime().ticks);
}

// All-digit text is taken as ticks and is not tried as a date, so a number that overflows or
// exceeds MaxTicks ends as year 1. Empty text and a signed number such as "-5" are not all digits
// and fail as dates, with the same result.
DateTime ResponseCache::TimestampToDateTime(std::string_view text) {
    bool digits =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    int64_t ticks = 0;
    if (digits && engine::compat::TryParseLong(text, ticks) && ticks <= DateTime::MaxTicks)
        return DateTime{ticks, DateTimeKind::Utc};
    DateTime parsed;
    if (!digits && TryParseEnUsDate(text, parsed)) return parsed;
    return DateTime{0, DateTimeKind::Utc};
}

// Stamp, IsFresh and ClearCache share this clock, so save times are written and judged on the same
// time line. The system clock stands in when there is no engine.
DateTime ResponseCache::UtcNow() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    auto now = e ? engine::WallClockNow(*e) : std::chrono::system_clock::now();
    return engine::compat::FromSystemClock(now, DateTimeKind::Utc);
}

bool ResponseCache::IsCached(const CacheEntry& entry) {
    return !entry.IsRejected() && !entry.localCachePath.empty() && engine::File::Exists(entry.localCachePath);
}

// An entry saved at 12:00 with an age of 10 minutes is fresh at 12:09:59 and no longer at
// 12:10:00. A file without a save time counts from year 1, so an ordinary age leaves it long
// expired. The entry's own refreshDate is used; the preferences are not read again.
bool ResponseCache::IsFresh(const CacheEntry& entry, TimeSpan cacheFor) {
    if (!IsCached(entry)) return false;
    // Compared in ticks: a save time near year 9999 plus the age must not wrap.
    int64_t until = entry.refreshDate.ticks > DateTime::MaxTicks - cacheFor.ticks
                        ? DateTime::MaxTicks
                        : entry.refreshDate.ticks + cacheFor.ticks;
    return UtcNow().ticks < until;
}

// Updates the caller's entry as well, so IsFresh on the same object sees the new time. The hash
// goes into the index once, for answers only, because ClearCache does not handle images. One Save
// after both changes stores the key and the index together.
void ResponseCache::Stamp(CacheEntry& entry) {
    engine::Prefs* prefs = FindPrefs();
    if (!prefs || entry.IsRejected()) return;
    DateTime now = UtcNow();
    prefs->SetString(entry.preferencesKey, DateTimeToTimestamp(now));
    entry.refreshDate = now;
    if (entry.preferencesKey.rfind(KeyPrefix(kCacheRoot), 0) == 0) {
        std::vector<std::string> index = ReadIndex(*prefs);
        if (std::find(index.begin(), index.end(), entry.sha256Hash) == index.end()) {
            index.push_back(entry.sha256Hash);
            WriteIndex(*prefs, index);
        }
    }
    prefs->Save();
}

// Creates the file's parent folder first, which for images can be several levels deep. The save
// time stays as it was until Stamp is called.
bool ResponseCache::WriteFile(const CacheEntry& entry, std::span<const uint8_t> bytes) {
    if (entry.IsRejected() || entry.localCachePath.empty()) return false;
    std::string folder = fs::path(entry.localCachePath).parent_path().string();
    if (!engine::File::CreateDirectory(folder)) return false;
    Hooks* hooks = FindHooks();
    return engine::File::WriteAtomically(entry.localCachePath, bytes,
                                         hooks ? hooks->beforeReplace : engine::File::BeforeReplace());
}

// Six random bytes give 12 hex digits (0xAF becomes "af"), followed by a counter. The counter
// separates calls within this process, even on several threads; the random part separates runs,
// since the counter restarts at 0. Staying in the target's folder lets the later rename remain on
// one file system.
std::string ResponseCache::TemporaryPath(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    std::vector<uint8_t> random = engine::crypto::RandomBytes(6);
    static const char* kHex = "0123456789abcdef";
    std::string tag;
    for (uint8_t b : random) {
        tag += kHex[b >> 4];
        tag += kHex[b & 15];
    }
    return path + ".~" + tag + std::to_string(counter.fetch_add(1)) + ".tmp";
}

bool ResponseCache::CommitDownload(const std::string& temporaryPath, const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a missing file instead of throwing, so it is handled like an
    // empty one.
    auto size = fs::file_size(temporaryPath, ec);
    if (ec || size == 0) {
        fs::remove(temporaryPath, ec);
        return false;
    }
    // A failed flush is logged and the move still goes ahead.
    if (!FlushToDisk(temporaryPath))
        engine::Debug::LogWarning("Could not flush the downloaded file: " + temporaryPath);
    if (!engine::File::Move(temporaryPath, path, true)) {
        fs::remove(temporaryPath, ec);
        return false;
    }
    return true;
}

// Without alsoClearKey the save time stays in the preferences. When there is no key to clear, the
// index is left alone and nothing is saved.
void ResponseCache::RemoveEntry(const CacheEntry& entry, bool alsoClearKey) {
    if (IsCached(entry)) engine::File::Delete(entry.localCachePath);
    engine::Prefs* prefs = FindPrefs();
    if (!alsoClearKey || !prefs || !prefs->HasKey(entry.preferencesKey)) return;
    prefs->DeleteKey(entry.preferencesKey);
    std::vector<std::string> index = ReadIndex(*prefs);
    index.erase(std::remove(index.begin(), index.end(), entry.sha256Hash), index.end());
    WriteIndex(*prefs, index);
    prefs->Save();
}

// Works from two sources: the file names in the folder and the index. The files reveal entries
// whose hash is not indexed, the index reveals save times whose file is gone.
void ResponseCache::ClearCache(bool onlyStale) {
    engine::Prefs* prefs = FindPrefs();
    if (!prefs) return;
    std::string folder = engine::File::Combine(PersistentPath(), kCacheRoot);
    std::string prefix = KeyPrefix(kCacheRoot);
    bool hasFolder = engine::File::DirectoryExists(folder);
    std::vector<std::string> files =
        hasFolder ? engine::File::EnumerateFiles(folder) : std::vector<std::string>();
    std::vector<std::string> index = ReadIndex(*prefs);

    if (!onlyStale) {
        if (!hasFolder && index.empty()) {
            engine::Debug::Log("Cache is already empty.");
            return;
        }
        // Save times go, and are saved, before the folder is deleted. If the deletion fails, the
        // files left behind have no save time, so they do not pass as fresh and a later stale
        // clear removes them.
        for (const auto& file : files) {
            std::string hash = HashOfFileName(fs::path(file).filename().string());
            if (!hash.empty()) prefs->DeleteKey(prefix + hash);
        }
        for (const auto& hash : index) prefs->DeleteKey(prefix + hash);
        WriteIndex(*prefs, {});
        prefs->Save();
        if (hasFolder && !engine::File::DeleteDirectory(folder, true)) {
            engine::Debug::LogError("Clearing the cache failed: could not delete " + folder);
            return;
        }
        engine::Debug::Log("Cache cleared: " + folder);
        return;
    }

    DateTime now = UtcNow();
    TimeSpan maxAge = TimeSpan::FromDays(kStaleAfterDays);
    // Strictly older than the limit: an entry of exactly 356 days is kept. A save time that cannot
    // be read counts as year 1 and so is stale.
    auto isStale = [&](const std::string& key) {
        DateTime saved = TimestampToDateTime(prefs->GetString(key));
        return saved.ticks < now.ticks - maxAge.ticks;
    };
    int removed = 0;
    std::set<std::string> kept;
    for (const auto& file : files) {
        std::string hash = HashOfFileName(fs::path(file).filename().string());
        std::string key = prefix + hash;
        // The empty hash is tested first, so a stray file is deleted without looking up the bare
        // prefix as a key.
        if (hash.empty() || !prefs->HasKey(key) || isStale(key)) {
            engine::File::Delete(file);
            if (!hash.empty()) prefs->DeleteKey(key);
            ++removed;
        } else {
            kept.insert(hash);
        }
    }
    std::vector<std::string> keptIndex;
    // Runs after the file pass, which already deleted the keys of stale files; those fail HasKey
    // and leave the index uncounted. With A fresh, B stale and C without a file, the file pass
    // counts B, this loop counts C, and only A stays indexed.
    for (const auto& hash : index) {
        std::string key = prefix + hash;
        if (!prefs->HasKey(key)) continue;
        if (!kept.count(hash)) {
            prefs->DeleteKey(key);  // a save time whose file is gone
            ++removed;
            continue;
        }
        keptIndex.push_back(hash);
    }
    WriteIndex(*prefs, keptIndex);
    prefs->Save();
    engine::Debug::Log("Stale cache entries cleared: " + std::to_string(removed) + " in " + folder);
}

// Takes effect from the next WriteFile; CommitDownload does not run the hook. Without a current
// engine the hook is dropped.
void ResponseCache::SetBeforeReplaceHook(engine::File::BeforeReplace hook) {
    if (Hooks* hooks = FindHooks()) hooks->beforeReplace = std::move(hook);
}

}  // namespace backend
