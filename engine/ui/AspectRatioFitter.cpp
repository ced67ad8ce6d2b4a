/*
 * Sizes a rect to a fixed width to height ratio. Setters, enabling and the rect's change
 * notifications lead to UpdateRect, which does the work and guards against being entered again by
 * its own resize.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    _mode = mode;
    UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // Zero and negative ratios become 0.001, which keeps the divisions in UpdateRect valid.
    _aspectRatio = Mathf::Clamp(ratio, 0.001f, 1000.0f);
    UpdateRect();
}

void AspectRatioFitter::WhenEnabled() {
    detail::UiSystem::Add(detail::Ui().aspectFitters, this);
    UpdateRect();
}

void AspectRatioFitter::WhenDisabled() {
    // The list holds this pointer, so it must be taken out again. The rect keeps its last size.
    detail::UiSystem::Remove(detail::Ui().aspectFitters, this);
}

void AspectRatioFitter::UpdateRect() {
    RectTransform* rt = GetRectTransform();
    if (!IsActive() || !rt || _updating) return;
    _updating = true;  // resizing notifies us again
    switch (_mode) {
        case AspectMode::None:
            break;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->Rect().width / _aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->Rect().height * _aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Vector2 parent = rt->ParentRect().Size();
            Vector2 sizeDelta = Vector2::Zero();
            // Whichever parent side is the tighter fit (or the looser, to envelope) decides.
            bool widthDecides = (parent.y * _aspectRatio < parent.x) ^ (_mode == AspectMode::FitInParent);
            // For a 400 x 100 parent and ratio 2, fitting lets the height decide and gives 200 x
            // 100; enveloping lets the width decide and gives 400 x 200.
            if (widthDecides) {
                sizeDelta.y = parent.x / _aspectRatio - parent.y;
            } else {
                sizeDelta.x = parent.y * _aspectRatio - parent.x;
            }
            // Anchors span the whole parent, so sizeDelta is the difference from its size: -200 in
            // x when fitting above.
            rt->Set(Vector2::Zero(), Vector2::One(), rt->Pivot(), Vector2::Zero(), sizeDelta);
            break;
        }
    }
    _updating = false;
}

}  // namespace engine
