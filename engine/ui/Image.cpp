/*
 * Works out which sprite an image shows, how large it wants to be and which part of its rect the
 * sprite covers. The override sprite wins over the normal one throughout, and sizes in sprite
 * pixels are turned into canvas units by PixelsPerUnit. Changing a sprite or the type marks the
 * layout dirty, while the fill amount leaves it alone.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Image::Image(const Image& other) = default;
Image::~Image() = default;

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Set before the equality test, so that passing null to an image that has no sprite yet still
    // counts as asking for one.
    _spriteAsked = true;
    if (_sprite == sprite) return;
    _sprite = std::move(sprite);
    SetLayoutDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (_overrideSprite == sprite) return;
    _overrideSprite = std::move(sprite);
    SetLayoutDirty();
}

bool Image::SpriteMissing() const {
    if (!_spriteAsked || OverrideSprite()) return false;
    if (!_missingLogged) {
        _missingLogged = true;
        const SceneObject* o = GetSceneObject();
        Debug::LogWarning("Image '" + (o ? o->Name() : std::string()) +
                          "': its sprite is missing; the image is not drawn");
    }
    return true;
}

void Image::SetType(Type type) {
    if (_type == type) return;
    _type = type;
    SetLayoutDirty();
}

void Image::SetFillAmount(float amount) {
    _fillAmount = Mathf::Clamp01(amount);
}

float Image::PixelsPerUnit() const {
    float spritePpu = 100;
    if (const auto& s = OverrideSprite()) spritePpu = s->PixelsPerUnit();
    float reference = 100;
    if (Canvas* c = GetCanvas()) reference = c->ReferencePixelsPerUnit();
    // A sprite at 100 with a canvas reference of 100 and a multiplier of 2 gives 2, so 64 sprite
    // pixels take up 32 units.
    return spritePpu / reference * _pixelsPerUnitMultiplier;
}

float Image::PreferredWidth() const {
    const auto& s = OverrideSprite();
    return s ? s->GetRect().width / PixelsPerUnit() : 0.0f;
}

float Image::PreferredHeight() const {
    const auto& s = OverrideSprite();
    return s ? s->GetRect().height / PixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !OverrideSprite()) return;
    rt->Set(rt->AnchorMin(), rt->AnchorMin(), rt->Pivot(), rt->AnchoredPosition(),
            Vector2(PreferredWidth(), PreferredHeight()));
}

engine::Rect Image::DrawnRect() const {
    RectTransform* rt = GetRectTransform();
    engine::Rect r = rt ? rt->Rect() : engine::Rect{};
    const auto& s = OverrideSprite();
    if (!_preserveAspect || !s || (_type != Type::Simple && _type != Type::Filled)) return r;
    float spriteRatio = s->GetRect().width / s->GetRect().height;
    float rectRatio = r.width / r.height;
    // Written as negated comparisons so that NaN, as from 0 / 0, is turned away along with zero
    // and negative ratios.
    if (!(spriteRatio > 0) || !(rectRatio > 0)) return r;
    Vector2 pivot = rt->Pivot();
    // The sprite is wider than the rect, so width limits it. In a 200 by 100 rect a 4:1 sprite
    // gets height 50, and a pivot of 0.5 moves it up by 25; the pivot decides how the leftover is
    // split.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

std::shared_ptr<Texture> Image::MainTexture() const {
    const auto& s = OverrideSprite();
    return s ? std::shared_ptr<Texture>(s->GetTexture()) : nullptr;
}

}  // namespace engine
