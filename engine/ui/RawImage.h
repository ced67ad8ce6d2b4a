#pragma once
#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Any texture drawn in its rect, through a normalised uv rect: the rect's bottom-left shows the
// texture at (x, y) and its top-right at (x + width, y + height), so a negative width or height
// flips the picture (uv rect (1, 0, -1, 1) mirrors it left to right).
class RawImage : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage& other);
    ~RawImage() override;

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    // Setting none (a picture that could not be loaded) leaves the texture missing: see
    // `TextureMissing`.
    void SetTexture(std::shared_ptr<Texture> texture);
    // A texture was asked for and none came: such an image draws nothing rather than a white box,
    // and the first time it is asked it logs a warning that names the image. An image never given
    // a texture draws its colour.
    bool TextureMissing() const;
    engine::Rect UvRect() const { return _uvRect; }
    void SetUvRect(const engine::Rect& uv) { _uvRect = uv; }
    // Resizes the rect to the visible part of the texture in pixels.
    void SetNativeSize();
    std::shared_ptr<Texture> MainTexture() const override { return _texture; }

private:
    std::shared_ptr<Texture> _texture;
    engine::Rect _uvRect{0, 0, 1, 1};
    bool _textureAsked = false;
    mutable bool _missingLogged = false;
};

}  // namespace engine
