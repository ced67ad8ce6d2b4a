#pragma once
#include <functional>

#include "engine/core/Delegate.h"

namespace core {

// The debug console's pages live in a layer above the app core, so the embedding app hands the
// app controller their start-up step. The step adds the given handler to the console's panel
// visibility callback and answers the function that removes exactly that handler again.
using DebugConsoleVisibilityHandler = engine::Handler<void(bool)>;
using DebugConsoleStartup = std::function<std::function<void()>(const DebugConsoleVisibilityHandler& onVisibilityChanged)>;

// Per engine: set before "Main" loads; empty (the default) means no pages are added.
void SetDebugConsoleStartup(DebugConsoleStartup startup);
const DebugConsoleStartup& GetDebugConsoleStartup();

}  // namespace core
