#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace core {

// A progress bar with a "progress/total" label; either part may be left unset.
class SliderControl : public engine::Component {
public:
    SliderControl() = default;
    // Defined where the referenced types are complete (clones copy the references).
    SliderControl(const SliderControl& other);

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;

    // Slider = progress / total (0 when the total is 0); text = progress + "/" + total in the
    // default number format (3 and 10 give "3/10").
    void SetProgress(float progress, float total);
    void SetText(const std::string& value);
};

}  // namespace core
