#pragma once
#include "engine/core/Component.h"

namespace runner {

// The theme's day-night blend. The run resets it to day at every set-up, when the scene has one;
// the cycle proper derives from it.
class DayNightCycle : public engine::Component {
public:
    virtual void Clear() {}
};

}  // namespace runner
