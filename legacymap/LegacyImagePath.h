#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace legacymap {

// Where the picture of a market pack is kept by the downloaded-texture queue: the path of the
// absolute image URL, percent-decoded, without its leading "/". None (with a warning) for a URL
// that is not absolute or whose decoded path could leave the cache folder.
struct LegacyImagePath {
    static std::optional<std::string> FromImageUrl(std::string_view url);
};

}  // namespace legacymap
