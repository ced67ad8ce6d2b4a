/*
 * Keeps one start-up step per engine in that engine's registry.
 */
#include "core/app/DebugConsoleStartup.h"

#include "engine/core/Engine.h"

namespace core {

namespace {
struct DebugConsoleStartupSlot {
    DebugConsoleStartup startup;
};
}  // namespace

void SetDebugConsoleStartup(DebugConsoleStartup startup) {
    engine::Engine::Current().GetRegistry().Get<DebugConsoleStartupSlot>().startup = std::move(startup);
}

const DebugConsoleStartup& GetDebugConsoleStartup() {
    // Without an engine there is no slot to refer to, so the returned reference needs an object
    // that outlives the call.
    static const DebugConsoleStartup none;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<DebugConsoleStartupSlot>().startup : none;
}

}  // namespace core
