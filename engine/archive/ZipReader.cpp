/*
 * Gives read access to a zip archive opened from a file or from bytes the reader keeps. Reading by
 * name and extracting both end in one routine that reads an entry by index, limits its claimed
 * size and checks that it is whole. Extraction goes over the names twice: first to check them all,
 * then to write. A reader holds either an open libzip handle or null, and the methods test for
 * null before using it.
 */
#include "engine/archive/ZipReader.h"

#include <filesystem>
#include <zip.h>

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/FileUtil.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// An entry claiming more than this is refused instead of allocated (a zip bomb claims gigabytes).
constexpr zip_uint64_t kMaxEntryBytes = zip_uint64_t{1} << 30;

// The text belongs to the error object, so it is copied before that object is released.
std::string ErrorText(int code) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    std::string text = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return text;
}

}  // namespace

ZipReader::~ZipReader() {
    // Discarding fits a read-only archive, as there are no changes to write. It runs before the
    // members are destroyed, so the borrowed bytes outlive the handle.
    if (_zip) zip_discard(_zip);
}

// Moving the pointer leaves the byte vector where it is in memory, so the address libzip holds
// stays valid. The other reader ends up closed.
ZipReader::ZipReader(ZipReader&& other) noexcept
    : _zip(std::exchange(other._zip, nullptr)), _bytes(std::move(other._bytes)) {}

ZipReader& ZipReader::operator=(ZipReader&& other) noexcept {
    if (this != &other) {
        // The old archive goes first, because it may still read from the bytes replaced two lines
        // below.
        if (_zip) zip_discard(_zip);
        _zip = std::exchange(other._zip, nullptr);
        _bytes = std::move(other._bytes);
    }
    return *this;
}

ZipReader ZipReader::Open(const fs::path& path) {
    ZipReader reader;
    int error = 0;
    // The consistency check makes libzip compare the archive's headers with each other and refuse
    // a mismatch here, at the open.
    reader._zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!reader._zip)
        Debug::LogError("ZipReader: cannot open " + path.generic_string() + ": " + ErrorText(error));
    return reader;
}

ZipReader ZipReader::FromBytes(std::vector<uint8_t> bytes) {
    ZipReader reader;
    // The bytes live on the heap so that their address survives the reader being returned or
    // moved.
    reader._bytes = std::make_unique<std::vector<uint8_t>>(std::move(bytes));
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 tells libzip not to free the bytes; the reader owns them.
    zip_source_t* src = zip_source_buffer_create(reader._bytes->data(), reader._bytes->size(), 0, &ze);
    if (src) {
        reader._zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
        if (!reader._zip) zip_source_free(src);
    }
    if (!reader._zip) {
        Debug::LogError(std::string("ZipReader: not a readable zip archive: ") + zip_error_strerror(&ze));
        reader._bytes.reset();
    }
    zip_error_fini(&ze);
    return reader;
}

std::vector<std::string> ZipReader::EntryNames() const {
    std::vector<std::string> names;
    if (!_zip) return names;
    const zip_int64_t n = zip_get_num_entries(_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        if (const char* name = zip_get_name(_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS))
            names.emplace_back(name);
    }
    return names;
}

bool ZipReader::Has(const std::string& name) const {
    // The whole entry path must match, including case: "a.png" does not find "sub/a.png".
    return _zip && zip_name_locate(_zip, name.c_str(), ZIP_FL_ENC_GUESS) >= 0;
}

std::optional<std::vector<uint8_t>> ZipReader::Read(const std::string& name) const {
    if (!_zip) {
        Debug::LogError("ZipReader: no archive is open (reading " + name + ").");
        return std::nullopt;
    }
    const zip_int64_t index = zip_name_locate(_zip, name.c_str(), ZIP_FL_ENC_GUESS);
    if (index < 0) {
        Debug::LogError("ZipReader: no entry " + name + " in the archive.");
        return std::nullopt;
    }
    return ReadIndex(index, name);
}

std::optional<std::vector<uint8_t>> ZipReader::ReadIndex(int64_t index, const std::string& name) const {
    zip_stat_t st;
    zip_stat_init(&st);
    // The size must be marked as valid, because the limit and the allocation below depend on it.
    if (zip_stat_index(_zip, static_cast<zip_uint64_t>(index), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE)) {
        Debug::LogError("ZipReader: cannot read " + name + ": " + zip_strerror(_zip));
        return std::nullopt;
    }
    // Checked before allocating; an entry of exactly 1 GiB still passes.
    if (st.size > kMaxEntryBytes) {
        Debug::LogError("ZipReader: entry " + name + " is too large (" + std::to_string(st.size) +
                        " bytes).");
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(_zip, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        Debug::LogError("ZipReader: cannot read " + name + ": " + zip_strerror(_zip));
        return std::nullopt;
    }
    std::vector<uint8_t> out(static_cast<size_t>(st.size));
    zip_uint64_t done = 0;
    // One call may return less than asked for, so reading goes on until the claimed size is
    // reached. An error or an early end leaves the count short, which fails the check below.
    while (done < st.size) {
        const zip_int64_t got = zip_fread(f, out.data() + done, st.size - done);
        if (got <= 0) break;
        done += static_cast<zip_uint64_t>(got);
    }
    // The checksum is verified when the entry has been read to its end.
    uint8_t extra = 0;
    // This extra read has to return 0: it takes the stream to its end and also catches an entry
    // that holds more than it claims. An empty entry skips the loop and is checked by this read
    // alone.
    const bool ok = done == st.size && zip_fread(f, &extra, 1) == 0;
    // The message is copied now because closing the entry frees it.
    std::string error = ok ? std::string() : zip_file_strerror(f);
    zip_fclose(f);
    if (!ok) {
        Debug::LogError("ZipReader: damaged entry " + name + ": " + error);
        return std::nullopt;
    }
    return out;
}

// Splits the name at both kinds of slash and refuses a part that is exactly "..". So
// "a/b..c/..d.txt" passes, while "a\..\b" does not, even where a backslash is an ordinary
// character.
bool ZipReader::IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool ZipReader::ExtractAll(const fs::path& folder) const {
    if (!_zip) {
        Debug::LogError("ZipReader: no archive is open to extract.");
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(_zip, 0);
    // The count can be negative on error, which must not become a huge vector size.
    std::vector<std::string> names(static_cast<size_t>(n > 0 ? n : 0));
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* raw = zip_get_name(_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        std::string& name = names[static_cast<size_t>(i)];
        // A name libzip cannot give stays empty, and an empty name is refused below.
        if (raw) name = raw;
        if (!IsSafeEntryName(name)) {
            Debug::LogError("ZipReader: refusing the archive: entry \"" + name + "\" would land outside " +
                            folder.generic_string());
            return false;
        }
    }
    if (!File::CreateDirectory(folder)) return false;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const fs::path target = folder / fs::path(name);
        // Taking the last character needs a name that is not empty, which the first pass has
        // ensured.
        if (name.back() == '/') {
            if (!File::CreateDirectory(target)) return false;
            continue;
        }
        // An archive need not list its folders, so the parents of each file are created here.
        if (!File::CreateDirectory(target.parent_path())) return false;
        // Reading by index gives each entry its own data even when two share a name. A failure
        // here stops the extraction but leaves the files already written.
        auto bytes = ReadIndex(static_cast<int64_t>(i), name);
        if (!bytes || !File::WriteAllBytes(target, *bytes)) return false;
    }
    return true;
}

}  // namespace engine
