/*
 * Gathers the children that take part in a layout, keeps the size totals for each axis and
 * positions children inside the padded rect. Axis 0 is horizontal and 1 vertical throughout.
 * CalculateLayoutInputHorizontal refills the child list, so it has to run before code that relies
 * on that list.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::SetPadding(const RectOffset& padding) {
    SetProperty(_padding, padding);
}
void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    SetProperty(_childAlignment, alignment);
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Marks the rect directly, since the IsActive test in SetDirty could drop the request while the
// group is going inactive.
void LayoutGroup::WhenDisabled() {
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::WhenRectTransformDimensionsChanged() {
    // A nested group is sized by its parent's layout, which lays it out as well.
    Transform* parent = GetTransform() ? GetTransform()->Parent() : nullptr;
    if (parent) {
        // Only the direct parent is checked; a group further up does not stop this one from
        // marking itself.
        for (Component* c : parent->GetSceneObject()->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<ILayoutGroup*>(c)) return;
    }
    SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    RectTransform* self = GetRectTransform();
    if (!self) return;
    for (Transform* t : self->Children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->GetSceneObject()->ActiveInHierarchy()) continue;
        bool ignored = false;
        for (Component* c : rt->GetSceneObject()->Components()) {
            auto* ig = dynamic_cast<ILayoutIgnorer*>(c);
            // One enabled ignorer answering true is enough to leave the child out, whatever the
            // others say.
            if (ig && c->IsActiveAndEnabled() && ig->IgnoreLayout()) ignored = true;
        }
        if (!ignored) _rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

// Reads the alignment as a cell in a grid three wide: value 5 gives 5 % 3 = 2, so 1.0 across, and
// 5 / 3 = 1, so 0.5 down. The integer division is essential.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(_childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding +
                          static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    RectTransform* self = GetRectTransform();
    float available = self ? self->Rect().Size()[axis] : 0.0f;
    // With 200 available, 100 of content and 10 of padding on each side, the surplus is 80, and
    // centring starts at 10 + 40 = 50. Content of 220 makes it -40 and the start -10, so centred
    // content overflows both ends.
    float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) const {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos,
                                             float scaleFactor) const {
    if (!rect) return;
    SetChildAlongAxisWithScale(rect, axis, pos, rect->SizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size,
                                             float scaleFactor) const {
    if (!rect) return;
    // Children are placed from the top-left corner, so rows grow rightwards and columns down.
    Vector2 sizeDelta = rect->SizeDelta();
    sizeDelta[axis] = size;
    Vector2 anchored = rect->AnchoredPosition();
    Vector2 pivot = rect->Pivot();
    // Turns the distance from the left or top edge into a pivot position; y is negated because it
    // grows upwards. For pos 30, size 40, pivot 0.5 and scale 1, x is 50 and y is -50. The scale
    // shifts only the pivot offset, and the size is stored unscaled.
    anchored[axis] =
        axis == 0 ? pos + size * pivot[axis] * scaleFactor : -pos - size * (1.0f - pivot[axis]) * scaleFactor;
    // The anchors change on both axes though only one is being placed, so a child anchored
    // elsewhere is right only after a call for each axis.
    rect->Set(Vector2::Up(), Vector2::Up(), pivot, anchored, sizeDelta);
}

}  // namespace engine
