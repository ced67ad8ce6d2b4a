/*
 * Keeps two capability flags in the current engine's registry, so getters and setters share one
 * state per engine, and both flags are off until a setter turns them on.
 */
#include "engine/media/DeviceSupport.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct DeviceSupportState {
    bool recording = false;
    bool ar = false;
};

DeviceSupportState& State() {
    return Engine::Current().GetRegistry().Get<DeviceSupportState>();
}
}  // namespace

bool DeviceSupport::IsRecordingSupported() {
    return State().recording;
}
void DeviceSupport::SetIsRecordingSupported(bool supported) {
    State().recording = supported;
}
bool DeviceSupport::IsARSupported() {
    return State().ar;
}
void DeviceSupport::SetIsARSupported(bool supported) {
    State().ar = supported;
}

}  // namespace engine
