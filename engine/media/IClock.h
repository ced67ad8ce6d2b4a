#pragma once
#include <cstdint>

namespace engine {

// What stamps recorded frames and samples: a time in nanoseconds. Reading may advance the clock
// (a fixed-interval clock does), so it is not const.
class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t Timestamp() = 0;
};

}  // namespace engine
