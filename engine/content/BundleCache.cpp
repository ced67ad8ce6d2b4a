/*
 * Keeps downloaded bundles on disk and tells whether the wanted version of one is there.
 * StoreFiles and StoreZip build the new copy in a staging folder and hand it to Commit, which
 * swaps it in and writes the stamp. IsCached goes by stamp and folder together, while ReadFile
 * looks only at the folder, so a caller asks IsCached or finishes a store first. The object holds
 * nothing but the folder path, so its copies work on the same cache.
 */
#include "engine/content/BundleCache.h"

#include <filesystem>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/archive/ZipReader.h"
#include "engine/services/FileUtil.h"

namespace engine::content {

namespace fs = std::filesystem;

BundleCache::BundleCache(fs::path folder) : _folder(std::move(folder)) {}

fs::path BundleCache::BundleFolder(const std::string& bundle) const {
    return _folder / bundle;
}

fs::path BundleCache::StampPath(const std::string& bundle) const {
    return _folder / (bundle + ".stamp");
}

// The process id and a counter keep stagings apart: in process 4711 the first one for texts is
// texts.partial-4711-1. It lies beside the target so that Commit can rename it into place.
fs::path BundleCache::NewStaging(const std::string& bundle) const {
    static std::atomic<uint64_t> counter{0};
    return _folder / (bundle + ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

bool BundleCache::IsCached(const BundleInfo& bundle) const {
    const fs::path stamp = StampPath(bundle.name);
    if (!File::Exists(stamp) || !File::DirectoryExists(BundleFolder(bundle.name))) return false;
    std::ifstream in(stamp, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Parsed without exceptions: a torn stamp gives a discarded value, which is no object and so
    // reads as uncached.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) return false;
    const auto hash = j.find("hash");
    // Without a hash in the catalog a readable stamp is enough. With hash 3f2a, a stamp that says
    // 3f2b or has no hash string makes the bundle uncached.
    if (bundle.hash.empty()) return true;
    return hash != j.end() && hash->is_string() && hash->get<std::string>() == bundle.hash;
}

bool BundleCache::Commit(const BundleInfo& bundle, const fs::path& staging, uint64_t bytes,
                         std::string& error) const {
    std::error_code ec;
    const fs::path target = BundleFolder(bundle.name);
    // The stamp goes first and comes back last: a crash in between leaves the bundle uncached.
    bool ok = File::Delete(StampPath(bundle.name));
    if (ok) {
        // A rename cannot replace a folder that still has files in it. For a bundle that was not
        // stored before, this removes nothing and gives no error.
        fs::remove_all(target, ec);
        if (!ec) fs::rename(staging, target, ec);
        ok = !ec;
        if (!ok) error = "cannot move the bundle into the cache: " + ec.message();
    } else {
        error = "cannot replace the cached bundle's stamp";
    }
    if (ok) {
        nlohmann::json stamp = {
            {"name", bundle.name}, {"hash", bundle.hash}, {"path", bundle.path}, {"bytes", bytes}};
        // Not synced: the bundle's files are not either, and a stamp lost or torn by a power cut
        // reads as uncached (it is checked when read). Waiting for a busy disk here would only
        // hold up the download's completion.
        ok = File::WriteAtomicallyUnsynced(StampPath(bundle.name), stamp.dump());
        if (!ok) error = "cannot write the cache stamp";
    }
    // After a failed stamp write the staging folder has already become the target, so nothing is
    // removed here and the bundle stays without a stamp.
    if (!ok) fs::remove_all(staging, ec);
    return ok;
}

bool BundleCache::StoreFiles(const BundleInfo& bundle,
                             const std::map<std::string, std::vector<uint8_t>>& files,
                             std::string& error) const {
    const fs::path staging = NewStaging(bundle.name);
    uint64_t bytes = 0;
    std::error_code ec;
    for (const auto& [name, data] : files) {
        if (!ZipReader::IsSafeEntryName(name)) {
            error = "the file " + name + " leaves the bundle";
            fs::remove_all(staging, ec);
            return false;
        }
        const fs::path path = staging / name;
        if (!File::CreateDirectory(path.parent_path()) || !File::WriteAllBytes(path, data)) {
            error = "cannot write " + name + " into the cache";
            fs::remove_all(staging, ec);
            return false;
        }
        bytes += data.size();
    }
    // With an empty file map the loop creates no folder, and Commit would have nothing to rename.
    if (!File::CreateDirectory(staging)) {
        error = "cannot create the cache folder";
        return false;
    }
    return Commit(bundle, staging, bytes, error);
}

bool BundleCache::StoreZip(const BundleInfo& bundle, std::vector<uint8_t> zipBytes,
                           std::string& error) const {
    // Taken before the move empties the vector; the stamp records the archive's size, not that of
    // the extracted files.
    const uint64_t bytes = zipBytes.size();
    ZipReader reader = ZipReader::FromBytes(std::move(zipBytes));
    if (!reader.IsOpen()) {
        error = "the bundle is not a readable zip archive";
        return false;
    }
    const fs::path staging = NewStaging(bundle.name);
    if (!reader.ExtractAll(staging)) {
        std::error_code ec;
        fs::remove_all(staging, ec);
        error = "the bundle's archive cannot be extracted";
        return false;
    }
    return Commit(bundle, staging, bytes, error);
}

std::optional<std::vector<uint8_t>> BundleCache::ReadFile(const std::string& bundle,
                                                          const std::string& file) const {
    if (!ZipReader::IsSafeEntryName(file)) return std::nullopt;
    const fs::path path = BundleFolder(bundle) / file;
    if (!File::Exists(path)) return std::nullopt;
    return File::ReadAllBytes(path);
}

// The stamp goes first, so a clear cut short leaves the bundle uncached. The answer comes from
// looking at what is left, so clearing a bundle that was not stored gives true.
bool BundleCache::Clear(const std::string& bundle) const {
    std::error_code ec;
    File::Delete(StampPath(bundle));
    fs::remove_all(BundleFolder(bundle), ec);
    return !fs::exists(StampPath(bundle), ec) && !fs::exists(BundleFolder(bundle), ec);
}

// Staging folders left by a crash lie in the same folder and go too.
bool BundleCache::ClearAll() const {
    std::error_code ec;
    fs::remove_all(_folder, ec);
    return !ec && !fs::exists(_folder, ec);
}

}  // namespace engine::content
