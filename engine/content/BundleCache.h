#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentCatalog.h"

namespace engine::content {

// The device's cache of downloaded bundles: one folder per bundle with its files, and beside it a
// stamp (written atomically, last) that says which version of the bundle the folder holds. A
// bundle without a stamp, or with the stamp of another hash, is not cached. Storing is safe on a
// worker thread; two stores of one bundle must not overlap (the content system runs one at a time).
class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path BundleFolder(const std::string& bundle) const;

    bool IsCached(const BundleInfo& bundle) const;
    // Replaces the cached bundle with these files (path inside the bundle -> bytes), or with the
    // entries of a zip archive. False, with the reason, when it could not be written; the old copy
    // is then gone too.
    bool StoreFiles(const BundleInfo& bundle, const std::map<std::string, std::vector<uint8_t>>& files,
                    std::string& error) const;
    bool StoreZip(const BundleInfo& bundle, std::vector<uint8_t> zipBytes, std::string& error) const;

    // A file of a cached bundle.
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& bundle, const std::string& file) const;

    // Removes one bundle, or every bundle; true when nothing of it is left.
    bool Clear(const std::string& bundle) const;
    bool ClearAll() const;

private:
    std::filesystem::path StampPath(const std::string& bundle) const;
    bool Commit(const BundleInfo& bundle, const std::filesystem::path& staging, uint64_t bytes,
                std::string& error) const;
    std::filesystem::path NewStaging(const std::string& bundle) const;

    std::filesystem::path _folder;
};

}  // namespace engine::content
