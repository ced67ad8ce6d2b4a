#pragma once
#include "engine/math/Rect.h"

namespace engine {
class RectTransform;
}

namespace core {

struct LayoutRectExtension {
    // The element's rectangle in screen pixels, origin at the top left and y growing downwards:
    // size scaled by the world scale, placed by the world position and the pivot.
    static engine::Rect ToScreenSpace(const engine::RectTransform* element);
};

}  // namespace core
