/*
 * Keeps one manager pointer per engine in its registry, without owning it; reading gives null when
 * no engine is current, while setting needs one.
 */
#include "backend/legacy/IGameManager.h"

#include "engine/core/Engine.h"

namespace backend {

namespace {
struct GameManagerStatics {
    IGameManager* current = nullptr;
};
}  // namespace

IGameManager* IGameManager::CurrentInstance() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<GameManagerStatics>().current : nullptr;
}
void IGameManager::SetCurrentInstance(IGameManager* manager) {
    engine::Engine::Current().GetRegistry().Get<GameManagerStatics>().current = manager;
}

}  // namespace backend
