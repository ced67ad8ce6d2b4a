#pragma once
#include <cstdint>

namespace tutorials {

// Text alignment and next-button corner of the pointed dialog.
enum class DialogAlignment : std::int32_t {
    Left = 0,
    Right = 1,
    Center = 2,
};

}  // namespace tutorials
