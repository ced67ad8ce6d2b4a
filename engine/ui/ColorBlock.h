#pragma once
#include "engine/math/Color.h"

namespace engine {

// The tints a selectable shows in each state, multiplied by `colorMultiplier`, faded over
// `fadeDuration` seconds of unscaled time.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static ColorBlock DefaultColorBlock() { return {}; }
};

}  // namespace engine
