/*
 * Builds tweens for UI objects by giving BoundTween an object, an end value, a duration and two
 * small lambdas, one that reads the animated value and one that writes it. The reader supplies the
 * start, and the writer receives the interpolated values as the tween runs. Both lambdas take the
 * object as a parameter instead of capturing it, so they hold no reference that could outlive it.
 */
#include "engine/tween/UiTweens.h"

#include <cmath>

#include "engine/tween/BoundTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

using detail::BoundTween;

namespace {
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
float Snap(float v, bool snapping) {
    return snapping ? std::round(v) : v;
}
}  // namespace

TweenPtr UiTweens::Fade(CanvasGroup& group, float toAlpha, float duration) {
    return BoundTween(
        group, toAlpha, duration, [](CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

TweenPtr UiTweens::AnchoredMove(RectTransform& rect, const Vector2& to, float duration, bool snapping) {
    return BoundTween(
        rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
        [snapping](RectTransform& r, Vector2 v) {
            // Only the written value is rounded, so an end of 10.4 comes to rest on 10 when
            // snapping.
            r.SetAnchoredPosition({Snap(v.x, snapping), Snap(v.y, snapping)});
        });
}

TweenPtr UiTweens::AnchoredMoveX(RectTransform& rect, float to, float duration, bool snapping) {
    return BoundTween(
        rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [snapping](RectTransform& r, float x) {
            // Reading the position afresh at each write keeps the current y, so an X and a Y tween
            // can run on the same rect together; a position saved at the start would undo the
            // other's progress.
            Vector2 p = r.AnchoredPosition();
            p.x = Snap(x, snapping);
            r.SetAnchoredPosition(p);
        });
}

TweenPtr UiTweens::AnchoredMoveY(RectTransform& rect, float to, float duration, bool snapping) {
    return BoundTween(
        rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [snapping](RectTransform& r, float y) {
            // As with X, the other axis is carried over unrounded, even when snapping.
            Vector2 p = r.AnchoredPosition();
            p.y = Snap(y, snapping);
            r.SetAnchoredPosition(p);
        });
}

TweenPtr UiTweens::ColorTo(Graphic& graphic, const engine::Color& to, float duration) {
    return BoundTween(
        graphic, to, duration, [](Graphic& g) { return g.GetColor(); },
        [](Graphic& g, engine::Color c) { g.SetColor(c); });
}

TweenPtr UiTweens::Fade(Graphic& graphic, float toAlpha, float duration) {
    return BoundTween(
        graphic, toAlpha, duration, [](Graphic& g) { return g.GetColor().a; },
        [](Graphic& g, float a) {
            // Red, green and blue come from the current colour, so changes made to them during the
            // fade survive. ColorTo writes alpha too, so if both run at once the later write
            // decides it.
            engine::Color c = g.GetColor();
            c.a = a;
            g.SetColor(c);
        });
}

// The value isn't clamped here: an ease that overshoots passes numbers beyond `to` to the setter.
TweenPtr UiTweens::FillAmount(Image& image, float to, float duration) {
    return BoundTween(
        image, to, duration, [](Image& i) { return i.FillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });
}

// Moves both axes as one value; the two tweens below each write through a single-axis setter.
TweenPtr UiTweens::NormalizedPosition(ScrollRect& scroll, const Vector2& to, float duration) {
    return BoundTween(
        scroll, to, duration, [](ScrollRect& s) { return s.NormalizedPosition(); },
        [](ScrollRect& s, Vector2 v) { s.SetNormalizedPosition(v); });
}

TweenPtr UiTweens::HorizontalNormalizedPosition(ScrollRect& scroll, float to, float duration) {
    return BoundTween(
        scroll, to, duration, [](ScrollRect& s) { return s.HorizontalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.SetHorizontalNormalizedPosition(v); });
}

TweenPtr UiTweens::VerticalNormalizedPosition(ScrollRect& scroll, float to, float duration) {
    return BoundTween(
        scroll, to, duration, [](ScrollRect& s) { return s.VerticalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); });
}

}  // namespace engine
