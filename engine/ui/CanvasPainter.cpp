// Draws canvases with the software renderer: the overlay ones onto the screen, the others
// through the camera that shows them.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SceneDraw.h"
#include "engine/render/Sprite.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::detail {

namespace {

// Draws canvas trees into a raster target. Images, raw images and glyphs all become quads over
// local rects, and a shade callback then decides for each pixel whether and in what colour it is
// drawn. Nothing here changes while painting, so one painter serves a whole pass.
struct Painter {
    const Camera* camera;  // null: overlay, canvas units are screen pixels
    Matrix4x4 viewProj;

    Vector4 ToClip(const RasterTarget& t, const Vector3& world) const {
        if (!camera) return PixelToClip(t, world.x, world.y);
        return viewProj * Vector4(world.x, world.y, world.z, 1.0f);
    }

    // The target pixels a local rect of `rt` covers (a box around its projected corners).
    Rect PixelBox(const RasterTarget& t, const Matrix4x4& toWorld, const Rect& local) const {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        // Bit 0 of i picks left or right, bit 1 bottom or top, which gives the four corners. The
        // result is an upright box, so a rotated rect clips to its bounds rather than to its true
        // edges.
        for (int i = 0; i < 4; ++i) {
            Vector3 p = toWorld.MultiplyPoint3x4(
                Vector3(i & 1 ? local.XMax() : local.XMin(), i & 2 ? local.YMax() : local.YMin(), 0));
            Vector4 c = ToClip(t, p);
            if (c.w <= 1e-6f) return Rect(t.viewport);  // crosses the camera: do not clip
            // Divides by w and maps -1..1 onto the viewport: 0.5 in a viewport 800 wide starting
            // at 0 lands on pixel 600.
            float x = t.viewport.x + (c.x / c.w + 1) * 0.5f * t.viewport.width;
            float y = t.viewport.y + (c.y / c.w + 1) * 0.5f * t.viewport.height;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
        return Rect::MinMaxRect(minX, minY, maxX, maxY);
    }

    // Draws `local` (a rect in the object's space) with local coordinates 0..1 across it;
    // `shade(local01, out)` colours each pixel.
    template <class Shade>
    void Quad(RasterTarget& t, const Matrix4x4& toWorld, const Rect& local, Shade&& shade) const {
        if (local.width == 0 || local.height == 0) return;
        RasterVertex v[4];
        for (int i = 0; i < 4; ++i) {
            float lx = i & 1 ? 1.0f : 0.0f, ly = i & 2 ? 1.0f : 0.0f;
            Vector3 p =
                toWorld.MultiplyPoint3x4(Vector3(local.x + lx * local.width, local.y + ly * local.height, 0));
            v[i].clip = ToClip(t, p);
            v[i].uv = Vector2(lx, ly);
        }
        RasterState state;
        // The depth test lets scene geometry hide a canvas seen through a camera; an overlay skips
        // it and covers what is there.
        state.depthTest = camera != nullptr;
        // A false from the shader is passed on and leaves the pixel undrawn, which is how glyph
        // gaps and unfilled parts stay clear.
        auto fn = [&](Vector2 uv, const Color&, int, int, Color& out) { return shade(uv, out); };
        // Corners are 0 bottom left, 1 bottom right, 2 top left and 3 top right; the triangles
        // share the diagonal from 0 to 3 and wind the same way.
        DrawTriangle(t, state, v[0], v[3], v[1], fn);
        DrawTriangle(t, state, v[3], v[0], v[2], fn);
    }

    void PaintImage(RasterTarget& t, const Image& image, const Matrix4x4& toWorld) const;
    void PaintRawImage(RasterTarget& t, const RawImage& image, const Matrix4x4& toWorld) const;
    void PaintText(RasterTarget& t, const Text& text, const Matrix4x4& toWorld) const;
    // Paints `node` and what lies under it, less the canvases under it that sort on their own
    // (they are painted in their own turn); `start` is the node a turn begins with.
    void PaintObject(RasterTarget& t, Transform* node, bool start = false) const;
};

float Frac(float f) {
    // Unlike fmod, this keeps negatives in range: -0.25 gives 0.75.
    return f - std::floor(f);
}

// Whether local point p (0..1 across the rect) lies in the filled part of a filled image.
bool InFill(const Image& image, Vector2 p) {
    float amount = std::clamp(image.FillAmount(), 0.0f, 1.0f);
    if (amount >= 1) return true;
    // Settled first because at 0 the comparisons below would still accept the very edge, such as a
    // p.x of 0.
    if (amount <= 0) return false;
    int origin = image.FillOrigin();
    switch (image.GetFillMethod()) {
        case Image::FillMethod::Horizontal:
            // At 0.3 the right origin fills x from 0.7 up, the other one x up to 0.3.
            return origin == Image::Right ? p.x >= 1 - amount : p.x <= amount;
        case Image::FillMethod::Vertical:
            return origin == Image::Top ? p.y >= 1 - amount : p.y <= amount;
        case Image::FillMethod::Radial90:
        case Image::FillMethod::Radial180:
        case Image::FillMethod::Radial360: {
            constexpr float kPi = 3.14159265f;
            float span = image.GetFillMethod() == Image::FillMethod::Radial90    ? kPi / 2
                         : image.GetFillMethod() == Image::FillMethod::Radial180 ? kPi
                                                                                 : 2 * kPi;
            // Centre and starting direction of the sweep for the origin.
            Vector2 centre(0.5f, 0.5f);
            float start = 0;
            if (image.GetFillMethod() == Image::FillMethod::Radial90) {
                const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                centre = corners[origin & 3];
                // Each next corner turns the start a quarter clockwise: corner 0 starts straight
                // up, corner 1 to the right, so a clockwise sweep crosses the rect from one edge
                // to the other.
                start = kPi / 2 - static_cast<float>(origin & 3) * kPi / 2;
            } else if (image.GetFillMethod() == Image::FillMethod::Radial180) {
                const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
                centre = edges[origin & 3];
                start = kPi - static_cast<float>(origin & 3) * kPi / 2;
            } else {
                const float dirs[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
                start = dirs[origin & 3];
            }
            float a = std::atan2(p.y - centre.y, p.x - centre.x) - start;
            // atan2 grows counterclockwise, so a clockwise sweep negates the angle.
            if (image.FillClockwise()) a = -a;
            a = std::fmod(a, 2 * kPi);
            // fmod keeps the sign, so negative angles move up by a turn; the comparison needs a
            // value from 0 to a full turn.
            if (a < 0) a += 2 * kPi;
            // For a clockwise quarter fill from corner 0 at 0.5 the limit is 0.785: p (0.2, 0.5)
            // lies 0.38 past the start and is filled, p (0.5, 0.2) lies 1.19 past it and is not.
            return a <= amount * span;
        }
    }
    return true;
}

void Painter::PaintImage(RasterTarget& t, const Image& image, const Matrix4x4& toWorld) const {
    if (image.SpriteMissing()) return;
    Color color = image.DrawnColor();
    const std::shared_ptr<Sprite>& sprite = image.OverrideSprite();
    const Texture* texture = sprite ? sprite->GetTexture().get() : nullptr;
    Rect uvRect = sprite ? sprite->TextureRectUV() : Rect(0, 0, 1, 1);
    Rect local = image.DrawnRect();
    Vector2 tiles(1, 1);
    if (image.GetType() == Image::Type::Tiled && sprite) {
        float ppu = image.PixelsPerUnit();
        float tw = sprite->GetRect().width / ppu, th = sprite->GetRect().height / ppu;
        // A sprite 100 pixels wide at 1 pixel per unit repeats 2.5 times across a rect 250 wide. A
        // sprite without size keeps the single tile.
        if (tw > 0 && th > 0) tiles = Vector2(local.width / tw, local.height / th);
    }
    bool filled = image.GetType() == Image::Type::Filled;
    const TextureSampler sampler(texture);
    Quad(t, toWorld, local, [&](Vector2 p, Color& out) {
        if (filled && !InFill(image, p)) return false;
        Vector2 q(p.x * tiles.x, p.y * tiles.y);
        // Wraps only when repeating, since for a single tile Frac would turn the far edge at 1
        // into 0. Wrapping before the mapping into uvRect repeats the sprite's own part of the
        // texture, not its neighbours.
        if (tiles.x != 1 || tiles.y != 1) q = Vector2(Frac(q.x), Frac(q.y));
        out = sampler.Sample(Vector2(uvRect.x + q.x * uvRect.width, uvRect.y + q.y * uvRect.height)) * color;
        return true;
    });
}

void Painter::PaintRawImage(RasterTarget& t, const RawImage& image, const Matrix4x4& toWorld) const {
    if (image.TextureMissing()) return;
    Color color = image.DrawnColor();
    const Texture* texture = image.GetTexture().get();
    Rect uvRect = image.UvRect();
    RectTransform* rt = image.GetRectTransform();
    Rect local = rt ? rt->Rect() : Rect();
    const Material* m = image.GetMaterial().get();
    bool feed = m && m->ShaderName() == "UI/CameraFeed";
    float angle = feed ? m->GetFloat("_Rotation") : 0.0f;
    // The sign is turned around, so a _Scale of 1 flips the picture upside down: without rotation
    // a q.y of 0.25 reads the texture at 0.75.
    float flip = feed ? -m->GetFloat("_Scale") : 1.0f;
    float cs = std::cos(angle), sn = std::sin(angle);
    const TextureSampler sampler(texture);
    Quad(t, toWorld, local, [&](Vector2 p, Color& out) {
        Vector2 q(uvRect.x + p.x * uvRect.width, uvRect.y + p.y * uvRect.height);
        if (feed) {
            // Turning the picture clockwise on screen reads the texture turned the other way.
            float x = q.x - 0.5f, y = (q.y - 0.5f) * flip;
            q = Vector2(0.5f + x * cs - y * sn, 0.5f + x * sn + y * cs);
        }
        out = sampler.Sample(q) * color;
        return true;
    });
}

void Painter::PaintText(RasterTarget& t, const Text& text, const Matrix4x4& toWorld) const {
    RectTransform* rt = text.GetRectTransform();
    if (!rt) return;
    Rect box = rt->Rect();
    int size = text.FontSizeUsedForBestFit();
    if (size <= 0) return;
    bool wrap = text.HorizontalOverflow() == HorizontalWrapMode::Wrap;
    std::vector<std::string> lines = text.Lines(wrap ? box.width : 0, size);
    float lineH = text.LineHeight(size);
    float charW = Text::CharacterWidth(size);
    if (text.VerticalOverflow() == VerticalWrapMode::Truncate && lineH > 0) {
        // The small addition keeps a line that fits exactly when the division gives, say, 2.99999
        // instead of 3. The max comes before the cast because converting a negative float to
        // size_t is undefined.
        size_t fit = static_cast<size_t>(std::max(0.0f, std::floor(box.height / lineH + 1e-4f)));
        if (lines.size() > fit) lines.resize(fit);
    }
    int a = static_cast<int>(text.Alignment());
    // Alignment 5, for instance, gives row 1 and col 2: middle right.
    int row = a / 3, col = a % 3;  // upper/middle/lower, left/centre/right
    float total = lineH * static_cast<float>(lines.size());
    // The upper edge of the whole block of kept lines: in the middle row, 40 units of text run
    // from 20 above the centre to 20 below it.
    float top = row == 0 ? box.YMax() : row == 1 ? box.Center().y + total / 2 : box.YMin() + total;
    Color color = text.DrawnColor();
    // The outline is given in quarters of a glyph pixel, so 2 means half a pixel.
    const float outline = static_cast<float>(text.OutlineGlyphPixels()) / 4.0f;
    Color outlineColor = text.OutlineColor();
    outlineColor.a *= color.a;
    // The outline goes under every glyph first, so a neighbour's outline never covers a glyph.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            float width = charW * static_cast<float>(line.size());
            float x0 = col == 0 ? box.XMin() : col == 1 ? box.Center().x - width / 2 : box.XMax() - width;
            float lineBottom = top - lineH * static_cast<float>(i + 1);
            for (size_t k = 0; k < line.size(); ++k) {
                const Glyph* g = BitmapFont::Find(static_cast<unsigned char>(line[k]));
                // A skipped character still takes up its cell, since positions come from k.
                if (!g) continue;
                Rect cell = BitmapFont::GlyphRect(x0 + charW * static_cast<float>(k), lineBottom, size, lineH);
                if (pass == 0) {
                    Quad(t, toWorld, BitmapFont::OutlineRect(cell, outline), [&](Vector2 p, Color& out) {
                        if (!BitmapFont::CoversOutline(*g, p, outline)) return false;
                        out = outlineColor;
                        return true;
                    });
                    continue;
                }
                Quad(t, toWorld, cell, [&](Vector2 p, Color& out) {
                    if (!BitmapFont::Covers(*g, p)) return false;
                    out = color;
                    return true;
                });
            }
        }
    }
}

// A nested canvas that takes its own place in the drawing order.
bool SortsApart(const SceneObject& o) {
    const Canvas* canvas = o.GetComponent<Canvas>();
    return canvas && canvas->IsActiveAndEnabled() && canvas->OverrideSorting() && !canvas->IsRootCanvas();
}

// Paints an object's own graphics first, then its children in order, so children cover their
// parents and later siblings cover earlier ones.
void Painter::PaintObject(RasterTarget& parentTarget, Transform* node, bool start) const {
    SceneObject* o = node->GetSceneObject();
    // Testing the object alone is enough: an inactive ancestor ends the descent before it gets
    // here, and starting canvases were checked by the caller.
    if (!o->ActiveSelf()) return;
    if (!start && SortsApart(*o)) return;
    // A copy, so that clipping by masks here narrows this subtree but not the siblings painted
    // after it.
    RasterTarget t = parentTarget;
    auto* rt = dynamic_cast<RectTransform*>(node);
    Matrix4x4 toWorld = node->LocalToWorldMatrix();
    for (Component* c : o->Components()) {
        if (!c->IsAlive()) continue;
        auto* g = dynamic_cast<Graphic*>(c);
        if (!g || !g->Enabled()) continue;
        // A hidden mask graphic is only left unpainted; the mask still clips what lies below.
        if (auto* mask = o->GetComponent<Mask>(); mask && mask->Enabled() && !mask->ShowMaskGraphic())
            continue;
        if (auto* image = dynamic_cast<Image*>(g))
            PaintImage(t, *image, toWorld);
        else if (auto* raw = dynamic_cast<RawImage*>(g))
            PaintRawImage(t, *raw, toWorld);
        else if (auto* label = dynamic_cast<Text*>(g))
            PaintText(t, *label, toWorld);
    }
    // Masks clip what lies under them to their rect (rect masks less their padding).
    if (rt) {
        if (auto* m2 = o->GetComponent<RectMask2D>(); m2 && m2->Enabled())
            t.Clip(PixelBox(t, toWorld, m2->ClipRect()));
        if (auto* mask = o->GetComponent<Mask>(); mask && mask->Enabled() && mask->MaskEnabled())
            t.Clip(PixelBox(t, toWorld, rt->Rect()));
    }
    // Nothing under an empty clip can show. Canvases that sort apart start their own turn from the
    // whole target, so masks above them do not cut them.
    if (t.x0 >= t.x1 || t.y0 >= t.y1) return;
    std::vector<Transform*> children = node->Children();  // drawing changes nothing, but stay safe
    for (Transform* child : children) PaintObject(t, child);
}

bool Shows(const Canvas& canvas, const Camera* camera) {
    RenderMode mode = canvas.GetRenderMode();
    const Camera* own = canvas.WorldCamera();
    // The overlay pass also takes camera-space canvases that have no camera, matching the way they
    // are placed.
    if (!camera)
        return mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !own);
    if (mode == RenderMode::ScreenSpaceCamera) return own == camera;
    if (mode != RenderMode::WorldSpace) return false;
    // Layer 5 tests bit 5 of the culling mask; the & 31 keeps the shift within the int.
    return (camera->CullingMask() & (1 << (canvas.GetSceneObject()->Layer() & 31))) != 0;
}

}  // namespace

// Runs one pass: gathers the canvases that this camera shows, or the overlay ones when it is null,
// sorts them and paints each tree from its canvas down.
void PaintCanvases(const Camera* camera, RasterTarget& target) {
    std::vector<Canvas*> canvases;
    for (auto& ref : Ui().canvases) {
        Canvas* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // A nested canvas that overrides the sorting is drawn in its own place among the root
        // canvases, where its root canvas is drawn at all.
        if (c->IsRootCanvas() ? Shows(*c, camera) : c->OverrideSorting() && Shows(*c->RootCanvas(), camera))
            canvases.push_back(c);
    }
    // Leaving before the update spares a camera without canvases the layout work.
    if (canvases.empty()) return;
    // A camera may render outside the frame's own pass (captures, composites): bring placement
    // and layout up to date with its current target first.
    if (camera) {
        UiSystem& ui = Ui();
        ui.UpdateCanvases();
        ui.RebuildLayouts();
        ui.UpdateAspectFitters();
        // The updates may run listeners that destroy or disable a gathered canvas, so the list is
        // checked again before the sort reads it.
        std::erase_if(canvases, [](Canvas* c) { return !Exists(c) || !c->IsActiveAndEnabled(); });
    }
    // Stable, so canvases equal in both orders keep their place in the shared list.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->RenderOrder() < b->RenderOrder();
    });
    Painter painter{
        camera, camera ? camera->ProjectionMatrix() * camera->WorldToCameraMatrix() : Matrix4x4::Identity()};
    for (Canvas* c : canvases)
        if (Exists(c)) painter.PaintObject(target, c->GetTransform(), true);
}

}  // namespace engine::detail
