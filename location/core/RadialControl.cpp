/*
 * Shows a fraction on an image; Setup finds that image, so it must run before Fill has an effect.
 */
#include "location/core/RadialControl.h"

#include "engine/ui/Image.h"

namespace location {

RadialControl::RadialControl(const RadialControl& other) = default;

void RadialControl::Setup() {
    core::BaseUI::Setup();
    _image = GetComponent<engine::Image>();
}

void RadialControl::Fill(float fraction) {
    if (engine::Image* image = _image.Get()) image->SetFillAmount(fraction);
}

}  // namespace location
