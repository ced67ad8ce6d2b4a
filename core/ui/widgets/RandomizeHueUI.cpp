/*
 * Swaps the hue of a graphic's current colour by a round trip through HSV.
 */
#include "core/ui/widgets/RandomizeHueUI.h"

#include "engine/core/Engine.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphic.h"

namespace core {

RandomizeHueUI::RandomizeHueUI(const RandomizeHueUI& other) = default;

void RandomizeHueUI::WhenCreated() {
    graphic = GetComponent<engine::Graphic>();
}

void RandomizeHueUI::RandomizeHue() {
    if (!graphic) graphic = GetComponent<engine::Graphic>();
    engine::Graphic* g = graphic.Get();
    if (!g) return;
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(g->GetColor(), h, s, v);
    // Saturation and value are carried over, so a grey, white or black graphic (saturation or
    // value 0) looks the same under a new hue.
    engine::Color c = engine::Color::HSVToRGB(engine::Engine::Current().GetRandom().Value(), s, v);
    c.a = 1;
    g->SetColor(c);
}

}  // namespace core
