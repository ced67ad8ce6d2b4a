#pragma once
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during the current frame. Positions are in screen pixels from the
// bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // Seconds since the touch last changed.
    float deltaTime = 0;
    int tapCount = 1;
    float pressure = 1;
    float radius = 0;
};

}  // namespace engine
