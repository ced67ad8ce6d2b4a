/*
 * Lets a UI element that leaves its box on one side come back in on the opposite side, whatever
 * moves it.
 */
#include "core/ui/effects/LocalPosWrapAroundHelper.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace core {

LocalPosWrapAroundHelper::LocalPosWrapAroundHelper(const LocalPosWrapAroundHelper& other) = default;

float LocalPosWrapAroundHelper::Wrap(float value, float min, float max) {
    // Equal bounds would make the next line divide by zero.
    if (min == max) return min;
    // Takes the position as a share of the range and keeps its fraction: with bounds -100 and 100,
    // a value of 130 gives 1.15, then 0.15, and so -70.
    float r = engine::Mathf::Repeat((value - min) / (max - min), 1.0f);
    return min + (max - min) * r;
}

void LocalPosWrapAroundHelper::WhenCreated() {
    _rect = dynamic_cast<engine::RectTransform*>(GetTransform());
}

void LocalPosWrapAroundHelper::EachLateFrame() {
    // Tries the lookup again while the reference is empty.
    if (!_rect) _rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    engine::Vector2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({Wrap(p.x, _min.x, _max.x), Wrap(p.y, _min.y, _max.y)});
}

}  // namespace core
