/*
 * Stores the layout overrides and asks for a rebuild of the object's rect when one of them
 * changes.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The equality test keeps a caller that sets the same value every frame from marking the layout
// each time. The field is written before SetDirty, so a rebuild reads the new value.
#define LAYOUT_SETTER(Name, Type, field)    \
    void LayoutElement::Set##Name(Type v) { \
        if (field == v) return;             \
        field = v;                          \
        SetDirty();                         \
    }
LAYOUT_SETTER(IgnoreLayout, bool, _ignoreLayout)
LAYOUT_SETTER(MinWidth, float, _minWidth)
LAYOUT_SETTER(MinHeight, float, _minHeight)
LAYOUT_SETTER(PreferredWidth, float, _preferredWidth)
LAYOUT_SETTER(PreferredHeight, float, _preferredHeight)
LAYOUT_SETTER(FlexibleWidth, float, _flexibleWidth)
LAYOUT_SETTER(FlexibleHeight, float, _flexibleHeight)
LAYOUT_SETTER(LayoutPriority, int, _layoutPriority)
#undef LAYOUT_SETTER

void LayoutElement::SetDirty() {
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
