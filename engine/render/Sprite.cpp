/*
 * Checks a texture rectangle once, when the sprite is created, and derives world bounds and
 * texture coordinates from it on request. The stored rect stays in pixels, so both results are
 * computed anew on each call.
 */
#include "engine/render/Sprite.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Debug::LogError("Sprite.Create: texture is null");
        return nullptr;
    }
    // A little slack, as rects computed from float sizes often overshoot by rounding.
    constexpr float slack = 0.001f;
    // On a 128-pixel-wide texture a right edge at 128.0005 passes and one at 128.01 is refused.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < -slack || rect.y < -slack ||
        rect.XMax() > static_cast<float>(texture->Width()) + slack ||
        rect.YMax() > static_cast<float>(texture->Height()) + slack) {
        Debug::LogError("Sprite.Create: the rect (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) +
                        ", " + std::to_string(rect.width) + ", " + std::to_string(rect.height) +
                        ") lies outside texture '" + texture->Name() + "'");
        return nullptr;
    }
    // Written as a negated comparison so that NaN is refused too.
    if (!(pixelsPerUnit > 0)) {
        Debug::LogError("Sprite.Create: pixelsPerUnit must be positive");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->_texture = std::move(texture);
    s->_rect = rect;
    s->_pivot = pivot;
    s->_pixelsPerUnit = pixelsPerUnit;
    return s;
}

Bounds Sprite::GetBounds() const {
    Vector3 size(_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit, 0.0f);
    // The origin is the pivot: a 200 x 100 rect at 100 pixels per unit with pivot (0, 0) has size
    // (2, 1) and centre (1, 0.5).
    Vector3 center((0.5f - _pivot.x) * size.x, (0.5f - _pivot.y) * size.y, 0.0f);
    return Bounds(center, size);
}

Rect Sprite::TextureRectUV() const {
    // A default-constructed sprite has no texture and gives an empty rect, which also avoids
    // dividing by zero.
    if (!_texture || _texture->Width() == 0 || _texture->Height() == 0) return {};
    float w = static_cast<float>(_texture->Width()), h = static_cast<float>(_texture->Height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

}  // namespace engine
