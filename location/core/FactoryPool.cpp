/*
 * Hands out scene objects and takes them back through two lists of references: `pooledObjects`, a
 * queue of waiting objects, and `spawnedObjects`, the ones in use. `GetNew` moves an object from
 * the front of either list to the back of the spawned one. The add and remove methods each touch a
 * single list, so returning an object takes two calls: `RemoveFromSpawnList`, then `AddToPool`.
 * The references do not keep an object alive, so the methods that read the lists first purge the
 * entries whose object is gone.
 */
#include "location/core/FactoryPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "host/log/DeveloperLog.h"

namespace location {

namespace {
std::string NameOf(engine::SceneObject* object) {
    return object ? object->Name() : std::string("null");
}

// A template because the pool is a deque and the spawn list a vector. Callers rule out a null
// `object` first.
template <class List>
bool Holds(const List& list, engine::SceneObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const auto& r) { return r.Get() == object; });
}
}  // namespace

// Runs before any size, front or membership test, so that a front entry is a live object and the
// counts leave out destroyed ones.
void FactoryPool::DropDead() {
    auto dead = [](const engine::Ref<engine::SceneObject>& r) { return !r; };
    pooledObjects.erase(std::remove_if(pooledObjects.begin(), pooledObjects.end(), dead),
                        pooledObjects.end());
    spawnedObjects.erase(std::remove_if(spawnedObjects.begin(), spawnedObjects.end(), dead),
                         spawnedObjects.end());
}

void FactoryPool::PoolObjects(engine::Transform*, int) {}

int FactoryPool::PooledObjectsCount() {
    DropDead();
    return static_cast<int>(pooledObjects.size());
}

std::vector<engine::SceneObject*> FactoryPool::SpawnedObjects() {
    DropDead();
    std::vector<engine::SceneObject*> objects;
    for (const auto& r : spawnedObjects) objects.push_back(r.Get());
    return objects;
}

// Only the queue is checked for duplicates; the spawn list is neither read nor changed. A refused
// object keeps its active state.
void FactoryPool::AddToPool(engine::SceneObject* object) {
    DropDead();
    if (!object || Holds(pooledObjects, object)) {
        host::DeveloperLog::LogWarning("Failed to add " + NameOf(object) + " to the pool.");
        return;
    }
    object->SetActive(false);
    pooledObjects.emplace_back(object);
}

engine::SceneObject* FactoryPool::RemoveFromPool() {
    DropDead();
    if (pooledObjects.empty()) {
        host::DeveloperLog::LogWarning("Failed to remove from empty pool.");
        return nullptr;
    }
    // The pointer is read before the pop destroys the reference. Unlike `GetNew`, this neither
    // activates the object nor lists it as spawned; both are left to the caller.
    engine::SceneObject* object = pooledObjects.front().Get();
    pooledObjects.pop_front();
    return object;
}

void FactoryPool::AddToSpawnList(engine::SceneObject* object) {
    DropDead();
    if (!object || Holds(spawnedObjects, object)) {
        host::DeveloperLog::LogWarning("Failed to add " + NameOf(object) + " to 'spawnedActors'.");
        return;
    }
    spawnedObjects.emplace_back(object);
}

engine::SceneObject* FactoryPool::RemoveFromSpawnList() {
    DropDead();
    if (spawnedObjects.empty()) {
        host::DeveloperLog::LogWarning("Failed to remove from empty 'spawnActors'.");
        return nullptr;
    }
    engine::SceneObject* object = spawnedObjects.front().Get();
    spawnedObjects.erase(spawnedObjects.begin());
    return object;
}

// A null `object` matches no entry, so it ends in the warning, logged as "null".
engine::SceneObject* FactoryPool::RemoveFromSpawnList(engine::SceneObject* object) {
    DropDead();
    auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                           [object](const auto& r) { return object && r.Get() == object; });
    if (it == spawnedObjects.end()) {
        host::DeveloperLog::LogWarning("Failed to remove object from 'spawnedActors': " + NameOf(object));
        return nullptr;
    }
    spawnedObjects.erase(it);
    return object;
}

// With A queued and B, C spawned, the first call returns A and leaves B, C, A spawned; the next
// finds the queue empty, takes B and leaves C, A, B.
engine::SceneObject* FactoryPool::GetNew() {
    DropDead();
    engine::SceneObject* object = nullptr;
    if (!pooledObjects.empty()) {
        object = pooledObjects.front().Get();
        pooledObjects.pop_front();
    } else if (!spawnedObjects.empty()) {
        object = spawnedObjects.front().Get();
        spawnedObjects.erase(spawnedObjects.begin());
        // Taken again while live: a pass through inactive runs its disable step, which drops the
        // subscriptions of its previous turn, so its next users bind once.
        object->SetActive(false);
    }
    if (!object) return nullptr;
    spawnedObjects.emplace_back(object);
    object->SetActive(true);
    return object;
}

void FactoryPool::Cleanup() {
    DropDead();
    // Both lists are emptied before the first destroy, so code that runs during a destroy and
    // calls back into the pool cannot disturb these loops. The references are tested again because
    // one destroy may take a later object with it.
    std::deque<engine::Ref<engine::SceneObject>> pooled = std::move(pooledObjects);
    std::vector<engine::Ref<engine::SceneObject>> spawned = std::move(spawnedObjects);
    pooledObjects.clear();
    spawnedObjects.clear();
    for (const auto& r : pooled)
        if (r) engine::Destroy(r.Get());
    for (const auto& r : spawned)
        if (r) engine::Destroy(r.Get());
}

}  // namespace location
