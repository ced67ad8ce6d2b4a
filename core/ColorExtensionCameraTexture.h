#pragma once
// ColorExtension::RenderTexture2D for the device camera's texture. Written against the engine's
// expected `engine::WebCamTexture` (engine/render/WebCamTexture.h: a Texture with Width(),
// Height() and GetPixels() giving the current frame as std::vector<Color>, row 0 at the bottom),
// which the engine does not have yet; until it does, this declares nothing.
#if __has_include("engine/render/WebCamTexture.h")
#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureFormat.h"
#include "engine/render/WebCamTexture.h"

namespace core {

// A new texture of the camera texture's size and the format, without mipmaps, holding its
// current frame. Null for no camera texture.
inline std::shared_ptr<engine::Texture2D> RenderTexture2D(engine::WebCamTexture* cameraTexture,
                                                          engine::TextureFormat format) {
    if (!cameraTexture) return nullptr;
    auto texture =
        std::make_shared<engine::Texture2D>(cameraTexture->Width(), cameraTexture->Height(), format, false);
    texture->SetPixels(cameraTexture->GetPixels());
    texture->Apply();
    return texture;
}

}  // namespace core
#endif
