/*
 * Guards the triangle rasterizer in two ways. The first test draws random triangles twice, once
 * with a deliberately simple per-pixel loop and once with the real row-span fill, into two
 * surfaces that start out identical, and requires equal colour and depth afterwards. The second
 * renders a fixed scene through two cameras into several targets and compares a hash of the pixels
 * with pinned values. The random generator has a fixed seed, so a failing round can be repeated,
 * but adding or removing a draw from it changes all later rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine::test {
namespace {

using detail::BlendMode;
using detail::RasterState;
using detail::RasterTarget;
using detail::raster::ScreenVertex;

// The coverage rule written as plainly as possible: every pixel of the bounding box, every edge
// evaluated at the pixel centre. The rasterizer's row spans must give exactly its pixels.
template <class Shade>
void PlainFill(RasterTarget& t, const RasterState& state, ScreenVertex v0, ScreenVertex v1, ScreenVertex v2,
               Shade& shade) {
    // Twice the signed area; its sign tells the winding. Culling has to read it before the swap
    // below makes every area positive.
    float area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    // Written as a negated comparison so that a NaN area returns here too: NaN compares false with
    // everything, and a plain <= test would let it through.
    if (!(std::fabs(area) > 1e-12f)) return;
    if (state.cullBack && area > 0) return;
    if (area < 0) std::swap(v1, v2), area = -area;
    float minX = std::min({v0.x, v1.x, v2.x}), maxX = std::max({v0.x, v1.x, v2.x});
    float minY = std::min({v0.y, v1.y, v2.y}), maxY = std::max({v0.y, v1.y, v2.y});
    // Pixel x has its centre at x + 0.5, hence the shift by half; rounding outwards may add a
    // pixel, which the edge test then rejects. For f = 3.2 the shifted value is 2.7, giving 2 and
    // 3. The clamp comes before the cast because converting a float outside the range of int is
    // undefined, as it would be for a vertex at 1e20.
    auto lo = [](float f) { return static_cast<int>(std::floor(std::clamp(f - 0.5f, -1.0e7f, 1.0e7f))); };
    auto hi = [](float f) { return static_cast<int>(std::ceil(std::clamp(f - 0.5f, -1.0e7f, 1.0e7f))); };
    // x1 and y1 are exclusive, so the last pixel is one less. An empty range simply runs no loop.
    int ix0 = std::max(t.x0, lo(minX)), ix1 = std::min(t.x1 - 1, hi(maxX));
    int iy0 = std::max(t.y0, lo(minY)), iy1 = std::min(t.y1 - 1, hi(maxY));
    const ScreenVertex* v[3] = {&v0, &v1, &v2};
    float inv = 1.0f / area;
    for (int y = iy0; y <= iy1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        for (int x = ix0; x <= ix1; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float e[3];
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                // Edge i is the one opposite vertex i, so its value divided by the area is that
                // vertex's weight, and the three weights sum to 1 up to rounding.
                const ScreenVertex& p = *v[(i + 1) % 3];
                const ScreenVertex& q = *v[(i + 2) % 3];
                float ex = q.x - p.x, ey = q.y - p.y;
                e[i] = ex * (py - p.y) - ey * (px - p.x);
                // The edge direction goes in with the value because a centre exactly on the edge
                // gives 0, and the tie has to be settled by direction. The loop ends at the first
                // failure and leaves later entries of e unset, so they may be read only after the
                // inside check.
                inside = detail::raster::Covers(e[i], ex, ey);
            }
            if (!inside) continue;
            float b0 = e[0] * inv, b1 = e[1] * inv, b2 = e[2] * inv;
            float z = b0 * v0.z + b1 * v1.z + b2 * v2.z;
            size_t index = static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x);
            // Smaller z is nearer, and an equal depth passes, so of two draws at the same depth
            // the later one wins.
            if (state.depthTest && t.depth && z > (*t.depth)[index]) continue;
            // uvw and colw were multiplied by invW beforehand, which makes them linear on screen;
            // dividing by the interpolated invW undoes that. Halfway between u = 0 with invW 1 and
            // u = 1 with invW 0.5, the sums are 0.25 and 0.75, so u is 1/3 and not 1/2.
            float iw = b0 * v0.invW + b1 * v1.invW + b2 * v2.invW;
            float rw = iw != 0 ? 1.0f / iw : 0.0f;
            Vector2 uv = (v0.uvw * b0 + v1.uvw * b1 + v2.uvw * b2) * rw;
            Color col = (v0.colw * b0 + v1.colw * b1 + v2.colw * b2) * rw;
            Color out;
            // A pixel the shade refuses keeps its old depth as well as its old colour, so the
            // depth write has to stay after this line.
            if (!shade(uv, col, x, y, out)) continue;
            detail::BlendPixel((*t.pixels)[index], out, state.blend);
            if (state.depthWrite && t.depth) (*t.depth)[index] = z;
        }
    }
}

// A pixel and depth buffer with a scissored target over them. The target points at this object's
// own vectors, so a copied Surface would still draw into the original's.
struct Surface {
    int w, h;
    std::vector<Color32> pixels;
    std::vector<float> depth;
    RasterTarget target;
    Surface(int w_, int h_, int x0, int y0, int x1, int y1) : w(w_), h(h_), pixels(size_t(w_ * h_)), depth(size_t(w_ * h_)) {
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The start pattern depends only on the index, so two surfaces of one size begin
            // equal, and varied colours make a wrong blend or a stray write show.
            pixels[i] = Color32(uint8_t(i * 7), uint8_t(i * 13), uint8_t(i * 29), uint8_t(i * 3));
            // Depths cycle through 0, 0.1 up to 1, the range the vertices' z is drawn from, so the
            // depth test both passes and fails within a triangle.
            depth[i] = static_cast<float>(i % 11) / 10.0f;
        }
        target.pixels = &pixels;
        target.depth = &depth;
        target.width = w;
        target.height = h;
        target.viewport = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
        target.x0 = x0, target.y0 = y0, target.x1 = x1, target.y1 = y1;
    }
};

// A shade of the vertex colour alone, which skips pixels of a dark colour.
struct ColourOnly {
    // Declares that uv and pixel position are not used, which the unnamed parameters below bear
    // out. PlainFill does not read the flag, so it always takes the general path.
    static constexpr bool kVertexColourOnly = true;
    Color tint;
    bool operator()(Vector2, const Color& vc, int, int, Color& out) const {
        if (vc.r < 0.15f) return false;
        out = vc * tint;
        return true;
    }
};

TEST(Rasterizer, RowSpansCoverExactlyThePixelsOfThePerPixelEdgeTest) {
    // Random triangles of every scale (sub-pixel to far past the target), vertices snapped to pixel
    // centres and corners so that edges run through centres and the tie rule decides, shared
    // edges, slivers, non-finite and huge coordinates; each drawn with every state into a target
    // with a scissor. Colour, depth and skipped pixels must match the plain loop bit for bit.
    std::mt19937 rng(20261228);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto coord = [&](float size) {
        float scale = std::pow(10.0f, unit(rng) * 3.0f - 1.0f);  // 0.1 .. 100 target sizes
        // The cap at 3 holds coordinates within 1.5 target sizes of the middle: for size 20 they
        // run from -20 to 40. Small scales cluster the vertices near the middle and give tiny
        // triangles.
        float c = (unit(rng) - 0.5f) * size * std::min(scale, 3.0f) + size / 2;
        switch (rng() % 4) {
            case 0:
                return std::round(c) + 0.5f;  // a pixel centre
            case 1:
                return std::round(c);  // a pixel corner
            default:
                return c;
        }
    };
    bool greyVertices = false;
    auto vertex = [&](float x, float y) {
        ScreenVertex v;
        v.x = x;
        v.y = y;
        v.z = unit(rng);
        // At least 0.2, so the division by the interpolated value stays well away from zero inside
        // a triangle.
        v.invW = 0.2f + unit(rng);
        v.uvw = Vector2(unit(rng), unit(rng)) * v.invW;
        const float g = rng() % 2 ? 1.0f : unit(rng);
        // Alpha of a coloured vertex can reach 1.2, so values above 1 also go through blending.
        // The product with invW is what the fill expects to divide out again.
        v.colw = (greyVertices ? Color(g, g, g, g) : Color(unit(rng), unit(rng), unit(rng), unit(rng) * 1.2f)) * v.invW;
        return v;
    };
    const float kInf = std::numeric_limits<float>::infinity(), kNaN = std::numeric_limits<float>::quiet_NaN();
    int drawn = 0;
    for (int round = 0; round < 3000; ++round) {
        const int w = 5 + static_cast<int>(rng() % 40), h = 5 + static_cast<int>(rng() % 40);
        // White and grey vertices (every channel alike) take a shortcut of their own.
        greyVertices = round % 3 == 0;
        ScreenVertex a = vertex(coord(float(w)), coord(float(h)));
        ScreenVertex b = vertex(coord(float(w)), coord(float(h)));
        ScreenVertex c = vertex(coord(float(w)), coord(float(h)));
        // Five rounds in 23 get a special shape. As 23 is odd, each case meets both even and odd
        // rounds, and so both shades: round 4 puts NaN into b.y, round 27 infinity.
        switch (round % 23) {
            case 1:
                c.x = a.x + (b.x - a.x) * 0.5f, c.y = a.y + (b.y - a.y) * 0.5f + 0.01f;  // a sliver
                break;
            case 2:
                c.x = a.x, b.y = a.y;  // axis-aligned edges
                break;
            case 3:
                a.x = 1e20f;  // too far to evaluate edges without overflow
                break;
            case 4:
                b.y = (round & 1) ? kInf : kNaN;
                break;
            case 5:
                c.x = -3e9f, c.y = 2e9f;
                break;
            default:
                break;
        }
        // The scissor trims up to 3 pixels from each side. With w = 5 it can even be empty, from 3
        // to 2, and then nothing may be drawn.
        const int x0 = static_cast<int>(rng() % 4), y0 = static_cast<int>(rng() % 4);
        const int x1 = w - static_cast<int>(rng() % 4), y1 = h - static_cast<int>(rng() % 4);
        RasterState state;
        state.cullBack = rng() % 2;
        state.depthTest = rng() % 2;
        state.depthWrite = rng() % 2;
        state.blend = rng() % 2 ? BlendMode::Opaque : BlendMode::Alpha;
        auto shade = [](Vector2 uv, const Color& vc, int x, int y, Color& out) {
            // Skips by position, in row 0 at x = 0, 7, 14 and so on, so a span that hands over the
            // wrong x or y shows up as a difference.
            if ((x * 3 + y) % 7 == 0) return false;
            out = Color(uv.x, uv.y, vc.b, vc.a) * vc;
            return true;
        };
        ColourOnly colourOnly{Color(0.7f, 0.3f, 0.9f, 1.0f)};
        Surface expected(w, h, x0, y0, x1, y1), actual(w, h, x0, y0, x1, y1);
        // The same triangle again with its neighbour over the shared edge a-b.
        ScreenVertex d = vertex(coord(float(w)), coord(float(h)));
        // Odd rounds use the shade that needs everything, even rounds the colour-only one; grey
        // vertices come every third round and so meet both. The neighbour is passed as b, a, d, so
        // the shared edge is walked the opposite way and pixels on it test the tie rule.
        if (round % 2) {
            PlainFill(expected.target, state, a, b, c, shade);
            PlainFill(expected.target, state, b, a, d, shade);
            detail::raster::FillScreenTriangle(actual.target, state, a, b, c, shade);
            detail::raster::FillScreenTriangle(actual.target, state, b, a, d, shade);
        } else {
            PlainFill(expected.target, state, a, b, c, colourOnly);
            PlainFill(expected.target, state, b, a, d, colourOnly);
            detail::raster::FillScreenTriangle(actual.target, state, a, b, c, colourOnly);
            detail::raster::FillScreenTriangle(actual.target, state, b, a, d, colourOnly);
        }
        int differ = 0;
        for (size_t i = 0; i < expected.pixels.size(); ++i) {
            differ += expected.pixels[i] != actual.pixels[i];
            // Depth is compared by its bits: 0 and -0 count as different, and a NaN would match an
            // identical NaN, neither of which == would do.
            differ += std::memcmp(&expected.depth[i], &actual.depth[i], sizeof(float)) != 0;
        }
        ASSERT_EQ(differ, 0) << "round " << round << " (" << a.x << "," << a.y << ") (" << b.x << "," << b.y
                             << ") (" << c.x << "," << c.y << ")";
        // A fresh surface with the same arguments holds the starting pattern again, which shows
        // whether this round changed any pixel.
        std::vector<Color32> untouched = Surface(w, h, x0, y0, x1, y1).pixels;
        drawn += untouched != actual.pixels;
    }
    EXPECT_GT(drawn, 1500);  // most rounds draw something: the comparison is not vacuous
}

// Hashes the channels in order, so swapped pixels or channels change the result too. Overflow
// wraps, as unsigned arithmetic defines. The pinned values below belong to these two constants and
// this channel order.
uint64_t Fnv(const std::vector<Color32>& pixels) {
    uint64_t h = 1469598103934665603ull;
    for (const Color32& p : pixels)
        for (uint8_t byte : {p.r, p.g, p.b, p.a}) h = (h ^ byte) * 1099511628211ull;
    return h;
}

// Builds one drawable object of the scene. It sets the shared material, so two objects given the
// same one, such as the box and the mirrored cylinder, really share it and no instance is made.
SceneObject* Thing(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                   Vector3 position, Vector3 scale, Quaternion rotation = Quaternion::Identity()) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform()->SetPosition(position);
    o->GetTransform()->SetLocalScale(scale);
    o->GetTransform()->SetRotation(rotation);
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return o;
}

TEST(Rasterizer, ASceneOfEveryKindOfDrawKeepsItsPixels) {
    // Lit and unlit meshes, textures sampled by point and bilinearly with tiling, vertex colours,
    // transparent materials over opaque ones, a model mirrored by a negative scale, a box cut by
    // the near plane; seen by a perspective camera, an orthographic one into a part of the frame,
    // and into a 4x anti-aliased target. The pixels are pinned by their hash: a change to how the
    // renderer fills pixels that changes any of them shows here.
    Engine e(QuietOptions());
    auto texture = Texture2D::Create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel32(x, y, Color32(uint8_t(x * 32), uint8_t(y * 32), uint8_t((x ^ y) * 32), 255));
    texture->Apply();
    auto pointTexture = Texture2D::Create(4, 4);
    // Alpha runs from 128 to 248 over the 16 texels, so every one of them is partly transparent
    // where this texture is blended.
    for (int i = 0; i < 16; ++i) pointTexture->SetPixel32(i % 4, i / 4, Color32(uint8_t(i * 16), 200, 40, uint8_t(128 + i * 8)));
    pointTexture->Apply();
    pointTexture->SetFilterMode(FilterMode::Point);

    auto lit = Material::Create("Standard");
    lit->SetColor(Color(0.9f, 0.6f, 0.3f, 1));
    auto unlit = Material::Create("Unlit/Color");
    unlit->SetColor(Color(0.2f, 0.8f, 0.4f, 1));
    auto textured = Material::Create("Unlit/Texture");
    textured->SetMainTexture(texture);
    textured->SetMainTextureScale(Vector2(2, 1.5f));
    textured->SetMainTextureOffset(Vector2(0.25f, 0.1f));
    auto litTextured = Material::Create("Standard");
    litTextured->SetMainTexture(pointTexture);
    auto glass = Material::Create("Unlit/Color");
    glass->SetColor(Color(0.3f, 0.4f, 1.0f, 0.45f));
    glass->SetRenderQueue(Shader::QueueTransparent);
    auto fadedTexture = Material::Create("Unlit/Texture");
    fadedTexture->SetMainTexture(pointTexture);
    // Ten above the glass, so the two transparent quads have different queue values and their
    // order does not hang on distance alone.
    fadedTexture->SetRenderQueue(Shader::QueueTransparent + 10);

    auto painted = std::make_shared<Mesh>();
    painted->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.6f, 0}, {0.7f, 0.4f, 0}});
    painted->SetUv({{0, 0}, {1, 0}, {0.5f, 1}, {1, 1}});
    painted->SetColors({Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 0.8f), Color(1, 1, 0, 1)});
    // Both triangles wind the same way and share the edge between vertices 1 and 2, so a gap or
    // double fill along it would alter the picture.
    painted->SetTriangles({0, 2, 1, 1, 2, 3});

    Thing("Box", Mesh::CreateCube(), lit, {-1.1f, 0.3f, 1}, {0.8f, 1.1f, 0.7f}, Quaternion::Euler(20, 35, 10));
    Thing("Ball", Mesh::CreateSphere(), litTextured, {1.0f, 0.9f, 2}, {1.2f, 1.2f, 1.2f});
    Thing("Pill", Mesh::CreateCapsule(), unlit, {0.2f, -0.8f, 1.5f}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 0, 70));
    Thing("Floor", Mesh::CreatePlane(), textured, {0, -1.5f, 3}, {0.6f, 1, 0.6f});
    // A negative x scale reverses the winding on screen, so culling has to take the mirroring into
    // account or the far faces would show.
    Thing("Mirrored", Mesh::CreateCylinder(), lit, {1.6f, -0.6f, 1.2f}, {-0.4f, 0.6f, 0.4f}, Quaternion::Euler(15, 0, 0));
    Thing("Painted", painted, textured, {-0.3f, 1.1f, 0.5f}, {1.3f, 1.3f, 1});
    Thing("Glass", Mesh::CreateQuad(), glass, {-0.4f, 0.1f, 0.2f}, {1.6f, 1.2f, 1}, Quaternion::Euler(0, 25, 0));
    Thing("Faded", Mesh::CreateQuad(), fadedTexture, {0.6f, 0.2f, 0.4f}, {1.0f, 1.4f, 1}, Quaternion::Euler(10, -30, 5));
    // The cube spans z from -3.1 to -2.1 and the perspective camera stands at -3, so some corners
    // are behind the eye and must be clipped before dividing by w.
    Thing("Near", Mesh::CreateCube(), unlit, {-1.4f, -1.0f, -2.6f}, {1, 1, 1});  // crosses the near plane

    auto* perspective = SceneObject::Create("Perspective")->AddComponent<Camera>();
    perspective->GetTransform()->SetPosition({0, 0.2f, -3});
    perspective->SetClearFlags(CameraClearFlags::SolidColor);
    perspective->SetBackgroundColor(Color(0.1f, 0.1f, 0.15f, 1));
    auto* ortho = SceneObject::Create("Ortho")->AddComponent<Camera>();
    ortho->GetTransform()->SetPosition({0.3f, 0, -5});
    ortho->GetTransform()->SetRotation(Quaternion::Euler(5, -10, 0));
    ortho->SetOrthographic(true);
    ortho->SetOrthographicSize(2.2f);
    // Clears nothing, so it draws on top of the perspective picture and has to render second.
    ortho->SetClearFlags(CameraClearFlags::Nothing);
    // Fractions of the target: at 160 x 120 this is a 64 x 42 area starting at (88, 6).
    ortho->SetRect(Rect(0.55f, 0.05f, 0.4f, 0.35f));

    struct Case {
        int width, height, antiAliasing;
        uint64_t hash;
    };
    for (Case c : {Case{160, 120, 1, 0x331188ebcf176324ull}, Case{97, 131, 1, 0x3f13b0d34f061b43ull}, Case{64, 48, 4, 0x18964dfb10231d8ull}}) {
        RenderTexture target(c.width, c.height, 24);
        // Set before Create so that the target is made with this sample count.
        target.SetAntiAliasing(c.antiAliasing);
        target.Create();
        perspective->SetTargetTexture(&target);
        perspective->Render();
        ortho->SetTargetTexture(&target);
        ortho->Render();
        // The target lives only for this pass of the loop while the cameras outlive it, so both
        // must let go of it before it is destroyed.
        perspective->SetTargetTexture(nullptr);
        ortho->SetTargetTexture(nullptr);
        int covered = 0;
        for (const Color32& p : target.Data()) covered += p != Color32(Color(0.1f, 0.1f, 0.15f, 1));
        // More than a third of the pixels must differ from the background, 6400 at 160 x 120, so
        // an almost empty picture cannot pass merely because its hash was pinned.
        EXPECT_GT(covered, c.width * c.height / 3);
        // A mismatch prints the new hash in hex, ready to compare with the pinned one.
        EXPECT_EQ(Fnv(target.Data()), c.hash) << c.width << "x" << c.height << " x" << c.antiAliasing << ": 0x"
                                              << std::hex << Fnv(target.Data());
    }
}

}  // namespace
}  // namespace engine::test
