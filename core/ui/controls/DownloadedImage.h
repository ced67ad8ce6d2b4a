#pragma once
#include "core/ui/controls/DownloadedGraphic.h"
#include "engine/ui/Image.h"

namespace core {

struct DownloadedSpriteKind {
    using Handle = std::shared_ptr<backend::DownloadedTexture>;
    static Handle Request(backend::DownloadedTextureManager& manager, const std::string& url,
                          backend::DownloadedTexture::ReadyCallback ready);
    static void Show(engine::Image& image, const Handle& handle);
};

// An image whose sprite is downloaded by its path relative to the content host.
class DownloadedImage : public DownloadedGraphic<engine::Image, DownloadedSpriteKind> {};

}  // namespace core
