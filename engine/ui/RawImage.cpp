/*
 * Holds a texture and tells a picture that failed to load from one never requested, and can size
 * the rect to the texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RawImage::RawImage(const RawImage& other) = default;
RawImage::~RawImage() = default;

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    // Set before the early return, so giving none to an image that has none still counts as asked.
    _textureAsked = true;
    if (_texture == texture) return;
    _texture = std::move(texture);
    SetLayoutDirty();
}

bool RawImage::TextureMissing() const {
    if (!_textureAsked || _texture) return false;
    if (!_missingLogged) {
        _missingLogged = true;
        const SceneObject* o = GetSceneObject();
        Debug::LogWarning("RawImage '" + (o ? o->Name() : std::string()) +
                          "': its texture is missing; the image is not drawn");
    }
    return true;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !_texture) return;
    Vector2 size(_texture->Width() * _uvRect.width, _texture->Height() * _uvRect.height);
    // Passing AnchorMin for both anchors collapses their span, so the size delta is the whole
    // size: a 256x128 texture with a uv width of 0.5 and height of 1 gives 128x128.
    rt->Set(rt->AnchorMin(), rt->AnchorMin(), rt->Pivot(), rt->AnchoredPosition(), size);
}

}  // namespace engine
