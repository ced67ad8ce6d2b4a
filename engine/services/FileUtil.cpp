/*
 * Wraps file operations so that failed reads, plain writes, moves, copies and deletions return
 * false or an empty optional and log the reason. Text functions are thin layers over the byte
 * functions. Atomic writes go through a temporary file beside the target, an optional callback and
 * a rename, so readers see the old or the new content. The cleanup of stale temporaries parses the
 * names that UniqueTemporaryPath builds, so the two must change together.
 */
#include "engine/services/FileUtil.h"

#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine::File {

namespace fs = std::filesystem;

namespace {

void LogFailure(std::string_view what, const fs::path& path, std::string_view why) {
    Debug::LogError(std::string(what) + " '" + path.generic_string() + "': " + std::string(why));
}

// Does not fail on malformed input: half of a surrogate pair, or an odd last byte, becomes U+FFFD.
// The caller must already have removed the byte order mark.
std::string Utf16ToUtf8(std::span<const uint8_t> bytes, bool bigEndian) {
    constexpr uint32_t kReplacement = 0xFFFD;
    std::string out;
    out.reserve(bytes.size());
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t i) -> uint32_t {
        uint8_t a = bytes[2 * i], b = bytes[2 * i + 1];
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (size_t i = 0; i < units; ++i) {
        uint32_t u = unit(i);
        // The test i + 1 < units comes first, so a high surrogate at the very end does not read
        // past the data.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            detail::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Only this unit is used up; the next one is decoded on its own.
            detail::AppendUtf8(out, kReplacement);
        } else {
            detail::AppendUtf8(out, u);
        }
    }
    if (bytes.size() % 2) detail::AppendUtf8(out, kReplacement);
    return out;
}

// write() until done, through interruptions.
bool WriteFd(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // Interrupted before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may accept fewer bytes than asked; the loop goes on with the rest.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteFile(const fs::path& path, std::span<const uint8_t> bytes, bool sync, std::string& why) {
    // An existing file is emptied at once. O_CLOEXEC keeps the descriptor from programs this
    // process starts.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = WriteFd(fd, bytes.data(), bytes.size()) && (!sync || ::fsync(fd) == 0);
    // errno must be read before close, which could overwrite it.
    if (!ok) why = std::strerror(errno);
    // close can report a delayed write error, so its result counts too, but it does not replace an
    // earlier reason.
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// Makes a rename inside the folder durable. Some file systems refuse fsync on folders; the
// rename itself has happened by then, so that is not treated as a failure.
void SyncFolder(const fs::path& folder) {
    // A path without a folder part has an empty parent, which means the current directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path UniqueTemporaryPath(const fs::path& path) {
    static std::atomic<uint64_t> counter{0};
    fs::path temp = path;
    // For "save.json" this gives a name like "save.json.tmp1234-0". The process id separates
    // processes and the atomic counter separates calls and threads within one. Staying in the
    // target's folder keeps the later rename within that folder.
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return temp;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadAllBytes(const fs::path& path) {
    std::error_code ec;
    // Checked first because some platforms let a stream open a folder and fail only on reading.
    if (fs::is_directory(path, ec)) {
        LogFailure("Could not read file", path, "it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogFailure("Could not read file", path, std::strerror(errno));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        LogFailure("Could not read file", path, "read error");
        return std::nullopt;
    }
    return bytes;
}

// Returns UTF-8 whatever byte order mark the file has: a UTF-8 mark is cut off and UTF-16 is
// converted, so FF FE 41 00 becomes "A". Without a mark the bytes are returned unchanged and
// unchecked.
std::optional<std::string> ReadAllText(const fs::path& path) {
    auto bytes = ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    std::span<const uint8_t> b(*bytes);
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        b = b.subspan(3);
    else if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return Utf16ToUtf8(b.subspan(2), false);
    else if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return Utf16ToUtf8(b.subspan(2), true);
    return std::string(b.begin(), b.end());
}

// Writes into the target itself, so a failure midway leaves it truncated or partly written. Use
// WriteAtomically where the old content must survive that.
bool WriteAllBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    std::string why;
    if (WriteFile(path, bytes, false, why)) return true;
    LogFailure("Could not write file", path, why);
    return false;
}

bool WriteAllText(const fs::path& path, std::string_view text) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

namespace {

// The target keeps its old content until the rename, which swaps in the finished file in one step.
bool Replace(const fs::path& path, std::span<const uint8_t> bytes, const BeforeReplace& beforeReplace, bool sync) {
    const fs::path temp = UniqueTemporaryPath(path);
    std::string why;
    // With sync set, the content reaches the disk before the rename. Otherwise a crash could leave
    // the target's name on data that was never stored.
    if (!WriteFile(temp, bytes, sync, why)) {
        LogFailure("Could not write file", temp, why);
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    // The callback sees the complete temporary file; returning false cancels the replacement,
    // leaves the target untouched and logs nothing here.
    if (beforeReplace && !beforeReplace(temp)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        LogFailure("Could not replace file", path, std::strerror(errno));
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    // Only now is there a new folder entry to make durable.
    if (sync) SyncFolder(path.parent_path());
    return true;
}

}  // namespace

bool WriteAtomically(const fs::path& path, std::span<const uint8_t> bytes,
                     const BeforeReplace& beforeReplace) {
    return Replace(path, bytes, beforeReplace, true);
}

// Running readers still get the old or the new content, but nothing is forced to disk, so a power
// failure may lose the write. In return it avoids the wait for fsync.
bool WriteAtomicallyUnsynced(const fs::path& path, std::span<const uint8_t> bytes) {
    return Replace(path, bytes, {}, false);
}

bool WriteAtomicallyUnsynced(const fs::path& path, std::string_view text) {
    return WriteAtomicallyUnsynced(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Removes temporaries left by writers of this path that ended before their rename, and returns how
// many went. A folder that cannot be listed ends the scan without a log entry.
int RemoveStaleTemporaries(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".tmp";
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // "<name>.tmp<pid>-<n>": anything else is not ours to remove.
        const std::string rest = name.substr(prefix.size());
        // For "save.json.tmp1234-0" the rest is "1234-0" and dash is 4. Both sides must be
        // non-empty, so "-0", "1234" and "1234-" are skipped.
        size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) continue;
        auto digits = [](const std::string& s) {
            return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        // At most nine digits are accepted for the process id, so stol cannot overflow and the
        // value fits a 32-bit pid_t. The counter is never converted and may be longer.
        if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) continue;
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone means it is
        // gone; a refusal for lack of permission means it exists, so its file stays.
        const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
        // A writer that still runs may be between its write and its rename.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool WriteAtomically(const fs::path& path, std::string_view text, const BeforeReplace& beforeReplace) {
    return WriteAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                           beforeReplace);
}

// False for folders. Links are followed, so a link whose target is gone does not exist here.
bool Exists(const fs::path& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool DirectoryExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// A missing file counts as deleted. The status is that of a link itself, not its target, so
// dangling links and links to folders are removed as files.
bool Delete(const fs::path& path) {
    std::error_code ec;
    auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) {
        LogFailure("Could not delete file", path, "it is a folder");
        return false;
    }
    // remove returns false without an error if the file vanished in the meantime, which is success
    // too.
    if (!fs::remove(path, ec) && ec) {
        LogFailure("Could not delete file", path, ec.message());
        return false;
    }
    return true;
}

// Unlike Delete, this treats a missing folder as a failure. Without recursive, a folder that still
// has entries is refused.
bool DeleteDirectory(const fs::path& path, bool recursive) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        LogFailure("Could not delete folder", path, "no such folder");
        return false;
    }
    if (recursive)
        fs::remove_all(path, ec);
    else
        fs::remove(path, ec);
    if (ec) {
        LogFailure("Could not delete folder", path, ec.message());
        return false;
    }
    return true;
}

// Creates missing parents as well, and succeeds if the folder is already there.
bool CreateDirectory(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path)) {
        LogFailure("Could not create folder", path, ec ? ec.message() : "a file is in the way");
        return false;
    }
    return true;
}

// The pattern must cover the whole name, case included: '?' takes exactly one character and '*'
// any number, even none.
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // Greedy scan that backtracks to the last '*' on a mismatch.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Lets the last '*' take one more character and retries what follows it. With "aab"
            // and "*ab", the first try fails at the second 'a'; the star then takes the first 'a'
            // and "ab" matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Left-over stars match nothing, but anything else needs a character: "a" fails against "a*?".
    return p == pattern.size();
}

// The pattern is tested against the file name only, not its folders. If the listing breaks off,
// the error is logged and the files found so far are returned.
std::vector<std::string> EnumerateFiles(const fs::path& dir, std::string_view pattern, bool recursive) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        LogFailure("Could not find a part of the path", dir, "no such folder");
        return files;
    }
    auto consider = [&](const fs::directory_entry& entry) {
        // A separate error code, so an entry that cannot be examined is skipped without ending the
        // walk.
        std::error_code e;
        if (entry.is_regular_file(e) && MatchesWildcard(entry.path().filename().string(), pattern))
            files.push_back(entry.path().generic_string());
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            consider(*it);
    } else {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    }
    if (ec) LogFailure("Could not list folder", dir, ec.message());
    // Directory order is unspecified; sorting gives callers a repeatable result.
    std::sort(files.begin(), files.end());
    return files;
}

bool Move(const fs::path& from, const fs::path& to, bool overwrite) {
    std::error_code ec;
    auto fromStatus = fs::status(from, ec);
    if (!fs::exists(fromStatus)) {
        LogFailure("Could not find file", from, "no such file");
        return false;
    }
    auto toStatus = fs::status(to, ec);
    if (fs::exists(toStatus)) {
        // Overwriting is only for a file onto a file; a folder on either side is refused.
        if (!overwrite || fs::is_directory(toStatus) || fs::is_directory(fromStatus)) {
            LogFailure("Could not move to", to, "the target already exists");
            return false;
        }
    }
    fs::rename(from, to, ec);
    // rename cannot cross file systems. A file is then copied, and the source is removed only once
    // the copy succeeded; a folder reports the error instead.
    if (ec == std::errc::cross_device_link && !fs::is_directory(fromStatus)) {
        ec.clear();
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::remove(from, ec);
    }
    if (ec) {
        LogFailure("Could not move file", from, ec.message());
        return false;
    }
    return true;
}

bool Copy(const fs::path& from, const fs::path& to, bool overwrite) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
        LogFailure("Could not find file", from, "no such file");
        return false;
    }
    if (fs::exists(to, ec) && (!overwrite || fs::is_directory(to, ec))) {
        LogFailure("Could not copy to", to, "the target already exists");
        return false;
    }
    // With none, copy_file itself fails if the target appeared after the check above.
    fs::copy_file(from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, ec);
    if (ec) {
        LogFailure("Could not copy file", from, ec.message());
        return false;
    }
    return true;
}

// A rooted second part replaces the first: "data" and "/x" give "/x", while "data" and "x" give
// "data/x". Only one separator is added, and only if missing.
std::string Combine(std::string_view a, std::string_view b) {
    if (b.empty()) return std::string(a);
    if (a.empty() || b.front() == '/' || b.front() == '\\') return std::string(b);
    std::string out(a);
    if (out.back() != '/' && out.back() != '\\') out += '/';
    out += b;
    return out;
}

std::string ToFileUri(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    // A relative path is resolved against the current directory; if that fails it is used as it
    // is.
    if (!p.empty() && p.front() != '/') {
        std::error_code ec;
        fs::path abs = fs::absolute(fs::path(p), ec);
        if (!ec) p = abs.generic_string();
    }
    static constexpr std::string_view kKept = "/-._~!$&'()*+,;=:@";
    static constexpr char kHex[] = "0123456789ABCDEF";
    // A path with a leading '/' supplies the third slash itself; the others, and an empty path,
    // need it added.
    std::string out = p.empty() || p.front() != '/' ? "file:///" : "file://";
    // Unsigned, because a negative char would give a negative index into kHex. Each byte is
    // escaped on its own: a space, 0x20, becomes "%20", and '%' becomes "%25".
    for (unsigned char c : p) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     kKept.find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace engine::File
