#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ResourceLocation.h"

namespace engine::content {

// A bundle of the content host: a zip archive (a path ending in ".zip") or a folder of files.
struct BundleInfo {
    std::string name;
    std::string path;                // relative to the host root; the name when not given
    std::string hash;                // changes when the bundle changes; empty: any cached copy will do
    uint64_t size = 0;               // bytes to fetch, when the catalog says (progress before the answer)
    // The SHA-256 of the bytes fetched (an archive's bytes; a folder bundle's files one after the
    // other in name order), as 64 hex digits; empty: not checked.
    std::string sha256;
    std::vector<std::string> files;  // a folder bundle's files; needed when the host cannot list folders

    bool IsZip() const;
    // Why the fetched bytes are not this bundle (their size or digest differs from what the
    // catalog says); empty when they are, or when the catalog says nothing to check.
    std::string Mismatch(const std::vector<uint8_t>* archive,
                         const std::map<std::string, std::vector<uint8_t>>& files) const;
};

// The catalog a content host serves (JSON):
//
//   {
//     "id": "main",                                          optional, default "catalog"
//     "bundles": [                                           optional
//       {"name": "texts", "path": "bundles/texts.zip", "hash": "3f2a", "size": 1234},
//       {"name": "art", "path": "bundles/art", "files": ["logo.png"], "sha256": "<64 hex digits>"}
//     ],
//     "entries": [
//       {"key": "Intro", "type": "TextAsset", "bundle": "texts", "file": "intro.txt",
//        "labels": ["Texts"], "dependencies": ["art"]}
//     ]
//   }
//
// "size" and "sha256", when given, are checked against the bytes fetched before a bundle is
// cached. "file" is the asset's path inside its bundle and defaults to the key. A bundle named by an entry
// but not declared is a zip or folder at the host path equal to its name. Bundle names are plain
// file names ([A-Za-z0-9._-]); paths and files stay inside the host and the bundle.
class ContentCatalog {
public:
    // None, with the reason in `error`, for malformed text or an invalid entry.
    static std::optional<ContentCatalog> Parse(std::string_view text, std::string& error);

    const std::string& Id() const { return _id; }
    // Digest of the catalog text; two catalogs with the same text have the same hash.
    const std::string& Hash() const { return _hash; }
    const std::vector<ResourceLocation>& Locations() const { return _locations; }
    const std::vector<BundleInfo>& Bundles() const { return _bundles; }
    const BundleInfo* FindBundle(const std::string& name) const;

    // Locations whose key or one of whose labels is `keyOrLabel`, in catalog order.
    std::vector<ResourceLocation> Find(const std::string& keyOrLabel) const;
    bool Exists(const std::string& keyOrLabel) const;
    // The bundles these locations need (their own and their dependencies), each once, in order.
    std::vector<std::string> BundlesFor(const std::vector<ResourceLocation>& locations) const;

    static bool IsValidBundleName(std::string_view name);

private:
    std::string _id = "catalog";
    std::string _hash;
    std::vector<ResourceLocation> _locations;
    std::vector<BundleInfo> _bundles;
};

}  // namespace engine::content
