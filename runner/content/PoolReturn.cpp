/*
 * Starts a countdown on the pool's spawn message and despawns the object when it ends.
 */
#include "runner/content/PoolReturn.h"

#include "core/SimplePool.h"
#include "engine/core/SceneObject.h"

namespace runner {

bool PoolReturn::HandleMessage(std::string_view message, std::string_view) {
    if (message != core::SimplePool::SpawnMessage) return false;
    // A countdown left from an earlier spawn would return the object too early.
    StopAllRoutines();
    StartRoutine(ReturnLater());
    return true;
}

engine::Routine PoolReturn::ReturnLater() {
    co_await engine::WaitForSeconds{_lifetime};
    core::SimplePool::Despawn(GetSceneObject());
}

}  // namespace runner
