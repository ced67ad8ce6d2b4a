#pragma once
#include "core/ui/panels/ITweenUI.h"

namespace core {

// The full-screen curtain that covers the screen while one content scene replaces another.
class ITransitionController : public virtual ITweenUI {
public:
    ITransitionController() = default;
    ITransitionController(const ITransitionController&) = default;
    ITransitionController& operator=(const ITransitionController&) = delete;
};

}  // namespace core
