#pragma once
#include "engine/core/Delegate.h"
#include "engine/ui/Slider.h"

namespace core {

// A slider that reports its value when the pointer that pressed it is released (the end of a
// drag), before the slider's own release handling.
class SliderEndDrag : public engine::Slider {
public:
    engine::Delegate<void(float)> onEndDrag;

    void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace core
