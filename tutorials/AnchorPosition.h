#pragma once
#include <cstdint>

namespace tutorials {

// The point of an element's rectangle at which the pointer arrow is placed.
enum class AnchorPosition : std::int32_t {
    Center = 0,
    BottomLeft = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomRight = 4,
    LeftMidpoint = 5,
    TopMidpoint = 6,
    RightMidpoint = 7,
    BottomMidpoint = 8,
};

}  // namespace tutorials
