#include "core/ui/controls/SliderControl.h"

#include "engine/compat/NumberFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace core {

SliderControl::SliderControl(const SliderControl& other) = default;

void SliderControl::SetProgress(float progress, float total) {
    // A total of 0 would divide to infinity or NaN; an empty bar is what such a count means.
    if (engine::Slider* s = slider.Get()) s->SetValue(total == 0 ? 0.0f : progress / total);
    SetText(engine::compat::ToString(progress) + "/" + engine::compat::ToString(total));
}

void SliderControl::SetText(const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace core
