#pragma once
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace core {

// A pool of copies per template, so the runner spawns and despawns many objects a second without
// creating and destroying them: despawn switches off and pushes, spawn pops (last despawned first)
// and switches on; pools grow without limit. Pools are keyed by the template's instance id, kept in
// the current engine and forgotten whenever the active scene changes (the copies belong to their
// scenes and are never destroyed by the pool). Main thread only.
class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;
    // Sent to every spawned object.
    static constexpr const char* SpawnMessage = "OnSpawn";

    // Makes sure the template's pool holds at least `quantity` switched-off objects: spawns that
    // many at the origin (reusing inactive ones first), despawns them, returns them in spawn order.
    static std::vector<engine::SceneObject*> Preload(engine::SceneObject* prefab, int quantity);
    // A switched-on copy at the position and rotation, named exactly like the template, that has
    // been sent "OnSpawn". Null (logged) for no template.
    static engine::SceneObject* Spawn(engine::SceneObject* prefab, const engine::Vector3& position,
                                      const engine::Quaternion& rotation);
    // Switches the object off and returns it to its pool; an object already off is left alone,
    // one no pool made is switched off with a log line.
    static void Despawn(engine::SceneObject* object);
    // Forgets every pool.
    static void Reset();
};

// SimplePool::Despawn written after the object.
struct SimplePoolSceneObjectExtensions {
    static void Despawn(engine::SceneObject* object) { SimplePool::Despawn(object); }
};

}  // namespace core
