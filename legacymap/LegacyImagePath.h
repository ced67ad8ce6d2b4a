#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace legacymap {

// Where the picture of a market pack is kept by the downloaded-texture queue: the path of the
// absolute image URL, percent-decoded, without its leading "/". None (with a warning) for a URL
// that is not absolute or whose decoded path could leave the cache folder.
struct LegacyImagePath {
    static std::optional<std::string> FromImageUrl(std::string_view url);

    // Shows the downloader's sprite for `url` in `image` at once, and the downloaded one when it
    // is ready while the image still exists. Skipped without an image, a usable URL or a
    // downloader.
    static void LoadInto(const engine::Ref<engine::Image>& image, std::string_view url);
};

}  // namespace legacymap
