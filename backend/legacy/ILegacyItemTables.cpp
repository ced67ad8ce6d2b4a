/*
 * Stores the registered tables per engine as a plain pointer, so whoever registers them must set
 * null before destroying them; without an engine a look-up gives null.
 */
#include "backend/legacy/ILegacyItemTables.h"

#include "engine/core/Engine.h"

namespace backend {

namespace {
struct TablesStatics {
    ILegacyItemTables* current = nullptr;
};
}  // namespace

ILegacyItemTables* ILegacyItemTables::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<TablesStatics>().current : nullptr;
}
void ILegacyItemTables::SetCurrent(ILegacyItemTables* tables) {
    engine::Engine::Current().GetRegistry().Get<TablesStatics>().current = tables;
}

}  // namespace backend
