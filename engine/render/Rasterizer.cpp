/*
 * Narrows the scissor, resolves textures to CPU pixels and clears targets for the software
 * renderer. TexturePixels decides whether a texture can be read, and TextureSampler keeps a raw
 * pointer into the vector it returns, so that vector must not be resized or freed while the
 * sampler is in use. ClearTarget writes only inside the scissor.
 */
#include "engine/render/Rasterizer.h"

#include <cstdint>
#include <cstring>

#include "engine/render/RenderTexture.h"

namespace engine::detail {

void RasterTarget::Clip(const Rect& r) {
    // Pixels whose centres lie inside the rect.
    auto first = [](float f) { return static_cast<int>(std::ceil(std::clamp(f - 0.5f, -1.0e7f, 1.0e7f))); };
    // Both ends round the same way, so rects that share an edge share no pixel: 1.2 to 3.5 gives 1
    // and 3, which covers pixels 1 and 2.
    x0 = std::max(x0, first(r.XMin()));
    y0 = std::max(y0, first(r.YMin()));
    x1 = std::min(x1, first(r.XMax()));
    y1 = std::min(y1, first(r.YMax()));
}

const std::vector<Color32>* TexturePixels(const Texture* texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    const std::vector<Color32>* p = texture->ReadablePixels();
    // A vector too short for the texture's size counts as no pixels, which keeps wrapped texel
    // indices in bounds.
    if (!p || p->size() < static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()))
        return nullptr;
    return p;
}

TextureSampler::TextureSampler(const Texture* texture) {
    const std::vector<Color32>* pixels = TexturePixels(texture);
    if (!pixels) {
        // A target nothing has rendered into yet holds transparent black.
        _clear = dynamic_cast<const RenderTexture*>(texture) != nullptr;
        return;
    }
    _pixels = pixels->data();
    _w = texture->Width();
    _h = texture->Height();
    _wrap = texture->WrapMode();
    _point = texture->GetFilterMode() == FilterMode::Point;
}

Color SampleTexture(const Texture* texture, Vector2 uv) { return TextureSampler(texture).Sample(uv); }

void ClearTarget(RasterTarget& t, const Color32* color, bool clearDepth) {
    if (t.x0 >= t.x1 || t.y0 >= t.y1) return;
    // A null colour leaves the pixels alone, so depth can be cleared by itself.
    const bool fillColor = color && t.pixels, fillDepth = clearDepth && t.depth;
    const size_t width = static_cast<size_t>(t.width), count = static_cast<size_t>(t.x1 - t.x0);
    const size_t first = static_cast<size_t>(t.y0) * width + static_cast<size_t>(t.x0);
    // The colour is stored as one 32-bit word per pixel, which the compiler turns into wide
    // stores (a pixel struct is stored one at a time).
    if (fillColor) {
        static_assert(sizeof(Color32) == 4);
        uint32_t word;
        std::memcpy(&word, color, sizeof word);
        auto* bytes = reinterpret_cast<unsigned char*>(t.pixels->data());
        for (int y = t.y0; y < t.y1; ++y) {
            unsigned char* row = bytes + (first + static_cast<size_t>(y - t.y0) * width) * sizeof(Color32);
            for (size_t i = 0; i < count; ++i) std::memcpy(row + i * sizeof word, &word, sizeof word);
        }
    }
    if (fillDepth) {
        float* d = t.depth->data();
        // Depth 1 is the far end, so later draws at any nearer depth pass the test.
        for (int y = t.y0; y < t.y1; ++y) std::fill_n(d + static_cast<size_t>(y) * width + static_cast<size_t>(t.x0), count, 1.0f);
    }
}

}  // namespace engine::detail
