/*
 * Keeps the current legacy game spawner in the engine's registry, so that code which knows only
 * the interface can reach it; without a running engine there is none.
 */
#include "core/ui/scenes/ILegacyGameSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace core {

namespace {
struct LegacyGameSpawnerSlot {
    engine::Ref<ILegacyGameSpawner> spawner;
};
}  // namespace

ILegacyGameSpawner* ILegacyGameSpawner::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<LegacyGameSpawnerSlot>().spawner.Get() : nullptr;
}

void ILegacyGameSpawner::SetCurrent(ILegacyGameSpawner* spawner) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    engine::Ref<ILegacyGameSpawner> ref(spawner);
    if (spawner && !ref) engine::Debug::LogError("ILegacyGameSpawner: the spawner is not an engine object; refused");
    // A refused spawner leaves `ref` null and is still stored, so it unregisters the earlier one
    // too.
    e->GetRegistry().Get<LegacyGameSpawnerSlot>().spawner = ref;
}

}  // namespace core
