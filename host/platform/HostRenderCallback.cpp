/*
 * Passes the argument of its one known method to the current engine's host channel; without an
 * engine the text is dropped, yet the call still returns true.
 */
#include "host/platform/HostRenderCallback.h"

#include "engine/core/Engine.h"
#include "engine/core/HostChannel.h"

namespace host {

bool HostRenderCallback::Call(const std::string& method, const std::string& argument) {
    if (method != MessageMethod) return false;
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Host().Send(argument);
    return true;
}

}  // namespace host
