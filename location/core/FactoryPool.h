#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "location/ui/ISetup.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace location {

// The objects a location game spawns: a first-in first-out queue of inactive objects ready to be
// handed out, and the list of handed-out ones, oldest first. When the queue is empty the oldest
// handed-out object is taken again. Objects destroyed by someone else drop out of both.
class FactoryPool : public engine::Component, public ISetup {
public:
    void Setup() override {}
    // Destroys every pooled object, then every spawned one, oldest first.
    void Cleanup() override;
    // Fills the pool under `parent` until it holds `count` objects (choosing factory ids from the
    // filter when one is set); nothing in the base.
    virtual void PoolObjects(engine::Transform* parent, int count);

    int PooledObjectsCount();
    // The live handed-out objects, oldest first.
    std::vector<engine::SceneObject*> SpawnedObjects();
    // The filter, or none when no filter is set.
    const std::optional<std::vector<std::string>>& FactoryIdFilter() const { return _factoryIdFilter; }
    void SetFilter(std::vector<std::string> ids) { _factoryIdFilter = std::move(ids); }

    // Deactivates the object and queues it; an object already queued is refused with a warning.
    void AddToPool(engine::SceneObject* object);
    // The oldest queued object, or none (warned) from an empty queue.
    engine::SceneObject* RemoveFromPool();
    void AddToSpawnList(engine::SceneObject* object);
    // The oldest handed-out object, or none (warned) from an empty list.
    engine::SceneObject* RemoveFromSpawnList();
    // That object, or none (warned) when it is not listed.
    engine::SceneObject* RemoveFromSpawnList(engine::SceneObject* object);

    // The oldest queued object, else the oldest handed-out one taken again (deactivated first, so
    // its previous turn's subscriptions are gone), made the newest handed-out object and active;
    // none when both are empty.
    engine::SceneObject* GetNew();

protected:
    std::deque<engine::Ref<engine::SceneObject>> pooledObjects;
    std::vector<engine::Ref<engine::SceneObject>> spawnedObjects;
    std::optional<std::vector<std::string>> _factoryIdFilter;

private:
    void DropDead();
};

}  // namespace location
