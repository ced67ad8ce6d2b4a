#pragma once
#include <cstdint>

namespace tutorials {

// How the pointer arrow is turned; the first word is the direction it points (towards the
// element), the second the side it leans to.
enum class ArrowOrientation : std::int32_t {
    Unspecified = 0,
    LeftUp = 1,
    UpLeft = 2,
    RightUp = 3,
    UpRight = 4,
    RightDown = 5,
    DownRight = 6,
    LeftDown = 7,
    DownLeft = 8,
};

}  // namespace tutorials
