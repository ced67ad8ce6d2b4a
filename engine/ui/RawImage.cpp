#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RawImage::RawImage(const RawImage& other) = default;
RawImage::~RawImage() = default;

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (_texture == texture) return;
    _texture = std::move(texture);
    SetLayoutDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !_texture) return;
    Vector2 size(_texture->Width() * _uvRect.width, _texture->Height() * _uvRect.height);
    rt->Set(rt->AnchorMin(), rt->AnchorMin(), rt->Pivot(), rt->AnchoredPosition(), size);
}

}  // namespace engine
