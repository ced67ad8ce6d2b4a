/*
 * Ties the downloaded graphic to images by asking the manager for a sprite.
 */
#include "core/ui/controls/DownloadedImage.h"

#include "engine/render/Sprite.h"

namespace core {

DownloadedSpriteKind::Handle DownloadedSpriteKind::Request(backend::DownloadedTextureManager& manager,
                                                           const std::string& url,
                                                           backend::DownloadedTexture::ReadyCallback ready) {
    return manager.GetSprite(url, std::nullopt, std::move(ready));
}

// Called for the placeholder and again for the finished picture, so it reads the handle's sprite
// afresh each time.
void DownloadedSpriteKind::Show(engine::Image& image, const Handle& handle) { image.SetSprite(handle->GetSprite()); }

}  // namespace core
