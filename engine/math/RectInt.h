#pragma once
#include <cstdint>

namespace engine {

// A rectangle in whole pixels: position of the lower-left corner and size.
struct RectInt {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    friend bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace engine
