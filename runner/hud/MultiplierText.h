#pragma once
#include "engine/core/Component.h"

namespace runner {

// The floating combo multiplier ("x{0}") above the player. This base shows nothing; the display
// proper derives from it.
class MultiplierText : public engine::Component {
public:
    virtual void Show(int /*multiplier*/) {}
    virtual void Hide() {}
};

}  // namespace runner
