#pragma once
// The software renderer's pixel pipeline, shared by cameras, blits and the canvas. Internal to
// the engine: callers outside engine/ use Camera, Graphics and Screenshot.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <cmath>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/TextureFormat.h"

namespace engine {
class Texture;
class Camera;
}  // namespace engine

namespace engine::detail {

// What a draw writes to: pixels (row 0 at the bottom), an optional depth buffer (0 near, 1 far),
// the viewport that clip space maps onto and the scissor (pixels [x0, x1) x [y0, y1)).
struct RasterTarget {
    std::vector<Color32>* pixels = nullptr;
    std::vector<float>* depth = nullptr;
    int width = 0, height = 0;
    Rect viewport;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // Scissor narrowed to a pixel rect (rounded to pixel centres inside it).
    void Clip(const Rect& pixels);
};

struct RasterVertex {
    Vector4 clip;  // clip-space position
    Vector2 uv;
    Color color = Color::White();
};

enum class BlendMode { Opaque, Alpha };

struct RasterState {
    bool cullBack = false;
    bool depthTest = false;
    bool depthWrite = false;
    BlendMode blend = BlendMode::Alpha;
};

// A texel index wrapped or clamped by a texture's wrap mode.
inline int WrapTexelCoord(int i, int size, TextureWrapMode mode) {
    // Every mode leaves an index inside the texture as it is.
    if (i >= 0 && i < size) return i;
    switch (mode) {
        case TextureWrapMode::Repeat: {
            int m = i % size;
            return m < 0 ? m + size : m;
        }
        case TextureWrapMode::Mirror: {
            int period = 2 * size;
            int m = i % period;
            if (m < 0) m += period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            int m = i < 0 ? -i - 1 : i;
            return std::clamp(m, 0, size - 1);
        }
        case TextureWrapMode::Clamp:
            break;
    }
    return std::clamp(i, 0, size - 1);
}

// Texel access for any texture that keeps CPU pixels (Texture2D, RenderTexture and kinds that
// expose `Texture::ReadablePixels`). No texture (or one without pixels) samples as opaque white,
// so an untextured draw is its colour; a render target not created yet is transparent black.
Color SampleTexture(const Texture* texture, Vector2 uv);
// The texture's pixels, or null.
const std::vector<Color32>* TexturePixels(const Texture* texture);

// `SampleTexture` with the texture's state looked up once, for a draw that samples it per pixel.
class TextureSampler {
public:
    explicit TextureSampler(const Texture* texture);
    // Every sample is opaque white (no texture, or one without pixels that is not a render target).
    bool IsWhite() const { return !_pixels && !_clear; }
    Color Sample(Vector2 uv) const {
        if (!_pixels) return _clear ? Color::Clear() : Color::White();
        if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return Color::Clear();
        return Sample(AlongX(uv.x), AlongY(uv.y));
    }

    // A sample split by axis, for draws that sample a grid of coordinates: the texels (wrapped)
    // and the weight that one coordinate gives on its axis, worked out once per column or row.
    // Only for a texture with pixels and finite coordinates.
    struct Axis {
        int i0 = 0, i1 = 0;
        float t = 0;
    };
    bool HasPixels() const { return _pixels != nullptr; }
    Axis AlongX(float u) const { return Along(u, _w); }
    Axis AlongY(float v) const { return Along(v, _h); }
    Color Sample(const Axis& x, const Axis& y) const {
        if (_point) return At(x.i0, y.i0);
        Color bottom = Color::LerpUnclamped(At(x.i0, y.i0), At(x.i1, y.i0), x.t);
        Color top = Color::LerpUnclamped(At(x.i0, y.i1), At(x.i1, y.i1), x.t);
        return Color::LerpUnclamped(bottom, top, y.t);
    }

private:
    Axis Along(float u, int size) const {
        float f = u * static_cast<float>(size);
        if (_point) {
            const int i = WrapTexelCoord(ToInt(std::floor(f)), size, _wrap);
            return {i, i, 0.0f};
        }
        f -= 0.5f;
        const float f0 = std::floor(f);
        const int i = ToInt(f0);
        return {WrapTexelCoord(i, size, _wrap), WrapTexelCoord(i + 1, size, _wrap), f - f0};
    }
    static int ToInt(float f) { return static_cast<int>(std::clamp(f, -1.0e8f, 1.0e8f)); }
    // Color32's conversion (b / 255), looked up instead of divided.
    static constexpr std::array<float, 256> kByteValues = [] {
        std::array<float, 256> v{};
        for (int i = 0; i < 256; ++i) v[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
        return v;
    }();
    // The texel at wrapped indices.
    Color At(int x, int y) const {
        const Color32 p = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x)];
        return {kByteValues[p.r], kByteValues[p.g], kByteValues[p.b], kByteValues[p.a]};
    }
    const Color32* _pixels = nullptr;
    bool _clear = false;  // a render target not created yet
    bool _point = false;
    int _w = 0, _h = 0;
    TextureWrapMode _wrap = TextureWrapMode::Repeat;
};

// `Color32(c)` for the pixel loops: round(clamp01(c) * 255) per channel, halves to even, NaN as
// 0. Adding and taking away 2^23 rounds a float in [0, 2^23) to an integer in the FPU's
// round-to-nearest-even mode, which gives Mathf::Round's result without its floor and fmod.
inline uint8_t PixelByte(float c) {
    if (std::isnan(c)) return 0;
    const float v = std::clamp(c, 0.0f, 1.0f) * 255.0f;
    return static_cast<uint8_t>((v + 8388608.0f) - 8388608.0f);
}
inline Color32 PixelColor(const Color& c) { return {PixelByte(c.r), PixelByte(c.g), PixelByte(c.b), PixelByte(c.a)}; }

inline void BlendPixel(Color32& dst, const Color& src, BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        dst = PixelColor(src);
        return;
    }
    float a = std::clamp(src.a, 0.0f, 1.0f);
    if (a >= 1.0f) {
        dst = PixelColor(src);
        return;
    }
    if (a <= 0.0f) return;
    Color d = dst;
    Color out(src.r * a + d.r * (1 - a), src.g * a + d.g * (1 - a), src.b * a + d.b * (1 - a),
              a + d.a * (1 - a));
    dst = PixelColor(out);
}
// Fills the scissor rect with a colour (and resets the depth there when a depth buffer is set).
void ClearTarget(RasterTarget& target, const Color32* color, bool clearDepth);

// Clip space of a pixel position on the target: overlay drawing places quads in pixels.
inline Vector4 PixelToClip(const RasterTarget& t, float x, float y) {
    float w = t.viewport.width > 0 ? t.viewport.width : 1.0f;
    float h = t.viewport.height > 0 ? t.viewport.height : 1.0f;
    return {(x - t.viewport.x) / w * 2.0f - 1.0f, (y - t.viewport.y) / h * 2.0f - 1.0f, 0.0f, 1.0f};
}

// Draws one triangle. `shade(uv, vertexColor, x, y, out)` gives the pixel's colour, or false
// to leave it. Coverage samples pixel centres with a top-left rule, so two triangles sharing an
// edge never touch one pixel twice. Triangles are clipped at the near plane.
template <class Shade>
void DrawTriangle(RasterTarget& t, const RasterState& state, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, Shade&& shade);

// ---- implementation ----

namespace raster {

struct ScreenVertex {
    float x, y, z, invW;
    Vector2 uvw;  // uv / w
    Color colw;   // colour / w
};

inline RasterVertex LerpVertex(const RasterVertex& p, const RasterVertex& q, float s) {
    RasterVertex r;
    r.clip = Vector4(p.clip.x + (q.clip.x - p.clip.x) * s, p.clip.y + (q.clip.y - p.clip.y) * s,
                     p.clip.z + (q.clip.z - p.clip.z) * s, p.clip.w + (q.clip.w - p.clip.w) * s);
    r.uv = p.uv + (q.uv - p.uv) * s;
    r.color = Color::LerpUnclamped(p.color, q.color, s);
    return r;
}

// The top-left rule for a counter-clockwise triangle (y up): a pixel centre exactly on an edge
// belongs to it when the edge is a left edge (runs downwards) or a top edge (runs leftwards).
inline bool Covers(float e, float ex, float ey) {
    if (e > 0) return true;
    if (e < 0) return false;
    return ey < 0 || (ey == 0 && ex < 0);
}

// Shades one covered pixel: depth test, perspective-correct attributes, blend, depth write. `e`
// holds the three edge values at the pixel centre.
// A shade that is a function of the interpolated vertex colour alone (it ignores uv and the pixel
// position) may say so with `static constexpr bool kVertexColourOnly = true`.
template <class Shade>
concept VertexColourOnly = requires { requires std::remove_cvref_t<Shade>::kVertexColourOnly; };

// The last opaque pixel a colour-only shade gave for one grey vertex colour: across a triangle of
// white vertices the interpolated colour takes one or two values, so the shade and the conversion
// to bytes run once for each instead of once per pixel.
struct GreyPixelCache {
    uint32_t bits = 0;
    bool valid = false, drawn = false;
    Color32 value;
};

// With `kGrey` the three vertex colours each have four equal channels (as white vertices do): the
// one channel interpolated is what each of the four would be.
template <bool kGrey, class Shade>
inline void ShadePixel(RasterTarget& t, const RasterState& state, const ScreenVertex& v0, const ScreenVertex& v1,
                       const ScreenVertex& v2, float inv, const float (&e)[3], int x, int y, size_t index,
                       Shade& shade, GreyPixelCache& cache) {
    float b0 = e[0] * inv, b1 = e[1] * inv, b2 = e[2] * inv;
    float z = b0 * v0.z + b1 * v1.z + b2 * v2.z;
    if (state.depthTest && t.depth && z > (*t.depth)[index]) return;
    float iw = b0 * v0.invW + b1 * v1.invW + b2 * v2.invW;
    float rw = iw != 0 ? 1.0f / iw : 0.0f;
    if constexpr (kGrey && VertexColourOnly<Shade>) {
        if (state.blend == BlendMode::Opaque) {
            const float k = (v0.colw.r * b0 + v1.colw.r * b1 + v2.colw.r * b2) * rw;
            const uint32_t bits = std::bit_cast<uint32_t>(k);
            if (!cache.valid || cache.bits != bits) {
                Color out;
                cache.drawn = shade(Vector2(), Color(k, k, k, k), x, y, out);
                if (cache.drawn) cache.value = PixelColor(out);
                cache.bits = bits;
                cache.valid = true;
            }
            if (!cache.drawn) return;
            (*t.pixels)[index] = cache.value;
            if (state.depthWrite && t.depth) (*t.depth)[index] = z;
            return;
        }
    }
    Vector2 uv = (v0.uvw * b0 + v1.uvw * b1 + v2.uvw * b2) * rw;
    Color col;
    if constexpr (kGrey) {
        const float k = (v0.colw.r * b0 + v1.colw.r * b1 + v2.colw.r * b2) * rw;
        col = Color(k, k, k, k);
    } else {
        col = (v0.colw * b0 + v1.colw * b1 + v2.colw * b2) * rw;
    }
    Color out;
    if (!shade(uv, col, x, y, out)) return;
    BlendPixel((*t.pixels)[index], out, state.blend);
    if (state.depthWrite && t.depth) (*t.depth)[index] = z;
}

// A colour whose four channels have the same bits.
inline bool IsGrey(const Color& c) {
    const uint32_t r = std::bit_cast<uint32_t>(c.r);
    return r == std::bit_cast<uint32_t>(c.g) && r == std::bit_cast<uint32_t>(c.b) && r == std::bit_cast<uint32_t>(c.a);
}

// Below this size every edge value of a pixel in the target is a finite float; beyond it (or for
// non-finite vertices) pixels are tested one by one.
inline constexpr float kSpanCoordLimit = 1.0e15f;

template <class Shade>
void FillScreenTriangle(RasterTarget& t, const RasterState& state, ScreenVertex v0, ScreenVertex v1,
                        ScreenVertex v2, Shade& shade) {
    float area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (!(std::fabs(area) > 1e-12f)) return;
    // Front faces wind clockwise on screen (negative area with y up).
    if (state.cullBack && area > 0) return;
    if (area < 0) std::swap(v1, v2), area = -area;
    float minX = std::min({v0.x, v1.x, v2.x}), maxX = std::max({v0.x, v1.x, v2.x});
    float minY = std::min({v0.y, v1.y, v2.y}), maxY = std::max({v0.y, v1.y, v2.y});
    auto lo = [](float f) { return static_cast<int>(std::floor(std::clamp(f - 0.5f, -1.0e7f, 1.0e7f))); };
    auto hi = [](float f) { return static_cast<int>(std::ceil(std::clamp(f - 0.5f, -1.0e7f, 1.0e7f))); };
    int ix0 = std::max(t.x0, lo(minX)), ix1 = std::min(t.x1 - 1, hi(maxX));
    int iy0 = std::max(t.y0, lo(minY)), iy1 = std::min(t.y1 - 1, hi(maxY));
    if (ix0 > ix1 || iy0 > iy1) return;
    float inv = 1.0f / area;
    // Edge i is opposite vertex i, from p to q; its value at a pixel centre is
    // ex * (py - p.y) - ey * (px - p.x), computed in exactly this form wherever it is used.
    struct Edge {
        float px, py, ex, ey;
    };
    const Edge edges[3] = {{v1.x, v1.y, v2.x - v1.x, v2.y - v1.y},
                           {v2.x, v2.y, v0.x - v2.x, v0.y - v2.y},
                           {v0.x, v0.y, v1.x - v0.x, v1.y - v0.y}};
    const size_t width = static_cast<size_t>(t.width);
    bool bounded = true;
    for (const ScreenVertex* v : {&v0, &v1, &v2})
        bounded = bounded && std::fabs(v->x) <= kSpanCoordLimit && std::fabs(v->y) <= kSpanCoordLimit;
    if (!bounded) {
        // Far or broken vertices: the plain test of every pixel of the box.
        for (int y = iy0; y <= iy1; ++y) {
            float py = static_cast<float>(y) + 0.5f;
            for (int x = ix0; x <= ix1; ++x) {
                float px = static_cast<float>(x) + 0.5f;
                float e[3];
                bool inside = true;
                for (int i = 0; i < 3 && inside; ++i) {
                    const Edge& g = edges[i];
                    e[i] = g.ex * (py - g.py) - g.ey * (px - g.px);
                    inside = Covers(e[i], g.ex, g.ey);
                }
                GreyPixelCache unused;
                if (inside)
                    ShadePixel<false>(t, state, v0, v1, v2, inv, e, x, y,
                                      static_cast<size_t>(y) * width + static_cast<size_t>(x), shade, unused);
            }
        }
        return;
    }
    const bool grey = IsGrey(v0.colw) && IsGrey(v1.colw) && IsGrey(v2.colw);
    GreyPixelCache cache;
    for (int y = iy0; y <= iy1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        float rowTerm[3];
        for (int i = 0; i < 3; ++i) rowTerm[i] = edges[i].ex * (py - edges[i].py);
        // Along a row each edge value is monotonic in x (a rounded subtraction and product keep
        // order), so the pixels inside one edge are a prefix or a suffix of the row and the
        // triangle's pixels one run. Each end is estimated from the edge's crossing and then
        // settled by the exact test of the pixels beside it.
        int xs = ix0, xe = ix1;
        for (int i = 0; i < 3 && xs <= xe; ++i) {
            const Edge& g = edges[i];
            auto inside = [&](int x) {
                float e = rowTerm[i] - g.ey * ((static_cast<float>(x) + 0.5f) - g.px);
                return Covers(e, g.ex, g.ey);
            };
            if (g.ey == 0) {
                if (!inside(xs)) xe = xs - 1;
                continue;
            }
            const float cross = g.px + rowTerm[i] / g.ey - 0.5f;  // x where the value is about 0
            if (g.ey > 0) {
                // Inside up to the crossing.
                int b = static_cast<int>(std::clamp(std::floor(cross), static_cast<float>(xs - 1), static_cast<float>(xe)));
                while (b < xe && inside(b + 1)) ++b;
                while (b >= xs && !inside(b)) --b;
                xe = b;
            } else {
                // Inside from the crossing on.
                int f = static_cast<int>(std::clamp(std::ceil(cross), static_cast<float>(xs), static_cast<float>(xe + 1)));
                while (f > xs && inside(f - 1)) --f;
                while (f <= xe && !inside(f)) ++f;
                xs = f;
            }
        }
        const size_t row = static_cast<size_t>(y) * width;
        auto fill = [&]<bool kGrey>() {
            for (int x = xs; x <= xe; ++x) {
                float px = static_cast<float>(x) + 0.5f;
                float e[3];
                for (int i = 0; i < 3; ++i) e[i] = rowTerm[i] - edges[i].ey * (px - edges[i].px);
                ShadePixel<kGrey>(t, state, v0, v1, v2, inv, e, x, y, row + static_cast<size_t>(x), shade, cache);
            }
        };
        if (grey)
            fill.template operator()<true>();
        else
            fill.template operator()<false>();
    }
}

}  // namespace raster

template <class Shade>
void DrawTriangle(RasterTarget& t, const RasterState& state, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, Shade&& shade) {
    if (!t.pixels || t.x0 >= t.x1 || t.y0 >= t.y1) return;
    // Clip against the near plane (z >= -w) and keep w positive.
    std::array<RasterVertex, 3> in{a, b, c};
    std::array<RasterVertex, 4> poly;
    int n = 0;
    constexpr float kEps = 1e-6f;
    auto dist = [](const RasterVertex& v) { return v.clip.z + v.clip.w; };
    for (int i = 0; i < 3; ++i) {
        const RasterVertex& p = in[static_cast<size_t>(i)];
        const RasterVertex& q = in[static_cast<size_t>((i + 1) % 3)];
        float dp = dist(p), dq = dist(q);
        if (dp >= 0 && p.clip.w > kEps) poly[static_cast<size_t>(n++)] = p;
        if ((dp >= 0) != (dq >= 0) && n < 4)
            poly[static_cast<size_t>(n++)] = raster::LerpVertex(p, q, dp / (dp - dq));
    }
    if (n < 3) return;
    std::array<raster::ScreenVertex, 4> s;
    for (int i = 0; i < n; ++i) {
        const RasterVertex& v = poly[static_cast<size_t>(i)];
        float w = v.clip.w > kEps ? v.clip.w : kEps;
        float iw = 1.0f / w;
        raster::ScreenVertex& o = s[static_cast<size_t>(i)];
        o.x = t.viewport.x + (v.clip.x * iw + 1.0f) * 0.5f * t.viewport.width;
        o.y = t.viewport.y + (v.clip.y * iw + 1.0f) * 0.5f * t.viewport.height;
        o.z = (v.clip.z * iw + 1.0f) * 0.5f;
        o.invW = iw;
        o.uvw = v.uv * iw;
        o.colw = v.color * iw;
    }
    for (int i = 1; i + 1 < n; ++i)
        raster::FillScreenTriangle(t, state, s[0], s[static_cast<size_t>(i)], s[static_cast<size_t>(i + 1)],
                                   shade);
}

}  // namespace engine::detail
