/*
 * Measures the texts and graphics of the active root canvases without drawing them, working out
 * glyph positions from character width and line height. `FindLegibilityProblems` first updates
 * canvases and layouts, then sends a new `Walker` down each root, all of them appending to one
 * list. `Visit` carries the visible pixel area down by value and keeps the masks above in the
 * shared `cutters` stack. A text is checked as a key, then against its own rect; on screen-space
 * canvases its glyph box is then projected to pixels and held against the masks or, with none
 * above, the screen.
 */
#include "engine/ui/LegibilityCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Named, so that its helpers never meet another file's in a batched build.
namespace legibility {
namespace {

// Canvas units a text may reach past its rect, and pixels past the screen, before it counts.
constexpr float kRectSlack = 0.5f;
constexpr float kScreenSlack = 1.0f;

// Rounds to one decimal for the messages: 12.34 reads 12.3 and 12 stays 12.
std::string Number(float v) {
    std::ostringstream s;
    s << std::round(v * 10.0f) / 10.0f;
    return s.str();
}

std::string Trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// A mask above the object being visited: its path, the screen pixels it leaves visible, and the
// axes along which its cut is by design (those a scroll view moves its content along under it: a
// row half scrolled out is expected, a name cut at the top of a sideways list is not).
struct Cutter {
    std::string path;
    // The mask's own box, not narrowed by the masks above it, so that a cut is blamed on the mask
    // whose edge makes it.
    Rect pixels;
    bool scrollsX = false, scrollsY = false;
};

// The axes along which the mask on `node` is the viewport of an enabled scroll view.
void ScrollAxes(Transform* node, bool& x, bool& y) {
    // Starts at the node itself, since the scroll view may sit on the same object as the mask, and
    // goes on to the top, so the axes of several matching scroll views add up.
    for (Transform* n = node; n; n = n->Parent()) {
        auto* scroll = n->GetSceneObject()->GetComponent<ScrollRect>();
        if (!scroll || !scroll->Enabled()) continue;
        RectTransform* viewport = scroll->Viewport();
        // A scroll view with no viewport set counts its own object as the viewport.
        if (viewport ? viewport != node : n != node) continue;
        x = x || scroll->Horizontal();
        y = y || scroll->Vertical();
    }
}

struct Walker {
    // Both references belong to the caller and must outlive the walker.
    const std::function<bool(std::string_view)>& isKey;
    std::vector<LegibilityProblem>& out;
    Camera* camera = nullptr;  // a screen-space camera canvas's camera
    bool screenSpace = false;
    Rect screen;
    std::vector<Cutter> cutters;  // the masks above, outermost first

    void Add(const std::string& path, std::string what) { out.push_back({path, std::move(what)}); }

    // The screen pixels a local rect covers (a box around its corners); false when a corner lies
    // behind the camera.
    bool PixelBox(const Matrix4x4& toWorld, const Rect& local, Rect& box) const {
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        // The two low bits of `i` choose the corner: 0 is left bottom, 1 right bottom, 2 left top,
        // 3 right top. All four are needed because a rotated rect can have its extremes at any of
        // them.
        for (int i = 0; i < 4; ++i) {
            Vector3 p = toWorld.MultiplyPoint3x4(
                Vector3(i & 1 ? local.XMax() : local.XMin(), i & 2 ? local.YMax() : local.YMin(), 0));
            // Without a camera the world coordinates are taken as screen pixels as they are.
            if (camera) {
                p = camera->WorldToScreenPoint(p);
                // A point at or behind the camera has no usable projection. `box` is left unset
                // here, so callers must test the result before reading it.
                if (p.z <= 0) return false;
            }
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        box = Rect::MinMaxRect(minX, minY, maxX, maxY);
        return true;
    }

    // With a slack of 1 and an outer edge at 0, an inner edge at -0.8 still passes and one at -1.2
    // does not.
    static bool Inside(const Rect& inner, const Rect& outer, float slack) {
        return inner.XMin() >= outer.XMin() - slack && inner.XMax() <= outer.XMax() + slack &&
               inner.YMin() >= outer.YMin() - slack && inner.YMax() <= outer.YMax() + slack;
    }

    // `isKey` may be an empty function, which would throw if called, so it is tested first. A text
    // that meets both conditions is reported once.
    void CheckKey(const std::string& path, const std::string& shown) {
        if (shown.empty()) return;
        if ((isKey && isKey(shown)) || LooksLikeLocalizationKey(shown))
            Add(path, "shows the localization key " + shown + " instead of its text");
    }

    // Returns the local box of the glyphs drawn (empty when none are), after reporting what does
    // not fit the rect.
    Rect CheckTextFit(const std::string& path, const Text& text, const Rect& box) {
        const int size = text.FontSizeUsedForBestFit();
        // The empty rect returned here also makes `CheckText` skip the pixel checks, and no later
        // division uses a size of zero.
        if (size <= 0) {
            Add(path, "is drawn at font size " + std::to_string(size) + ", which shows nothing");
            return {};
        }
        const bool wrap = text.HorizontalOverflow() == HorizontalWrapMode::Wrap;
        const float charW = Text::CharacterWidth(size), lineH = text.LineHeight(size);
        const std::string at = " at font size " + std::to_string(size);
        std::vector<std::string> lines = text.Lines(wrap ? box.width : 0, size);
        // The small addend in the letter count absorbs float error: a quotient of 9.99995 counts
        // as 10 letters, not 9. The message names at least one letter even for a narrower rect.
        if (wrap) {
            // Lines wrap at words; a word wider than the rect is broken between its letters.
            if (size_t broken = text.BrokenWordLength(box.width, size))
                Add(path, "breaks a word of " + std::to_string(broken) + " letters across lines: the rect (" +
                              Number(box.width) + " wide) holds " +
                              std::to_string(std::max<size_t>(1, static_cast<size_t>(box.width / charW + 1e-4f))) +
                              at);
        } else {
            // Counts code points, not bytes, because each character takes the same width. A
            // 12-character line at 10 units each needs 120, which a rect 119.6 wide still passes
            // thanks to the half-unit slack.
            size_t widest = 0;
            for (const auto& line : lines) widest = std::max(widest, Text::CodePoints(line));
            const float width = charW * static_cast<float>(widest);
            if (width > box.width + kRectSlack)
                Add(path, "has a line " + Number(width) + " wide in a rect " + Number(box.width) + " wide" + at);
        }
        // Taken before any lines are dropped, so the messages give the height of the whole text.
        const float needed = lineH * static_cast<float>(lines.size());
        if (text.VerticalOverflow() == VerticalWrapMode::Truncate) {
            // A rect 50 high with lines of 20 fits 2. A negative height is raised to 0 first,
            // since converting a negative float to an unsigned type is undefined.
            const size_t fit = static_cast<size_t>(std::max(0.0f, std::floor(box.height / lineH + 1e-4f)));
            if (lines.size() > fit) {
                Add(path, "shows " + std::to_string(fit) + " of its " + std::to_string(lines.size()) +
                              " lines: they need " + Number(needed) + " of height, the rect has " +
                              Number(box.height) + at);
                // Only the lines that are drawn may count towards the glyph box below; with none
                // left, the box is empty.
                lines.resize(fit);
            }
        }
        if (lines.empty()) return {};
        // Where the glyphs land, placed as the painter places them.
        const int a = static_cast<int>(text.Alignment());
        // Reads the alignment's number as a cell in a 3 by 3 grid: 5 gives row 1 and column 2,
        // middle right. This depends on the order of the enum's values.
        const int row = a / 3, col = a % 3;
        const float total = lineH * static_cast<float>(lines.size());
        // Y grows upwards, and `top` is the upper edge of the first line. Three lines of 20
        // centred on 0 start at 30.
        const float top = row == 0 ? box.YMax() : row == 1 ? box.Center().y + total / 2 : box.YMin() + total;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (size_t i = 0; i < lines.size(); ++i) {
            const float width = charW * static_cast<float>(Text::CodePoints(lines[i]));
            const float x0 = col == 0 ? box.XMin() : col == 1 ? box.Center().x - width / 2 : box.XMax() - width;
            // Continuing that case, the lines have their lower edges at 10, -10 and -30. Only the
            // vertical extent of this first glyph is used; the horizontal one comes from the
            // line's width.
            const Rect first = BitmapFont::GlyphRect(x0, top - lineH * static_cast<float>(i + 1), size, lineH);
            minX = std::min(minX, x0), maxX = std::max(maxX, x0 + width);
            minY = std::min(minY, first.YMin()), maxY = std::max(maxY, first.YMax());
        }
        if (maxX < minX) return {};
        const Rect drawn = Rect::MinMaxRect(minX, minY, maxX, maxY);
        if (text.VerticalOverflow() == VerticalWrapMode::Overflow &&
            (drawn.YMin() < box.YMin() - kRectSlack || drawn.YMax() > box.YMax() + kRectSlack))
            Add(path, "is drawn past its rect: " + std::to_string(lines.size()) + " lines need " + Number(needed) +
                          " of height, the rect has " + Number(box.height) + at);
        return drawn;
    }

    // A text the masks above show only in part, unless they hide it wholly (scrolled out of view).
    void CheckMaskCut(const std::string& path, const Rect& pixels, const Rect& clip) {
        // The overlap of the glyphs with what all the masks together leave visible. Glyphs from x
        // 100 to 200 under a clip starting at 199.5 show half a pixel, which counts as hidden.
        const float seenW = std::min(pixels.XMax(), clip.XMax()) - std::max(pixels.XMin(), clip.XMin());
        const float seenH = std::min(pixels.YMax(), clip.YMax()) - std::max(pixels.YMin(), clip.YMin());
        if (seenW <= kScreenSlack || seenH <= kScreenSlack) return;
        // Goes from the innermost mask outwards and stops at the first unexcused cut, so a text
        // gets at most one such report.
        for (auto c = cutters.rbegin(); c != cutters.rend(); ++c) {
            const Rect& m = c->pixels;
            const bool cutX = pixels.XMin() < m.XMin() - kScreenSlack || pixels.XMax() > m.XMax() + kScreenSlack;
            const bool cutY = pixels.YMin() < m.YMin() - kScreenSlack || pixels.YMax() > m.YMax() + kScreenSlack;
            // Under a vertical scroll view a cut at the top or bottom is excused but one at the
            // side is not. An excused mask does not end the search, as one further out may still
            // cut.
            if (!(cutX && !c->scrollsX) && !(cutY && !c->scrollsY)) continue;
            Add(path, "is cut by the mask " + c->path + " (its glyphs reach x " + Number(pixels.XMin()) + " to " +
                          Number(pixels.XMax()) + ", y " + Number(pixels.YMin()) + " to " + Number(pixels.YMax()) +
                          "; the mask shows x " + Number(c->pixels.XMin()) + " to " + Number(c->pixels.XMax()) +
                          ", y " + Number(c->pixels.YMin()) + " to " + Number(c->pixels.YMax()) + ")");
            return;
        }
    }

    void CheckText(const std::string& path, const Text& text, const Matrix4x4& toWorld, bool masked,
                   const Rect& clip) {
        const std::string shown = Trimmed(text.VisibleText());
        if (shown.empty() || text.DrawnColor().a <= 0) return;
        RectTransform* rt = text.GetRectTransform();
        if (!rt) return;
        const Rect box = rt->Rect();
        // Comes before the fit check and does not end the method, so one text can be reported for
        // both.
        CheckKey(path, shown);
        const Rect drawn = CheckTextFit(path, text, box);
        // World-space canvases stop here, since the remaining checks are in screen pixels.
        if (!screenSpace || drawn.width <= 0) return;
        Rect pixels;
        if (!PixelBox(toWorld, drawn, pixels)) return;
        // Under a mask the text is compared with the masks and not with the screen edges.
        if (masked) {
            CheckMaskCut(path, pixels, clip);
            return;
        }
        if (!Inside(pixels, screen, kScreenSlack))
            Add(path, "is drawn partly off the screen (at x " + Number(pixels.XMin()) + " to " +
                          Number(pixels.XMax()) + ", y " + Number(pixels.YMin()) + " to " +
                          Number(pixels.YMax()) + " of " + Number(screen.width) + " x " +
                          Number(screen.height) + ")");
    }

    void CheckGraphic(const std::string& path, const Graphic& graphic, const Rect& local, const Matrix4x4& toWorld) {
        if (!screenSpace || graphic.DrawnColor().a <= 0 || local.width <= 0 || local.height <= 0) return;
        Rect pixels;
        // One overlapping pixel area is enough to pass: unlike a text, a picture may hang partly
        // off the screen.
        if (PixelBox(toWorld, local, pixels) && !pixels.Overlaps(screen))
            Add(path, "lies wholly off the screen (at x " + Number(pixels.XMin()) + ", y " +
                          Number(pixels.YMin()) + ")");
    }

    // `clip`: the screen pixels the masks above leave visible (none when `masked` is false).
    void Visit(Transform* node, const std::string& path, bool masked, Rect clip) {
        SceneObject* o = node->GetSceneObject();
        // Returning skips the whole subtree, so testing the object's own flag is enough: its
        // parents passed on the way down, and the caller tested the canvas root in the full
        // hierarchy.
        if (!o || !o->ActiveSelf()) return;
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled() && group->Alpha() <= 0) return;
        const Matrix4x4 toWorld = node->LocalToWorldMatrix();
        auto* rt = dynamic_cast<RectTransform*>(node);
        // What a mask clips away entirely is not shown (its children may still lie elsewhere).
        bool clippedAway = false;
        if (masked && rt) {
            Rect pixels;
            // If the rect cannot be projected, it does not count as clipped away and its graphics
            // are still checked.
            clippedAway = PixelBox(toWorld, rt->Rect(), pixels) && !pixels.Overlaps(clip);
        }
        auto* mask = o->GetComponent<Mask>();
        // Silences the graphics on the mask's own object only; the children are still visited.
        const bool maskHidesGraphic = mask && mask->Enabled() && !mask->ShowMaskGraphic();
        for (Component* c : o->Components()) {
            if (!c->IsAlive()) continue;
            if (auto* label = dynamic_cast<TextLabel3D*>(c)) {
                if (!label->Enabled() || label->Alpha() <= 0) continue;
                // Tags are stripped first, since a key wrapped in markup would not match. These
                // labels get the key check alone.
                CheckKey(path, Trimmed(label->RichText() ? Text::StripRichText(label->GetText()) : label->GetText()));
                continue;
            }
            auto* g = dynamic_cast<Graphic*>(c);
            if (!g || !g->Enabled() || maskHidesGraphic || clippedAway) continue;
            // Under a mask only texts are examined; images there skip the off-screen check.
            if (auto* text = dynamic_cast<Text*>(g))
                CheckText(path, *text, toWorld, masked, clip);
            else if (masked)
                continue;
            else if (auto* image = dynamic_cast<Image*>(g))
                CheckGraphic(path, *image, image->DrawnRect(), toWorld);
            else if (auto* raw = dynamic_cast<RawImage*>(g); raw && rt)
                CheckGraphic(path, *raw, rt->Rect(), toWorld);
        }
        // Masks clip what lies under them to their rect (rect masks less their padding).
        auto* m2 = o->GetComponent<RectMask2D>();
        const bool rectMask = m2 && m2->Enabled();
        bool pushed = false;
        // The clip is kept in screen pixels, so masks are tracked on screen-space canvases only. A
        // mask that cannot be projected is ignored and its children keep the clip from above.
        if (rt && screenSpace && (rectMask || (mask && mask->Enabled() && mask->MaskEnabled()))) {
            Rect own;
            if (PixelBox(toWorld, rectMask ? m2->ClipRect() : rt->Rect(), own)) {
                // A mask inside a scroll view is measured by its own edges, not the viewport's.
                const Rect mine = own;
                // Two masks that do not meet give an inverted box: 0 to 100 against 150 to 250
                // yields 150 to 100, a width of -50, caught by the next test.
                if (masked)
                    own = Rect::MinMaxRect(std::max(clip.XMin(), own.XMin()), std::max(clip.YMin(), own.YMin()),
                                           std::min(clip.XMax(), own.XMax()), std::min(clip.YMax(), own.YMax()));
                // Nothing under this mask can show, so the subtree is left out. The return comes
                // before the push, which keeps `cutters` balanced.
                if (own.width <= 0 || own.height <= 0) return;
                // `clip` and `masked` are this call's own copies, so the change reaches the
                // children but not the siblings.
                clip = own;
                masked = true;
                Cutter cutter{path, mine};
                ScrollAxes(node, cutter.scrollsX, cutter.scrollsY);
                cutters.push_back(std::move(cutter));
                pushed = true;
            }
        }
        for (Transform* child : node->Children())
            if (SceneObject* co = child->GetSceneObject()) Visit(child, path + "/" + co->Name(), masked, clip);
        // `cutters` is shared by the whole walk; without this pop the mask would be blamed for
        // cuts in objects beside it.
        if (pushed) cutters.pop_back();
    }
};

// Prepends each ancestor's name up to the scene root, so a canvas placed under other objects still
// gets a full path, such as "Hud/Canvas".
std::string PathOf(Transform* node) {
    std::string path = node->GetSceneObject()->Name();
    for (Transform* p = node->Parent(); p; p = p->Parent()) path = p->GetSceneObject()->Name() + "/" + path;
    return path;
}

}  // namespace
}  // namespace legibility

// "MAX_HP" and "LEVEL_2" pass. "OK" fails for want of an underscore, "2_LEVEL" for its first
// character, "A__B" for the doubled underscore and "MENU_" for the trailing one.
bool LooksLikeLocalizationKey(std::string_view text) {
    bool underscore = false;
    char previous = '_';
    if (text.empty() || !(text.front() >= 'A' && text.front() <= 'Z')) return false;
    for (char c : text) {
        // Compares plain character ranges, so the result does not depend on the locale, and any
        // byte of a non-ASCII letter rejects the text.
        const bool word = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!word && c != '_') return false;
        if (c == '_') {
            if (previous == '_') return false;
            underscore = true;
        }
        previous = c;
    }
    return underscore && previous != '_';
}

std::vector<LegibilityProblem> FindLegibilityProblems(const std::function<bool(std::string_view)>& isKey) {
    detail::UiSystem& ui = detail::Ui();
    ui.UpdateCanvases();
    // The walk reads rects as they stand, so layouts still queued must be applied before anything
    // is measured.
    ui.RebuildLayouts();
    ui.UpdateAspectFitters();
    // The roots are collected before the walk, so the canvas list is not being iterated while the
    // caller's `isKey` runs. That is also why each canvas is tested again before its turn.
    std::vector<Canvas*> roots;
    for (auto& ref : ui.canvases)
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    std::vector<LegibilityProblem> problems;
    for (Canvas* canvas : roots) {
        if (!Exists(canvas)) continue;
        legibility::Walker walker{isKey, problems, nullptr, false, Rect(), {}};
        const RenderMode mode = canvas->GetRenderMode();
        walker.screenSpace = mode != RenderMode::WorldSpace;
        // Null for the other modes: an overlay canvas is already in pixels, and a world-space one
        // skips the pixel checks.
        walker.camera = mode == RenderMode::ScreenSpaceCamera ? canvas->WorldCamera() : nullptr;
        walker.screen = canvas->PixelRect();
        Transform* root = canvas->GetTransform();
        if (!root->GetSceneObject()->ActiveInHierarchy()) continue;
        // With `masked` false the clip passed here is not consulted; the first mask met replaces
        // it.
        walker.Visit(root, legibility::PathOf(root), false, walker.screen);
    }
    return problems;
}

}  // namespace engine
