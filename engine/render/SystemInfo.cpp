/*
 * Keeps the capability flag in the current engine's registry, so each engine has its own; with no
 * current engine the getter answers false and the setter does nothing.
 */
#include "engine/render/SystemInfo.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct DeviceState {
    bool asyncReadback = true;
};
DeviceState* State() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<DeviceState>() : nullptr;
}
}  // namespace

bool SystemInfo::SupportsAsyncGPUReadback() {
    DeviceState* s = State();
    return s ? s->asyncReadback : false;
}

void SystemInfo::SetSupportsAsyncGPUReadback(bool supported) {
    if (DeviceState* s = State()) s->asyncReadback = supported;
}

}  // namespace engine
