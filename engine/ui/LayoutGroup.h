#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Base of the layout groups: lays out the active children (those not ignoring layout) inside
// its rect less the padding, aligned by `ChildAlignment`. It is itself a layout element whose
// sizes are what its children need.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin.x; }
    float PreferredWidth() const override { return _totalPreferred.x; }
    float FlexibleWidth() const override { return _totalFlexible.x; }
    float MinHeight() const override { return _totalMin.y; }
    float PreferredHeight() const override { return _totalPreferred.y; }
    float FlexibleHeight() const override { return _totalFlexible.y; }
    int LayoutPriority() const override { return 0; }

    // Queues this group for the next layout pass.
    void SetDirty();

protected:
    void WhenEnabled() override { SetDirty(); }
    void WhenDisabled() override;
    void WhenRectTransformDimensionsChanged() override;
    void WhenTransformChildrenChanged() override { SetDirty(); }

    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content of `requiredSpaceWithoutPadding` starts along `axis`, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child from the parent's left (axis 0) or top (axis 1) edge.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const;
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) const;
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size,
                                    float scaleFactor) const;
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;
    Vector2 _totalMin, _totalPreferred, _totalFlexible;
};

}  // namespace engine
