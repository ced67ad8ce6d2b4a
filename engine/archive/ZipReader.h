#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct zip;

namespace engine {

// Reads a zip archive from a file or from bytes in memory. Every failure is logged and gives the
// stated default; a reader that failed to open answers as an empty archive.
class ZipReader {
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(ZipReader&& other) noexcept;
    ZipReader& operator=(ZipReader&& other) noexcept;
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    static ZipReader Open(const std::filesystem::path& path);
    static ZipReader FromBytes(std::vector<uint8_t> bytes);

    bool IsOpen() const { return _zip != nullptr; }
    // Entry names in archive order; folder entries end with '/'.
    std::vector<std::string> EntryNames() const;
    bool Has(const std::string& name) const;
    // The entry's uncompressed bytes; none for a missing or damaged entry.
    std::optional<std::vector<uint8_t>> Read(const std::string& name) const;

    // Writes every entry below `folder` (created when missing). An entry whose name is absolute
    // or climbs out with ".." would land outside the folder: such an archive is refused whole,
    // before anything is written, and false is returned.
    bool ExtractAll(const std::filesystem::path& folder) const;

    // True when the entry name stays inside the folder it is extracted to.
    static bool IsSafeEntryName(const std::string& name);

private:
    std::optional<std::vector<uint8_t>> ReadIndex(int64_t index, const std::string& name) const;

    zip* _zip = nullptr;
    // The bytes a memory archive reads from; libzip borrows them.
    std::unique_ptr<std::vector<uint8_t>> _bytes;
};

}  // namespace engine
