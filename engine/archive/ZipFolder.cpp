/*
 * Packs a folder into a zip archive, either on disk or in memory. Both ways first list the folder
 * into sorted entries, then share one routine that adds those entries to an open libzip archive.
 * Adding only registers the sources; the file data is read and compressed when the archive is
 * closed, so the folder must stay in place until then. An empty folder takes its own path, because
 * libzip produces nothing for an archive without entries.
 */
#include "engine/archive/ZipFolder.h"

#include <filesystem>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct FolderEntry {
    std::string name;  // bare, '/'-separated; folders end with '/'
    fs::path path;
    bool folder = false;
};

// The folder's files (and empty sub-folders) with their bare names, in ordinal name order.
std::optional<std::vector<FolderEntry>> ListFolder(const fs::path& folder, const fs::path& exclude) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Debug::LogError("ZipFolder: no such folder: " + folder.generic_string());
        return std::nullopt;
    }
    // The zip being written may not exist yet, which weakly_canonical accepts. Comparing canonical
    // paths matches the same file however it is spelled. The separate error code keeps a failure
    // here from ending the listing; it just leaves nothing excluded.
    std::error_code excludeEc;
    const fs::path excluded = exclude.empty() ? fs::path() : fs::weakly_canonical(exclude, excludeEc);
    std::vector<FolderEntry> entries;
    // One error code runs through the whole walk: the first failure ends the loop, and the check
    // after it turns a partial listing into none.
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        std::string name = fs::relative(e.path(), folder, ec).generic_string();
        if (ec) break;
        if (e.is_directory(ec)) {
            // A folder with content needs no entry, since the names of its files imply it.
            if (fs::is_empty(e.path(), ec)) entries.push_back({name + "/", e.path(), true});
        } else if (e.is_regular_file(ec)) {
            std::error_code same;
            if (!excluded.empty() && fs::weakly_canonical(e.path(), same) == excluded) continue;
            entries.push_back({std::move(name), e.path(), false});
        }
    }
    if (ec) {
        Debug::LogError("ZipFolder: cannot list " + folder.generic_string() + ": " + ec.message());
        return std::nullopt;
    }
    // Directory iteration has no defined order, so sorting makes the archive repeatable. The
    // comparison is by byte, which puts "TrayIcon.png" before "empty/".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

// Stops at the first entry that fails, with the error logged; the caller must then discard the
// archive, which is left half filled.
bool AddEntries(zip_t* za, const std::vector<FolderEntry>& entries) {
    for (const FolderEntry& e : entries) {
        if (e.folder) {
            if (zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
                Debug::LogError("ZipFolder: cannot add " + e.name + ": " + zip_strerror(za));
                return false;
            }
            continue;
        }
        // Start 0 and length -1 mean the whole file.
        zip_source_t* src = zip_source_file(za, e.path.c_str(), 0, -1);
        if (!src) {
            Debug::LogError("ZipFolder: cannot read " + e.path.generic_string() + ": " + zip_strerror(za));
            return false;
        }
        const zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the source only once the add has succeeded; after a failure it is
            // still ours to free.
            zip_source_free(src);
            Debug::LogError("ZipFolder: cannot add " + e.name + ": " + zip_strerror(za));
            return false;
        }
        // Level 0 asks for the default Deflate level, not for no compression.
        if (zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) < 0) {
            Debug::LogError("ZipFolder: cannot compress " + e.name + ": " + zip_strerror(za));
            return false;
        }
    }
    return true;
}

}  // namespace

bool ZipFolder(const fs::path& folder, const fs::path& zipPath) {
    // Listing comes before the open, so a folder that cannot be listed leaves an existing zip at
    // the target untouched.
    auto entries = ListFolder(folder, zipPath);
    if (!entries) return false;
    int error = 0;
    zip_t* za = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za) {
        // A failed open gives no archive to ask for a message, only a code, so the text is made
        // through a temporary error object.
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        Debug::LogError("ZipFolder: cannot create " + zipPath.generic_string() + ": " +
                        zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    if (!AddEntries(za, *entries)) {
        zip_discard(za);
        return false;
    }
    // The data is read and written here; libzip writes a temporary file and renames it.
    if (zip_close(za) < 0) {
        Debug::LogError("ZipFolder: cannot write " + zipPath.generic_string() + ": " + zip_strerror(za));
        // A failed close leaves the archive open, so it still has to be discarded.
        zip_discard(za);
        return false;
    }
    // An empty archive is not written by libzip at all; a caller expects the file.
    std::error_code ec;
    if (entries->empty() && !fs::exists(zipPath, ec)) {
        // A zip without entries is only its end record: the four signature bytes followed by
        // zeros, 22 bytes in all.
        static const uint8_t kEmpty[22] = {'P', 'K', 5, 6};
        std::FILE* f = std::fopen(zipPath.c_str(), "wb");
        const bool ok = f && std::fwrite(kEmpty, 1, sizeof kEmpty, f) == sizeof kEmpty;
        if (f) std::fclose(f);
        if (!ok) {
            Debug::LogError("ZipFolder: cannot write " + zipPath.generic_string());
            return false;
        }
    }
    return true;
}

std::optional<std::vector<uint8_t>> ZipFolderToBytes(const fs::path& folder) {
    auto entries = ListFolder(folder, {});
    if (!entries) return std::nullopt;
    zip_error_t ze;
    zip_error_init(&ze);
    // With no data and no size, this is an empty memory buffer that libzip fills when the archive
    // is closed.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!buffer) {
        Debug::LogError(std::string("ZipFolder: ") + zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return std::nullopt;
    }
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    if (!za) {
        Debug::LogError(std::string("ZipFolder: ") + zip_error_strerror(&ze));
        zip_error_fini(&ze);
        // A failed open does not take over the source, so it is released here.
        zip_source_free(buffer);
        return std::nullopt;
    }
    zip_error_fini(&ze);
    // Closing or discarding the archive drops its own reference to the buffer. This second one is
    // ours, and each path below must free it once.
    zip_source_keep(buffer);  // the archive's bytes are read back after the close
    if (!AddEntries(za, *entries)) {
        zip_discard(za);
        zip_source_free(buffer);
        return std::nullopt;
    }
    if (zip_close(za) < 0) {
        Debug::LogError(std::string("ZipFolder: cannot write the archive: ") + zip_strerror(za));
        zip_discard(za);
        zip_source_free(buffer);
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    if (entries->empty()) {
        out.assign(22, 0);
        out[0] = 'P', out[1] = 'K', out[2] = 5, out[3] = 6;
        zip_source_free(buffer);
        return out;
    }
    bool ok = zip_source_open(buffer) == 0;
    if (ok) {
        // The size is found by seeking to the end and asking for the position; a read that returns
        // fewer bytes than that counts as a failure.
        ok = zip_source_seek(buffer, 0, SEEK_END) == 0;
        const zip_int64_t size = ok ? zip_source_tell(buffer) : -1;
        ok = size >= 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0;
        if (ok) {
            out.resize(static_cast<size_t>(size));
            ok = zip_source_read(buffer, out.data(), out.size()) == size;
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    if (!ok) {
        Debug::LogError("ZipFolder: cannot read the archive back from memory.");
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
