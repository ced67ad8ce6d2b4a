/*
 * Resizes a rect to the minimum or preferred size its layout reports, one axis at a time, when the
 * layout pass calls in; setters and enabling merely request a rebuild.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (_horizontalFit == mode) return;
    _horizontalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (_verticalFit == mode) return;
    _verticalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Skips SetDirty, whose IsActive check could drop the request while this component is being
// disabled.
void ContentSizeFitter::WhenDisabled() {
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    RectTransform* rt = GetRectTransform();
    FitMode fit = axis == 0 ? _horizontalFit : _verticalFit;
    if (!rt || fit == FitMode::Unconstrained) return;
    // Axis 0 is width and 1 is height, matching the cast to RectTransform::Axis below.
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                         : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine
