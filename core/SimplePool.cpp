/*
 * Reuses copies of templates through a stack of inactive objects per template. The public calls
 * find the template's pool in the current engine's map and delegate to it; the pool prefers a
 * stored copy and instantiates only when no live one is left. The map is made on first use,
 * together with the subscription that empties it when the active scene changes. Without a current
 * engine nothing is spawned.
 */
#include "core/SimplePool.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace core {

namespace {

class Pool {
public:
    Pool(engine::SceneObject* prefab, int initialQuantity) : _template(prefab) {
        // Only reserves room; no copies are made here, and a negative quantity counts as zero.
        _inactive.reserve(static_cast<size_t>(initialQuantity > 0 ? initialQuantity : 0));
    }

    engine::SceneObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) {
        engine::SceneObject* object = nullptr;
        while (!object && !_inactive.empty()) {
            // Copies in an unloaded scene were destroyed with it: drop them and look further.
            object = _inactive.back().Get();
            _inactive.pop_back();
        }
        if (object) {
            object->SetActive(true);
        } else {
            engine::SceneObject* prefab = _template.Get();
            if (!prefab) {
                engine::Debug::LogError("SimplePool: the template of this pool no longer exists");
                return nullptr;
            }
            object = engine::Instantiate(*prefab);
            if (!object) return nullptr;
            object->SetName(prefab->Name());
            object->SetActive(true);
            // Recorded once at creation and kept while the copy is in use, because despawning
            // finds the owning pool by this id.
            MemberIDs.insert(object->InstanceId());
        }
        // Placed before the message goes out, so its receivers already see the new position and
        // rotation.
        object->GetTransform()->SetPositionAndRotation(position, rotation);
        object->SendMessage(SimplePool::SpawnMessage);
        return object;
    }

    void Despawn(engine::SceneObject* object) {
        object->SetActive(false);
        _inactive.emplace_back(object);
    }

    std::unordered_set<int> MemberIDs;

private:
    std::vector<engine::Ref<engine::SceneObject>> _inactive;
    engine::Ref<engine::SceneObject> _template;
};

struct PoolState {
    std::unique_ptr<std::unordered_map<int, Pool>> pools;
};

void ChangedActiveScene(engine::Scene, engine::Scene) {
    SimplePool::Reset();
}

PoolState* State() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<PoolState>() : nullptr;
}

// The quantity matters only when the pool is first made, as its reserved capacity; an existing
// pool is returned unchanged.
Pool* GetOrCreatePool(engine::SceneObject* prefab, int quantity) {
    PoolState* s = State();
    if (!s) return nullptr;
    if (!s->pools) {
        s->pools = std::make_unique<std::unordered_map<int, Pool>>();
        auto& changed = engine::Engine::Current().Scenes().activeSceneChanged;
        changed -= &ChangedActiveScene;  // held once
        changed += &ChangedActiveScene;
    }
    auto it = s->pools->find(prefab->InstanceId());
    if (it == s->pools->end()) it = s->pools->emplace(prefab->InstanceId(), Pool(prefab, quantity)).first;
    return &it->second;
}

}  // namespace

std::vector<engine::SceneObject*> SimplePool::Preload(engine::SceneObject* prefab, int quantity) {
    std::vector<engine::SceneObject*> objects;
    if (!engine::Exists(prefab)) {
        engine::Debug::LogError("SimplePool.Preload: no template");
        return objects;
    }
    // Makes the pool before the first spawn, which would otherwise reserve only the default size.
    if (!GetOrCreatePool(prefab, quantity)) return objects;
    for (int i = 0; i < quantity; ++i)
        if (engine::SceneObject* o = Spawn(prefab, engine::Vector3{}, engine::Quaternion::Identity()))
            objects.push_back(o);
    // Despawning waits until all spawns are done, since a copy returned earlier would be handed
    // out again. With 2 inactive copies and a quantity of 5, the loop reuses 2, makes 3 and leaves
    // 5 inactive.
    for (engine::SceneObject* o : objects) Despawn(o);
    return objects;
}

engine::SceneObject* SimplePool::Spawn(engine::SceneObject* prefab, const engine::Vector3& position,
                                       const engine::Quaternion& rotation) {
    if (!engine::Exists(prefab)) {
        engine::Debug::LogError("SimplePool.Spawn: no template");
        return nullptr;
    }
    Pool* pool = GetOrCreatePool(prefab, DEFAULT_POOL_SIZE);
    return pool ? pool->Spawn(position, rotation) : nullptr;
}

void SimplePool::Despawn(engine::SceneObject* object) {
    // Skipping inactive objects keeps a second despawn from pushing the same copy twice, which
    // would let two spawns share it.
    if (!engine::Exists(object) || !object->ActiveSelf()) return;
    if (PoolState* s = State(); s && s->pools) {
        for (auto& [id, pool] : *s->pools) {
            if (pool.MemberIDs.count(object->InstanceId())) {
                pool.Despawn(object);
                return;
            }
        }
    }
    engine::Debug::Log("Object '" + object->Name() + "' wasn't spawned from a pool. Disabling it instead.");
    object->SetActive(false);
}

void SimplePool::Reset() {
    // An empty map replaces the old one instead of null, so the next spawn finds a map and does
    // not subscribe again.
    if (PoolState* s = State()) s->pools = std::make_unique<std::unordered_map<int, Pool>>();
}

}  // namespace core
