/*
 * Keeps the current legacy data manager in a weak slot of the engine's registry; without an
 * engine, reading gives null and setting does nothing.
 */
#include "host/platform/ILegacyDataManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace host {

namespace {
struct LegacyDataManagerSlot {
    engine::Ref<ILegacyDataManager> manager;
};
}  // namespace

ILegacyDataManager* ILegacyDataManager::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<LegacyDataManagerSlot>().manager.Get() : nullptr;
}

void ILegacyDataManager::SetCurrent(ILegacyDataManager* manager) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->GetRegistry().Get<LegacyDataManagerSlot>().manager = manager;
}

}  // namespace host
