#include "engine/ui/TextLabel3D.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Keyed by the label, so that enabling and disabling stay cheap with thousands of map labels; the
// order number keeps drawing and listing deterministic.
struct LabelState {
    std::unordered_map<const TextLabel3D*, Ref<TextLabel3D>> enabled;
    uint64_t nextOrder = 1;
};

LabelState* Labels() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<LabelState>() : nullptr;
}

}  // namespace

// A copy is not enabled yet: it enters the list when its own object turns on.
TextLabel3D::TextLabel3D(const TextLabel3D& other)
    : Component(other),
      _text(other._text),
      _color(other._color),
      _fontSize(other._fontSize),
      _characterSize(other._characterSize),
      _anchor(other._anchor),
      _alignment(other._alignment),
      _outlineWidth(other._outlineWidth),
      _outlineColor(other._outlineColor),
      _richText(other._richText) {}

void TextLabel3D::WhenEnabled() {
    LabelState* s = Labels();
    if (!s) return;
    _enabledOrder = s->nextOrder++;
    s->enabled[this] = this;
}

void TextLabel3D::WhenDisabled() {
    if (LabelState* s = Labels()) s->enabled.erase(this);
    _enabledOrder = 0;
}

std::vector<TextLabel3D*> TextLabel3D::EnabledLabels() {
    std::vector<TextLabel3D*> out;
    LabelState* s = Labels();
    if (!s) return out;
    std::erase_if(s->enabled, [](const auto& entry) { return !entry.second; });
    out.reserve(s->enabled.size());
    for (const auto& [key, ref] : s->enabled)
        if (ref->IsActiveAndEnabled()) out.push_back(ref.Get());
    std::sort(out.begin(), out.end(),
              [](const TextLabel3D* a, const TextLabel3D* b) { return a->_enabledOrder < b->_enabledOrder; });
    return out;
}

}  // namespace engine

namespace engine::detail {

namespace {

// The label's layout works in the canvas font's units at size 12, where one glyph pixel is one
// unit; the label's matrix scales them to world units.
constexpr int kLayoutSize = 12;
constexpr float kCharWidth = 0.5f * kLayoutSize;
constexpr float kLineHeight = 1.2f * kLayoutSize;

// The code points of a line, one cell each (characters the font lacks leave their cell empty).
std::vector<unsigned char> LabelCells(std::string_view line) {
    std::vector<unsigned char> cells;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c & 0xC0) == 0x80) continue;
        cells.push_back(c < 0x80 ? c : 0);
    }
    return cells;
}

struct LabelDraw {
    const TextLabel3D* label;
    Matrix4x4 toWorld;  // layout units to world
    Color color;
    float distance;
};

// Whether a mesh drawn before stands in front of the label: the depth at its anchor's pixel is
// nearer than the anchor moved one line toward the camera (so the ground a label stands on never
// hides it).
bool LabelHidden(const Camera& camera, const Matrix4x4& viewProj, const RasterTarget& t, const std::vector<float>& depth,
            int depthSide, const Vector3& anchor, float lineWorld) {
    Transform* ct = camera.GetTransform();
    if (!ct) return false;
    Vector3 toward = ct->Position() - anchor;
    const float length = toward.Magnitude();
    Vector3 probe = length > lineWorld ? anchor + toward * (lineWorld / length) : anchor;
    Vector4 c = viewProj * Vector4(probe.x, probe.y, probe.z, 1);
    if (c.w <= 1e-6f) return false;
    const float x = t.viewport.x + (c.x / c.w + 1) * 0.5f * t.viewport.width;
    const float y = t.viewport.y + (c.y / c.w + 1) * 0.5f * t.viewport.height;
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    if (px < 0 || py < 0 || px >= t.width || py >= t.height) return false;
    const size_t width = static_cast<size_t>(t.width) * static_cast<size_t>(depthSide);
    const size_t index = (static_cast<size_t>(py) * static_cast<size_t>(depthSide) + depthSide / 2) * width +
                         static_cast<size_t>(px) * static_cast<size_t>(depthSide) + static_cast<size_t>(depthSide / 2);
    if (index >= depth.size()) return false;
    return depth[index] < (c.z / c.w + 1) * 0.5f;
}

void GlyphQuad(RasterTarget& t, const Matrix4x4& viewProj, const Matrix4x4& toWorld, const Rect& local,
          const auto& covers, const Color& color) {
    RasterVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const float lx = i & 1 ? 1.0f : 0.0f, ly = i & 2 ? 1.0f : 0.0f;
        Vector3 p = toWorld.MultiplyPoint3x4(Vector3(local.x + lx * local.width, local.y + ly * local.height, 0));
        v[i].clip = viewProj * Vector4(p.x, p.y, p.z, 1);
        v[i].uv = Vector2(lx, ly);
    }
    RasterState state;  // both faces, no depth: the label is drawn whole or not at all
    auto shade = [&](Vector2 uv, const Color&, int, int, Color& out) {
        if (!covers(uv)) return false;
        out = color;
        return true;
    };
    DrawTriangle(t, state, v[0], v[3], v[1], shade);
    DrawTriangle(t, state, v[3], v[0], v[2], shade);
}

void PaintOneLabel(RasterTarget& t, const Matrix4x4& viewProj, const LabelDraw& d) {
    const TextLabel3D& label = *d.label;
    const std::string visible = label.RichText() ? Text::StripRichText(label.GetText()) : label.GetText();
    std::vector<std::vector<unsigned char>> lines;
    for (size_t start = 0;;) {
        const size_t nl = visible.find('\n', start);
        lines.push_back(LabelCells(std::string_view(visible).substr(start, nl == std::string::npos ? nl : nl - start)));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    size_t widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.size());
    const float blockW = kCharWidth * static_cast<float>(widest);
    const float blockH = kLineHeight * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(label.Anchor()), align = static_cast<int>(label.Alignment()) % 3;
    const int row = anchor / 3, col = anchor % 3;
    const float left = col == 0 ? 0 : col == 1 ? -blockW / 2 : -blockW;
    const float top = row == 0 ? 0 : row == 1 ? blockH / 2 : blockH;
    // Outline widths as the canvas text takes them: each tenth of the width a glyph pixel.
    const float width = std::isfinite(label.OutlineWidth()) ? std::clamp(label.OutlineWidth(), 0.0f, 1.0f) : 0.0f;
    Color outlineColor = label.OutlineColor();
    outlineColor.a *= d.color.a;
    const int outline = width > 0 && outlineColor.a > 0 ? std::max(1, static_cast<int>(std::lround(width * 10))) : 0;
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            const float lineW = kCharWidth * static_cast<float>(line.size());
            const float x0 = left + (align == 0 ? 0 : align == 1 ? (blockW - lineW) / 2 : blockW - lineW);
            const float lineBottom = top - kLineHeight * static_cast<float>(i + 1);
            for (size_t k = 0; k < line.size(); ++k) {
                const Glyph* g = BitmapFont::Find(line[k]);
                if (!g) continue;
                Rect cell =
                    BitmapFont::GlyphRect(x0 + kCharWidth * static_cast<float>(k), lineBottom, kLayoutSize, kLineHeight);
                if (pass == 0)
                    GlyphQuad(t, viewProj, d.toWorld, BitmapFont::OutlineRect(cell, outline),
                         [&](Vector2 p) { return BitmapFont::CoversOutline(*g, p, outline); }, outlineColor);
                else
                    GlyphQuad(t, viewProj, d.toWorld, cell, [&](Vector2 p) { return BitmapFont::Covers(*g, p); }, d.color);
            }
        }
    }
}

}  // namespace

void PaintLabels3D(const Camera& camera, RasterTarget& target, const std::vector<float>* depth, int depthSide) {
    const std::vector<TextLabel3D*> labels = TextLabel3D::EnabledLabels();
    if (labels.empty()) return;
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    const Matrix4x4 viewProj = camera.ProjectionMatrix() * view;
    std::vector<LabelDraw> draws;
    for (const TextLabel3D* label : labels) {
        const SceneObject* o = label->GetSceneObject();
        Transform* tr = label->GetTransform();
        if (!o || !tr || label->GetText().empty() || !(camera.CullingMask() & (1 << (o->Layer() & 31)))) continue;
        Color color = label->GetColor();
        color.a *= CanvasGroup::InheritedAlpha(o);
        if (color.a <= 0) continue;
        const Vector3 at = tr->Position();
        const float distance = -view.MultiplyPoint3x4(at).z;
        if (distance <= 0 && !camera.Orthographic()) continue;  // behind the camera
        const float worldPerUnit = label->FontSize() * label->CharacterSize() * 0.1f / kLayoutSize;
        if (!(worldPerUnit > 0)) continue;
        Matrix4x4 toWorld =
            tr->LocalToWorldMatrix() * Matrix4x4::Scale(Vector3(worldPerUnit, worldPerUnit, worldPerUnit));
        // A text is read, not looked at: seen from behind or through a mirrored view its x axis
        // turns over, so that it still reads left to right on screen.
        const Vector4 origin = viewProj * Vector4(at.x, at.y, at.z, 1);
        const Vector3 right = toWorld.MultiplyPoint3x4(Vector3(1, 0, 0));
        const Vector4 ahead = viewProj * Vector4(right.x, right.y, right.z, 1);
        if (origin.w > 1e-6f && ahead.w > 1e-6f && ahead.x / ahead.w < origin.x / origin.w)
            toWorld = toWorld * Matrix4x4::Scale(Vector3(-1, 1, 1));
        if (depth && !depth->empty()) {
            const float lineWorld = toWorld.MultiplyVector(Vector3(0, kLineHeight, 0)).Magnitude();
            if (LabelHidden(camera, viewProj, target, *depth, std::max(1, depthSide), at, lineWorld)) continue;
        }
        draws.push_back({label, toWorld, color, distance});
    }
    // The far ones first, so that a nearer label reads over them.
    std::stable_sort(draws.begin(), draws.end(),
                     [](const LabelDraw& a, const LabelDraw& b) { return a.distance > b.distance; });
    for (const LabelDraw& d : draws) PaintOneLabel(target, viewProj, d);
}

}  // namespace engine::detail
