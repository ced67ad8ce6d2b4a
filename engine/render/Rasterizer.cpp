#include "engine/render/Rasterizer.h"

#include "engine/render/RenderTexture.h"

namespace engine::detail {

void RasterTarget::Clip(const Rect& r) {
    // Pixels whose centres lie inside the rect.
    auto first = [](float f) { return static_cast<int>(std::ceil(std::clamp(f - 0.5f, -1.0e7f, 1.0e7f))); };
    x0 = std::max(x0, first(r.XMin()));
    y0 = std::max(y0, first(r.YMin()));
    x1 = std::min(x1, first(r.XMax()));
    y1 = std::min(y1, first(r.YMax()));
}

const std::vector<Color32>* TexturePixels(const Texture* texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    const std::vector<Color32>* p = texture->ReadablePixels();
    if (!p || p->size() < static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()))
        return nullptr;
    return p;
}

Color SampleTexture(const Texture* texture, Vector2 uv) {
    const std::vector<Color32>* pixels = TexturePixels(texture);
    // A target nothing has rendered into yet holds transparent black.
    if (!pixels) return dynamic_cast<const RenderTexture*>(texture) ? Color::Clear() : Color::White();
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return Color::Clear();
    int w = texture->Width(), h = texture->Height();
    TextureWrapMode wrap = texture->WrapMode();
    auto texel = [&](int x, int y) -> Color {
        x = WrapTexelCoord(x, w, wrap);
        y = WrapTexelCoord(y, h, wrap);
        return (*pixels)[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    };
    auto toInt = [](float f) { return static_cast<int>(std::clamp(f, -1.0e8f, 1.0e8f)); };
    float fx = uv.x * static_cast<float>(w), fy = uv.y * static_cast<float>(h);
    if (texture->GetFilterMode() == FilterMode::Point)
        return texel(toInt(std::floor(fx)), toInt(std::floor(fy)));
    fx -= 0.5f, fy -= 0.5f;
    float x0f = std::floor(fx), y0f = std::floor(fy);
    float tx = fx - x0f, ty = fy - y0f;
    int x0 = toInt(x0f), y0 = toInt(y0f);
    Color bottom = Color::LerpUnclamped(texel(x0, y0), texel(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void BlendPixel(Color32& dst, const Color& src, BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        dst = Color32(src);
        return;
    }
    float a = std::clamp(src.a, 0.0f, 1.0f);
    if (a >= 1.0f) {
        dst = Color32(src);
        return;
    }
    if (a <= 0.0f) return;
    Color d = dst;
    Color out(src.r * a + d.r * (1 - a), src.g * a + d.g * (1 - a), src.b * a + d.b * (1 - a),
              a + d.a * (1 - a));
    dst = Color32(out);
}

void ClearTarget(RasterTarget& t, const Color32* color, bool clearDepth) {
    for (int y = t.y0; y < t.y1; ++y) {
        size_t row = static_cast<size_t>(y) * static_cast<size_t>(t.width);
        for (int x = t.x0; x < t.x1; ++x) {
            if (color && t.pixels) (*t.pixels)[row + static_cast<size_t>(x)] = *color;
            if (clearDepth && t.depth) (*t.depth)[row + static_cast<size_t>(x)] = 1.0f;
        }
    }
}

}  // namespace engine::detail
