#pragma once
#include "core/ui/controls/DownloadedGraphic.h"
#include "engine/ui/RawImage.h"

namespace core {

struct DownloadedTextureKind {
    using Handle = std::shared_ptr<backend::DownloadedTexture>;
    static Handle Request(backend::DownloadedTextureManager& manager, const std::string& url,
                          backend::DownloadedTexture::ReadyCallback ready);
    static void Show(engine::RawImage& image, const Handle& handle);
};

// A raw image whose texture is downloaded by its path relative to the content host.
class DownloadedRawImage : public DownloadedGraphic<engine::RawImage, DownloadedTextureKind> {};

}  // namespace core
