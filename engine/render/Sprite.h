#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture (in pixels) with a pivot (normalised within the rect) and a scale of
// pixels per world unit.
class Sprite : public Object {
public:
    Sprite() = default;
    Sprite(const Sprite&) = default;

    // Null (logged) when the rect does not lie inside the texture or pixelsPerUnit is not positive.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }
    const Rect& GetRect() const { return _rect; }
    // Normalised pivot, as given to Create.
    Vector2 Pivot() const { return _pivot; }
    // The pivot in pixels from the rect's bottom-left corner.
    Vector2 PivotPixels() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Local-space bounds in world units, centred relative to the pivot; zero depth.
    Bounds GetBounds() const;
    // The rect in normalised texture coordinates.
    Rect TextureRectUV() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100.0f;
    std::string _name;
};

}  // namespace engine
