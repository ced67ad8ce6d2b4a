/*
 * Converts a UI element's world placement into a screen rectangle; null gives a default one.
 */
#include "core/LayoutRectExtension.h"

#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace core {

engine::Rect LayoutRectExtension::ToScreenSpace(const engine::RectTransform* element) {
    if (!element) return {};
    engine::Rect r = element->Rect();
    engine::Vector3 scale = element->LossyScale();
    float width = r.width * scale.x;
    float height = r.height * scale.y;
    engine::Vector3 p = element->Position();
    engine::Vector2 pivot = element->Pivot();
    float x = p.x - pivot.x * width;
    // Flips y to reach the top edge: screen height 1000, p.y 300, pivot 0.5, height 100 give 650.
    float y = static_cast<float>(engine::Screen::Height()) - p.y - (1.0f - pivot.y) * height;
    return {x, y, width, height};
}

}  // namespace core
