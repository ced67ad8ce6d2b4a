/*
 * Turns a pack's image URL into the relative path that the texture downloader takes, and puts the
 * resulting sprite into an image. A URL is first tested for a scheme, then decoded and freed of
 * its leading slash, and the cache's own path check comes last. LoadInto relies on that result and
 * asks for no texture without it.
 */
#include "legacymap/LegacyImagePath.h"

#include "backend/textures/DownloadedTextureManager.h"
#include "backend/web/CachePaths.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace legacymap {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" becomes its byte; a '%' not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]);
            int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // For "%2F" hi is 2 and lo is 15, so the byte is 2 * 16 + 15 = 47, which is '/'.
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool IsAbsoluteUrl(std::string_view url) {
    size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        // The first character must be a letter; digits, '+', '-' and '.' count from the second one
        // on.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return false;
    }
    return colon + 3 < url.size();
}
}  // namespace

std::optional<std::string> LegacyImagePath::FromImageUrl(std::string_view url) {
    if (!IsAbsoluteUrl(url)) {
        engine::Debug::LogWarning("Pack picture skipped: not an absolute URL: " + std::string(url));
        return std::nullopt;
    }
    std::string path = PercentDecode(backend::CachePaths::UrlPath(url));
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    // Checked after decoding, because "%2E%2E%2F" shows itself as "../" only then.
    std::string reason = backend::CachePaths::RejectReason(path);
    if (!reason.empty()) {
        engine::Debug::LogWarning("Pack picture skipped: " + reason + ": " + std::string(url));
        return std::nullopt;
    }
    return path;
}

void LegacyImagePath::LoadInto(const engine::Ref<engine::Image>& image, std::string_view url) {
    if (!image.Get()) return;
    std::optional<std::string> path = FromImageUrl(url);
    backend::DownloadedTextureManager* textures = backend::DownloadedTextureManager::Instance();
    if (!path || !textures) return;
    // The callback holds a Ref, not a raw pointer: the image may be destroyed before the download
    // ends, and Get then gives null.
    engine::Ref<engine::Image> target = image;
    auto handle = textures->GetSprite(*path, std::string(),
                                      [target](const std::shared_ptr<backend::DownloadedTexture>& ready) {
                                          if (engine::Image* i = target.Get()) i->SetSprite(ready->GetSprite());
                                      });
    if (engine::Image* i = target.Get()) i->SetSprite(handle->GetSprite());
}

}  // namespace legacymap
