/*
 * Turns the phases of touch 0 into one answer per swipe, while the caller holds the start position
 * between frames.
 */
#include "meta/ui/TutorialSwipe.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace meta {

int TutorialSwipe::Read(float& dragStartX, float threshold) {
    if (engine::Input::TouchCount() == 0) return 0;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        dragStartX = touch.position.x;
        return 0;
    }
    if (touch.phase != engine::TouchPhase::Ended) return 0;
    const int width = engine::Screen::Width();
    if (width <= 0) return 0;
    const float distance = dragStartX - touch.position.x;
    // With width 1000 and threshold 0.1, 600 to 500 answers 0, 600 to 450 answers 1.
    if (std::fabs(distance / static_cast<float>(width)) <= threshold) return 0;
    return distance > 0 ? 1 : -1;
}

}  // namespace meta
