/*
 * Reports the value on pointer release.
 */
#include "core/ui/controls/SliderEndDrag.h"

namespace core {

void SliderEndDrag::OnPointerUp(engine::PointerEventData& eventData) {
    // The handler may destroy this slider, so the base call is made only if it still exists.
    engine::Ref<SliderEndDrag> self(this);
    if (onEndDrag) onEndDrag(Value());
    if (self) engine::Slider::OnPointerUp(eventData);
}

}  // namespace core
