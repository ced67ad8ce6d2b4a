/*
 * Copies pixels between textures on the CPU. Blit either overwrites the whole destination with the
 * source, stretched to fit and tinted by the material's _Color, or, for one particular shader
 * name, alpha-blends the source as a stamp placed by _Scale and leaves pixels outside it alone.
 * Plain same-size copies take a shortcut, and the stamp works out its coordinates per column and
 * row to save work. CopyTexture is the strict variant: equal sizes, no sampling, and an error when
 * either side has no pixels.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Null when the texture cannot be written: a render texture that fails to create, a Texture2D that
// is not readable, or another kind. A render texture is created here on demand.
std::vector<Color32>* WritablePixels(Texture* texture) {
    if (auto* rt = dynamic_cast<RenderTexture*>(texture)) return rt->Create() ? &rt->MutableData() : nullptr;
    if (auto* t2 = dynamic_cast<Texture2D*>(texture)) return t2->IsReadable() ? &t2->MutableData() : nullptr;
    return nullptr;
}

// The shader name alone switches Blit into stamp mode.
bool IsWatermarkPass(const Material* m) {
    return m && m->ShaderName() == "Hidden/Recording/BlitCopyDiscard";
}

}  // namespace

void Graphics::Blit(Texture* source, RenderTexture* dest) {
    Blit(source, dest, nullptr, -1);
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int /*pass*/) {
    if (!dest) {
        Debug::LogWarning("Graphics.Blit to the screen is dropped: the headless screen keeps no pixels");
        return;
    }
    // Must come before the pixel buffer and size are used; a failed create drops the blit.
    if (!dest->Create()) return;
    std::vector<Color32>& out = dest->MutableData();
    int w = dest->Width(), h = dest->Height();
    // Reading and writing one texture: sample a copy.
    std::vector<Color32> copy;
    const Texture* src = source;
    if (source == dest) copy = out;
    const detail::TextureSampler sampler(src);
    auto sample = [&](Vector2 uv) -> Color {
        if (source != dest) return sampler.Sample(uv);
        // Nearest texel: at width 4, u 0.625 gives 2.5 and so texel 2. The clamp keeps u = 1,
        // which would give 4, on the last texel.
        int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(w)), 0, w - 1);
        int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(h)), 0, h - 1);
        return copy[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    };
    bool watermark = IsWatermarkPass(material);
    // x and y scale the coordinates about the centre, z and w shift them. A larger scale makes a
    // smaller stamp, since it is applied to the destination's coordinates.
    Vector4 scale = watermark ? material->GetVector("_Scale") : Vector4(1, 1, 0, 0);
    Color tint = Color::White();
    if (!watermark && material && material->HasProperty("_Color")) tint = material->GetColor("_Color");
    auto centre = [](int i, int n) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(n); };
    // Only an untinted copy may skip the sampling loop, as the tint is multiplied in there.
    if (!watermark && source != dest && tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1 && source && source->Width() == w &&
        source->Height() == h) {
        // A same-size copy samples every texel at its own centre, which is the texel itself.
        if (const std::vector<Color32>* from = detail::TexturePixels(source)) {
            std::copy_n(from->begin(), out.size(), out.begin());
        } else {
            // A source without a pixel list is sampled once in the middle, and that colour fills
            // the destination.
            std::fill(out.begin(), out.end(), Color32(detail::SampleTexture(source, Vector2(0.5f, 0.5f))));
        }
        return;
    }
    // The stamp covers the pixels whose mapped coordinate lies in [0, 1]; the map is linear on each
    // axis, so only a band of columns and rows (widened against rounding) needs the test below.
    auto band = [&](float factor, float offset, int n, int& lo, int& hi) {
        lo = 0, hi = n;
        // A zero factor cannot be divided by, so the full range is kept and the test on each pixel
        // decides.
        if (!watermark || factor == 0 || !std::isfinite(factor) || !std::isfinite(offset)) return;
        // u at which (u - 0.5) * factor + 0.5 + offset is 0 and 1.
        float u0 = (-0.5f - offset) / factor + 0.5f, u1 = (0.5f - offset) / factor + 0.5f;
        // A negative factor mirrors the stamp and swaps its ends.
        if (u0 > u1) std::swap(u0, u1);
        // With factor 2, offset 0 and n 100, u runs from 0.25 to 0.75, giving the band 22 to 78
        // (end excluded) around the covered pixels 25 to 74.
        const float first = std::floor(u0 * static_cast<float>(n) - 0.5f) - 2;
        const float last = std::ceil(u1 * static_cast<float>(n) - 0.5f) + 3;
        // Clamped while still a float, because converting an out-of-range float to int is
        // undefined.
        lo = static_cast<int>(std::clamp(first, 0.0f, static_cast<float>(n)));
        hi = static_cast<int>(std::clamp(last, 0.0f, static_cast<float>(n)));
    };
    int x0, x1, y0, y1;
    band(scale.x, scale.z, w, x0, x1);
    band(scale.y, scale.w, h, y0, y1);
    // Pixel centres and their mapped coordinates depend on one axis each: worked out once per
    // column and row.
    std::vector<float> ux(static_cast<size_t>(std::max(0, x1 - x0))), mx(ux.size());
    for (int x = x0; x < x1; ++x) {
        ux[static_cast<size_t>(x - x0)] = centre(x, w);
        mx[static_cast<size_t>(x - x0)] = (ux[static_cast<size_t>(x - x0)] - 0.5f) * scale.x + 0.5f + scale.z;
    }
    // Inside the stamp the mapped coordinates are finite: the texels and weights of each column
    // are found once.
    const bool byAxis = watermark && source != dest && sampler.HasPixels();
    std::vector<detail::TextureSampler::Axis> columns(byAxis ? mx.size() : 0);
    // Columns outside the stamp keep a default entry; the row loop skips them by the same test, so
    // the two must stay in step.
    for (size_t i = 0; i < columns.size(); ++i)
        if (mx[i] >= 0 && mx[i] <= 1) columns[i] = sampler.AlongX(mx[i]);
    for (int y = y0; y < y1; ++y) {
        const float uy = centre(y, h);
        const float my = (uy - 0.5f) * scale.y + 0.5f + scale.w;
        // The negated form also rejects NaN, which would pass a plain my < 0 || my > 1 check.
        if (watermark && !(my >= 0 && my <= 1)) continue;
        Color32* row = out.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        if (byAxis) {
            const detail::TextureSampler::Axis along = sampler.AlongY(my);
            for (int x = x0; x < x1; ++x) {
                const size_t i = static_cast<size_t>(x - x0);
                if (!(mx[i] >= 0 && mx[i] <= 1)) continue;
                detail::BlendPixel(row[x], sampler.Sample(columns[i], along), detail::BlendMode::Alpha);
            }
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            Color32& px = row[x];
            const size_t i = static_cast<size_t>(x - x0);
            if (!watermark) {
                // Outside stamp mode the pixel is replaced, alpha included, not blended.
                px = Color32(sample(Vector2(ux[i], uy)) * tint);
                continue;
            }
            if (!(mx[i] >= 0 && mx[i] <= 1)) continue;
            detail::BlendPixel(px, sample(Vector2(mx[i], my)), detail::BlendMode::Alpha);
        }
    }
}

void Graphics::CopyTexture(Texture* source, Texture* dest) {
    if (!source || !dest) {
        Debug::LogError("Graphics.CopyTexture: source or destination is null");
        return;
    }
    if (source->Width() != dest->Width() || source->Height() != dest->Height()) {
        Debug::LogError("Graphics.CopyTexture called with mismatching sizes (" +
                        std::to_string(source->Width()) + "x" + std::to_string(source->Height()) + " to " +
                        std::to_string(dest->Width()) + "x" + std::to_string(dest->Height()) + ")");
        return;
    }
    const std::vector<Color32>* from = detail::TexturePixels(source);
    std::vector<Color32>* to = WritablePixels(dest);
    if (!from || !to) {
        Debug::LogError("Graphics.CopyTexture: a texture has no pixels");
        return;
    }
    // Copying a texture onto itself leaves nothing to do.
    if (from != to) *to = *from;
}

}  // namespace engine
