/*
 * Turns a catalog's JSON text into bundles and asset locations, looks them up, and checks fetched
 * bytes against what a bundle declares. Parse stops at the first problem and names its place, as
 * in bundles[0]. Bundles are read before entries, because an entry may name a bundle that was not
 * declared, which Parse then adds. The lookups walk the lists in catalog order, so earlier entries
 * come first in their results.
 */
#include "engine/content/ContentCatalog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "engine/archive/ZipReader.h"
#include "engine/crypto/Hash.h"

namespace engine::content {

namespace {

using Json = nlohmann::json;

// An absent or null optional value returns true and leaves out as it was, so a default set by the
// caller survives. A required one must be a string that is not empty. The error is written only
// when the result is false.
bool ReadText(const Json& object, const char* key, std::string& out, bool required, std::string& error,
              const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required) error = where + ": \"" + key + "\" is missing.";
        return !required;
    }
    if (!it->is_string()) {
        error = where + ": \"" + key + "\" must be a string.";
        return false;
    }
    out = it->get<std::string>();
    if (required && out.empty()) {
        error = where + ": \"" + key + "\" is empty.";
        return false;
    }
    return true;
}

// An absent or null key counts as an empty list. On a wrong element the earlier ones are already
// in out, but Parse then gives up the whole catalog.
bool ReadTexts(const Json& object, const char* key, std::vector<std::string>& out, std::string& error,
               const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = where + ": \"" + key + "\" must be an array of strings.";
        return false;
    }
    for (const Json& v : *it) {
        if (!v.is_string()) {
            error = where + ": \"" + key + "\" must be an array of strings.";
            return false;
        }
        out.push_back(v.get<std::string>());
    }
    return true;
}

}  // namespace

// Joins the bytes so that archive and folder bundles take the same two checks: files a with "xy"
// and b with "z" count as the 3 bytes "xyz". A non-null archive is used instead of files. The size
// is compared first, so a short answer is reported by its byte counts rather than as a wrong
// digest.
std::string BundleInfo::Mismatch(const std::vector<uint8_t>* archive,
                                 const std::map<std::string, std::vector<uint8_t>>& files) const {
    if (size == 0 && sha256.empty()) return {};
    std::string bytes;
    if (archive) {
        bytes.assign(archive->begin(), archive->end());
    } else {
        for (const auto& [name, data] : files) bytes.append(data.begin(), data.end());
    }
    if (size != 0 && bytes.size() != size)
        return "bundle " + name + " brought " + std::to_string(bytes.size()) + " bytes where its catalog says " +
               std::to_string(size);
    if (!sha256.empty()) {
        std::string digest = crypto::Sha256Hex(bytes);
        // Hex digits compare without regard to case, as the catalog may spell the digest either
        // way.
        auto same = [](unsigned char a, unsigned char b) { return std::toupper(a) == std::toupper(b); };
        if (digest.size() != sha256.size() || !std::equal(digest.begin(), digest.end(), sha256.begin(), same))
            return "bundle " + name + " does not match its catalog's digest";
    }
    return {};
}

// The length test keeps size() - 4 from wrapping round for short paths. The comparison minds case,
// so art.ZIP counts as a folder bundle.
bool BundleInfo::IsZip() const {
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".zip") == 0;
}

// The name becomes a folder name in the cache. "." and ".." would stand for the cache folder
// itself or its parent, which clearing the bundle would then delete.
bool ContentCatalog::IsValidBundleName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

std::optional<ContentCatalog> ContentCatalog::Parse(std::string_view text, std::string& error) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the catalog is not a JSON object.";
        return std::nullopt;
    }
    ContentCatalog catalog;
    catalog._hash = crypto::Sha256Hex(text);
    if (!ReadText(root, "id", catalog._id, false, error, "catalog")) return std::nullopt;
    if (catalog._id.empty()) catalog._id = "catalog";

    // Used for declared bundles and for those only named by entries, so both meet the same rules.
    // It adds to the catalog directly, so the duplicate test and later entries see each bundle at
    // once.
    auto declare = [&](BundleInfo info, const std::string& where) -> bool {
        if (!IsValidBundleName(info.name)) {
            error = where + ": bundle name \"" + info.name + "\" is not a plain file name.";
            return false;
        }
        if (info.path.empty()) info.path = info.name;
        if (!ZipReader::IsSafeEntryName(info.path)) {
            error = where + ": bundle path \"" + info.path + "\" leaves the content host.";
            return false;
        }
        for (const std::string& f : info.files) {
            if (!ZipReader::IsSafeEntryName(f)) {
                error = where + ": bundle file \"" + f + "\" leaves the bundle.";
                return false;
            }
        }
        if (catalog.FindBundle(info.name)) {
            error = where + ": bundle \"" + info.name + "\" is declared twice.";
            return false;
        }
        catalog._bundles.push_back(std::move(info));
        return true;
    };

    if (auto it = root.find("bundles"); it != root.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "catalog: \"bundles\" must be an array.";
            return std::nullopt;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& b = (*it)[i];
            const std::string where = "bundles[" + std::to_string(i) + "]";
            if (!b.is_object()) {
                error = where + " must be an object.";
                return std::nullopt;
            }
            BundleInfo info;
            if (!ReadText(b, "name", info.name, true, error, where) ||
                !ReadText(b, "path", info.path, false, error, where) ||
                !ReadText(b, "hash", info.hash, false, error, where) ||
                !ReadText(b, "sha256", info.sha256, false, error, where) ||
                !ReadTexts(b, "files", info.files, error, where))
                return std::nullopt;
            if (auto s = b.find("size"); s != b.end() && !s->is_null()) {
                // Takes only a non-negative integer: 1234 passes, -1 and 1234.0 are refused.
                if (!s->is_number_unsigned()) {
                    error = where + ": \"size\" must be a whole number of bytes.";
                    return std::nullopt;
                }
                info.size = s->get<uint64_t>();
            }
            if (!info.sha256.empty() &&
                (info.sha256.size() != 64 ||
                 !std::all_of(info.sha256.begin(), info.sha256.end(),
                              [](unsigned char c) { return std::isxdigit(c) != 0; }))) {
                error = where + ": \"sha256\" must be 64 hex digits.";
                return std::nullopt;
            }
            if (!declare(std::move(info), where)) return std::nullopt;
        }
    }

    // Unlike "bundles", "entries" must be there, though the array may be empty.
    auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_array()) {
        error = "catalog: \"entries\" must be an array.";
        return std::nullopt;
    }
    for (size_t i = 0; i < entries->size(); ++i) {
        const Json& e = (*entries)[i];
        const std::string where = "entries[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            error = where + " must be an object.";
            return std::nullopt;
        }
        std::string key, type, bundle, file;
        std::vector<std::string> labels, dependencies;
        if (!ReadText(e, "key", key, true, error, where) || !ReadText(e, "type", type, true, error, where) ||
            !ReadText(e, "bundle", bundle, true, error, where) ||
            !ReadText(e, "file", file, false, error, where) ||
            !ReadTexts(e, "labels", labels, error, where) ||
            !ReadTexts(e, "dependencies", dependencies, error, where))
            return std::nullopt;
        if (file.empty()) file = key;
        if (!ZipReader::IsSafeEntryName(file)) {
            error = where + ": file \"" + file + "\" leaves its bundle.";
            return std::nullopt;
        }
        // A bundle added here has no hash, size or digest, so any cached copy with a readable
        // stamp will do and Mismatch has nothing to compare.
        if (!catalog.FindBundle(bundle) && !declare(BundleInfo{bundle, {}, {}, 0, {}, {}}, where))
            return std::nullopt;
        for (const std::string& d : dependencies) {
            if (!catalog.FindBundle(d) && !declare(BundleInfo{d, {}, {}, 0, {}, {}}, where)) return std::nullopt;
        }
        // Entries that share a key are kept side by side; a load can then choose among them by
        // type.
        catalog._locations.emplace_back(std::move(key), std::move(type), std::move(bundle), std::move(file),
                                        std::move(labels), std::move(dependencies));
    }
    return catalog;
}

// The pointer goes into _bundles, so it must not be kept beyond the catalog or a replacement of
// it.
const BundleInfo* ContentCatalog::FindBundle(const std::string& name) const {
    for (const BundleInfo& b : _bundles)
        if (b.name == name) return &b;
    return nullptr;
}

std::vector<ResourceLocation> ContentCatalog::Find(const std::string& keyOrLabel) const {
    std::vector<ResourceLocation> out;
    for (const ResourceLocation& l : _locations)
        if (l.Matches(keyOrLabel)) out.push_back(l);
    return out;
}

bool ContentCatalog::Exists(const std::string& keyOrLabel) const {
    return std::any_of(_locations.begin(), _locations.end(),
                       [&](const ResourceLocation& l) { return l.Matches(keyOrLabel); });
}

// The set guards against repeats while the vector keeps the order: a location in texts that
// depends on art, followed by one in art, gives texts, art. Only dependencies listed on the given
// locations are added; they are not followed further.
std::vector<std::string> ContentCatalog::BundlesFor(const std::vector<ResourceLocation>& locations) const {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    auto add = [&](const std::string& b) {
        if (!b.empty() && seen.insert(b).second) out.push_back(b);
    };
    for (const ResourceLocation& l : locations) {
        add(l.Bundle());
        for (const std::string& d : l.Dependencies()) add(d);
    }
    return out;
}

}  // namespace engine::content
