/*
 * Ties the downloaded graphic to raw images by asking the manager for a texture.
 */
#include "core/ui/controls/DownloadedRawImage.h"

#include "engine/render/Texture2D.h"

namespace core {

DownloadedTextureKind::Handle DownloadedTextureKind::Request(backend::DownloadedTextureManager& manager,
                                                             const std::string& url,
                                                             backend::DownloadedTexture::ReadyCallback ready) {
    return manager.GetTexture(url, std::nullopt, std::move(ready));
}

// Called for the placeholder and again for the finished picture, so it reads the handle's texture
// afresh each time.
void DownloadedTextureKind::Show(engine::RawImage& image, const Handle& handle) {
    image.SetTexture(handle->GetTexture());
}

}  // namespace core
