/*
 * Stores the bridge in a slot of the current engine's registry; with no current engine, lookups
 * give null and registrations are dropped.
 */
#include "core/ui/legacy/ILegacyHostBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace core {

namespace {
struct HostBridgeSlot {
    engine::Ref<ILegacyHostBridge> service;
};
}  // namespace

ILegacyHostBridge* ILegacyHostBridge::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<HostBridgeSlot>().service.Get() : nullptr;
}

void ILegacyHostBridge::SetCurrent(ILegacyHostBridge* service) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    engine::Ref<ILegacyHostBridge> ref(service);
    // The empty ref is still stored below, so a refused service also clears the one registered
    // before.
    if (service && !ref)
        engine::Debug::LogError("ILegacyHostBridge: the service is not an engine object; refused");
    e->GetRegistry().Get<HostBridgeSlot>().service = ref;
}

}  // namespace core
