#pragma once
#include <utility>

#include "engine/core/Delegate.h"

namespace engine {

// Adds `h` to `delegate` unless an equal handler is already held. What a panel's Setup
// subscribes stays one subscription however often Setup runs, so one click is one call.
template <class Signature>
void AddOnce(Delegate<Signature>& delegate, typename Delegate<Signature>::HandlerType h) {
    if (!delegate.Contains(h)) delegate += std::move(h);
}

}  // namespace engine
