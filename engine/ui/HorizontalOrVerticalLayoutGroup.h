/*
 * Keeps the settings shared by row and column layouts and offers derived classes two protected
 * steps to build their passes from. Most settings come as a width and height pair, and the steps
 * pick one by axis, where 0 is horizontal and 1 vertical.
 */
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays children out in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float v) { SetProperty(_spacing, v); }
    bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool v) { SetProperty(_childForceExpandWidth, v); }
    bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool v) { SetProperty(_childForceExpandHeight, v); }
    bool ChildControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool v) { SetProperty(_childControlWidth, v); }
    bool ChildControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool v) { SetProperty(_childControlHeight, v); }
    bool ChildScaleWidth() const { return _childScaleWidth; }
    void SetChildScaleWidth(bool v) { SetProperty(_childScaleWidth, v); }
    bool ChildScaleHeight() const { return _childScaleHeight; }
    void SetChildScaleHeight(bool v) { SetProperty(_childScaleHeight, v); }
    bool ReverseArrangement() const { return _reverseArrangement; }
    void SetReverseArrangement(bool v) { SetProperty(_reverseArrangement, v); }

protected:
    // Call this for an axis before SetChildrenAlongAxis, which relies on the totals stored here.
    // Pass the same isVertical to both, since it decides whether sizes are summed or compared.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // Results are unscaled; the callers apply the child's scale themselves when the setting for
    // that axis is on.
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool childForceExpand, float& min,
                       float& preferred, float& flexible) const;

    float _spacing = 0;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childScaleWidth = false;
    bool _childScaleHeight = false;
    bool _reverseArrangement = false;
};

}  // namespace engine
