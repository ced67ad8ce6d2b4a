#pragma once
#include <cstdint>

namespace tutorials {

// Which kind of presentation an element asks for; a composite renderer dispatches on it.
enum class RenderType : std::int32_t {
    Topic = 0,
    Pointed = 1,
};

}  // namespace tutorials
