/*
 * Holds the current scene clean-up service in a slot of the engine's registry, written by
 * SetCurrent and read by Current. With no engine there is no slot, so Current gives null.
 */
#include "core/ui/warnings/ILegacySceneCleanup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace core {

namespace {
struct SceneCleanupSlot {
    engine::Ref<ILegacySceneCleanup> service;
};
}  // namespace

ILegacySceneCleanup* ILegacySceneCleanup::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<SceneCleanupSlot>().service.Get() : nullptr;
}

void ILegacySceneCleanup::SetCurrent(ILegacySceneCleanup* service) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    engine::Ref<ILegacySceneCleanup> ref(service);
    if (service && !ref)
        engine::Debug::LogError("ILegacySceneCleanup: the service is not an engine object; refused");
    // Null and a refused service both arrive here as an empty ref and clear the slot.
    e->GetRegistry().Get<SceneCleanupSlot>().service = ref;
}

}  // namespace core
