#pragma once
// The software renderer's pixel pipeline, shared by cameras, blits and the canvas. Internal to
// the engine: callers outside engine/ use Camera, Graphics and Screenshot.
#include <algorithm>
#include <array>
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
int WrapTexelCoord(int i, int size, TextureWrapMode mode);

// Texel access for any texture that keeps CPU pixels (Texture2D, RenderTexture and kinds that
// expose `Texture::ReadablePixels`). No texture (or one without pixels) samples as opaque white,
// so an untextured draw is its colour; a render target not created yet is transparent black.
Color SampleTexture(const Texture* texture, Vector2 uv);
// The texture's pixels, or null.
const std::vector<Color32>* TexturePixels(const Texture* texture);

void BlendPixel(Color32& dst, const Color& src, BlendMode mode);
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
    const ScreenVertex* v[3] = {&v0, &v1, &v2};
    float inv = 1.0f / area;
    for (int y = iy0; y <= iy1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        for (int x = ix0; x <= ix1; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float e[3];
            bool inside = true;
            // e[i] belongs to the edge opposite vertex i.
            for (int i = 0; i < 3 && inside; ++i) {
                const ScreenVertex& p = *v[(i + 1) % 3];
                const ScreenVertex& q = *v[(i + 2) % 3];
                float ex = q.x - p.x, ey = q.y - p.y;
                e[i] = ex * (py - p.y) - ey * (px - p.x);
                inside = Covers(e[i], ex, ey);
            }
            if (!inside) continue;
            float b0 = e[0] * inv, b1 = e[1] * inv, b2 = e[2] * inv;
            float z = b0 * v0.z + b1 * v1.z + b2 * v2.z;
            size_t index = static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x);
            if (state.depthTest && t.depth && z > (*t.depth)[index]) continue;
            float iw = b0 * v0.invW + b1 * v1.invW + b2 * v2.invW;
            float rw = iw != 0 ? 1.0f / iw : 0.0f;
            Vector2 uv = (v0.uvw * b0 + v1.uvw * b1 + v2.uvw * b2) * rw;
            Color col = (v0.colw * b0 + v1.colw * b1 + v2.colw * b2) * rw;
            Color out;
            if (!shade(uv, col, x, y, out)) continue;
            BlendPixel((*t.pixels)[index], out, state.blend);
            if (state.depthWrite && t.depth) (*t.depth)[index] = z;
        }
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
