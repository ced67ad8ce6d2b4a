#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"

#include "engine/core/Object.h"
#include "engine/render/TextureFormat.h"

namespace engine {

// Base of every texture asset: a size in pixels, a name and sampling state.
class Texture : public Object {
public:
    Texture() = default;
    Texture(int width, int height) : _width(width), _height(height) {}
    Texture(const Texture&) = default;

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    engine::FilterMode GetFilterMode() const { return _filterMode; }
    void SetFilterMode(engine::FilterMode mode) { _filterMode = mode; }
    TextureWrapMode WrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { _wrapMode = mode; }
    int AnisoLevel() const { return _anisoLevel; }
    void SetAnisoLevel(int level) { _anisoLevel = level; }

    // The CPU copy of the pixels that drawing samples (8-bit RGBA, row 0 at the bottom,
    // width x height of them), or null when there is none. Kinds of texture that keep pixels
    // override it so that raw images, materials and blits can show them.
    virtual const std::vector<Color32>* ReadablePixels() const { return nullptr; }

protected:
    int _width = 0;
    int _height = 0;

private:
    std::string _name;
    engine::FilterMode _filterMode = engine::FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    int _anisoLevel = 1;
};

}  // namespace engine
