/*
 * Sizes and places children in a single row or column, one axis at a time. CalcAlongAxis gathers
 * the children's minimum, preferred and flexible sizes into the group's totals, and
 * SetChildrenAlongAxis reads those totals back to share out the real size, so for each axis the
 * calculation must run first. Both take child sizes from GetChildSizes and so see the same
 * figures. On the axis of the row or column the sizes add up; on the other axis the largest child
 * decides.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        // A child whose size is not controlled asks for exactly the size it has, so it neither
        // shrinks nor grows.
        min = child->SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives each child at least one share of the spare space, while a larger
    // flexible size of its own still counts.
    if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when this axis runs across the layout: the width of a column or the height of a row.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float s = child->LocalScale()[axis];
            min *= s, preferred *= s, flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop added a spacing after each child, and the last has no neighbour: three children
        // of 50 with spacing 10 add up to 180, then 170.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps the preferred total from falling below the minimum, so the range interpolated during
    // placement is never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = GetRectTransform();
    if (!self) return;
    float size = self->Rect().Size()[axis];
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float combinedPadding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());

    // Reversal works on a local copy, so the group's own child order stays as it was.
    std::vector<RectTransform*> children = RectChildren();
    if (_reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? child->LocalScale()[axis] : 1.0f;
            // A flexible child may fill the inner space, others stop at their preferred size, and
            // none goes below its minimum. With 180 inside and 120 preferred, a flexible child
            // gets 180 and a fixed one 120.
            float maxSpace = flexible > 0 ? size : preferred;
            float required = innerSize;
            if (required < min)
                required = min;
            else if (required > maxSpace)
                required = maxSpace;
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            } else {
                float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // Nobody can take the surplus, so the children move as one block by the alignment.
            // Padding is taken off because the stored total includes it.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        } else if (GetTotalFlexibleSize(axis) > 0) {
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    // Between the two totals, each child gets the same fraction of its own range: with totals 100
    // and 200 and a size of 150 the fraction is 0.5. Above the preferred total it stays at 1 and
    // the flexible shares add the rest, so a surplus of 100 over 2 shares adds 50 per share.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? child->LocalScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            // The child keeps its own size and is only aligned inside the slot worked out for it.
            float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + _spacing;
    }
}

}  // namespace engine
