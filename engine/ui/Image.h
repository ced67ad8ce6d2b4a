#pragma once
#include <memory>

#include "engine/math/Rect.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Sprite;

// A sprite drawn in its rect: whole, sliced, tiled or partly filled. Its preferred size is the
// sprite's size in canvas units.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins per method (as ints): Horizontal Left/Right, Vertical Bottom/Top, radial
    // ones start at a corner or edge counted clockwise from the bottom(-left).
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    Image() = default;
    Image(const Image& other);
    ~Image() override;

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    // Setting none (a picture that could not be loaded) leaves the sprite missing: see
    // `SpriteMissing`.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Drawn instead of the sprite while set (selectable sprite swaps use it).
    const std::shared_ptr<Sprite>& OverrideSprite() const {
        return _overrideSprite ? _overrideSprite : _sprite;
    }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    // A sprite was asked for and none came: such an image draws nothing, rather than a blank box
    // of its colour over what lies under it (its label). The first time it is asked, it logs a
    // warning that names the image. An image never given a sprite draws its colour.
    bool SpriteMissing() const;
    Type GetType() const { return _type; }
    void SetType(Type type);
    engine::Image::FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(engine::Image::FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill) { _fillCenter = fill; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    float AlphaHitTestMinimumThreshold() const { return _alphaHitThreshold; }
    void SetAlphaHitTestMinimumThreshold(float t) { _alphaHitThreshold = t; }
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float m) { _pixelsPerUnitMultiplier = m > 0.01f ? m : 0.01f; }

    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    // Resizes the rect to the sprite's size (anchors collapse to the lower-left anchor).
    void SetNativeSize();
    // The part of the rect the sprite covers: all of it, or the largest centred rect of the
    // sprite's aspect when `PreserveAspect` is set (simple and filled types).
    engine::Rect DrawnRect() const;

    std::shared_ptr<Texture> MainTexture() const override;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

private:
    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
    bool _spriteAsked = false;
    mutable bool _missingLogged = false;
    Type _type = Type::Simple;
    engine::Image::FillMethod _fillMethod = engine::Image::FillMethod::Radial360;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _alphaHitThreshold = 0;
    float _pixelsPerUnitMultiplier = 1;
};

}  // namespace engine
