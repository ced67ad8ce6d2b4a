#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class RectTransform;
class Graphic;
class Image;
class ScrollRect;

// Ready-made tweens of UI objects, with the same rules as TweenShortcuts: the object is the
// target, held weakly, and its start value is read when the tween starts. Images and texts are
// graphics, so ColorTo and Fade serve both.
struct UiTweens {
    static TweenPtr Fade(CanvasGroup& group, float toAlpha, float duration);
    // `snapping` rounds the position to whole units at every step.
    static TweenPtr AnchoredMove(RectTransform& rect, const Vector2& to, float duration,
                                 bool snapping = false);
    static TweenPtr AnchoredMoveX(RectTransform& rect, float to, float duration, bool snapping = false);
    static TweenPtr AnchoredMoveY(RectTransform& rect, float to, float duration, bool snapping = false);
    static TweenPtr ColorTo(Graphic& graphic, const engine::Color& to, float duration);
    static TweenPtr Fade(Graphic& graphic, float toAlpha, float duration);
    static TweenPtr FillAmount(Image& image, float to, float duration);
    static TweenPtr NormalizedPosition(ScrollRect& scroll, const Vector2& to, float duration);
    static TweenPtr HorizontalNormalizedPosition(ScrollRect& scroll, float to, float duration);
    static TweenPtr VerticalNormalizedPosition(ScrollRect& scroll, float to, float duration);
};

}  // namespace engine
