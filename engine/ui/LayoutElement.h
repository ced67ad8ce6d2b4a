/*
 * Holds the sizes and the ignore flag that layout code reads through the ILayoutElement and
 * ILayoutIgnorer interfaces. The getters return the stored fields unchanged, while a setter that
 * changes a value, and the enable, disable and reparent hooks, go through SetDirty to have the
 * layout rebuilt.
 */
#pragma once
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Overrides the sizes a layout group reads for this object (values below zero: not set), or
// takes the object out of its parent's layout.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool v);
    float MinWidth() const override { return _minWidth; }
    void SetMinWidth(float v);
    float MinHeight() const override { return _minHeight; }
    void SetMinHeight(float v);
    float PreferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float v);
    float PreferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float v);
    float FlexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float v);
    float FlexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float v);
    int LayoutPriority() const override { return _layoutPriority; }
    void SetLayoutPriority(int v);

protected:
    void WhenEnabled() override { SetDirty(); }
    // Needed because LayoutGroup heeds only enabled ignorers: once this is disabled, an object
    // that was left out can rejoin its parent's layout.
    void WhenDisabled() override { SetDirty(); }
    void WhenTransformParentChanged() override { SetDirty(); }

private:
    void SetDirty();

    bool _ignoreLayout = false;
    // Zero is a real size here, so the unset state has to be negative.
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    // Ranks above the 0 that Image reports for its own sizes.
    int _layoutPriority = 1;
};

}  // namespace engine
