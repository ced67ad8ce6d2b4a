/*
 * Keeps the registered legacy bridge in a slot of the current engine's registry, so each engine
 * has its own; with no current engine, reading gives null and registering does nothing.
 */
#include "host/bridge/ISwiftEventManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace host {

namespace {
struct SwiftEventManagerSlot {
    engine::Ref<ISwiftEventManager> instance;
};
}  // namespace

ISwiftEventManager* ISwiftEventManager::Instance() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<SwiftEventManagerSlot>().instance.Get() : nullptr;
}

void ISwiftEventManager::SetInstance(ISwiftEventManager* instance) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        e->GetRegistry().Get<SwiftEventManagerSlot>().instance = instance;
}

}  // namespace host
