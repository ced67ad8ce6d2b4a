#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/physics/Collision.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {
class Engine;
class Collider;
class Rigidbody;
class Transform;
class Component;
}  // namespace engine

namespace engine::physics_detail {

// A weak handle for the world's own lists. Unlike Ref it is never re-pointed while a hierarchy is
// being cloned (a collider made by a clone registers itself in the middle of that).
template <class T>
struct Weak {
    std::shared_ptr<detail::Liveness> life;
    T* ptr = nullptr;
    Weak() = default;
    explicit Weak(T* p) : life(p ? p->Life() : nullptr), ptr(p) {}
    T* Get() const { return life && life->object ? ptr : nullptr; }
};

// One collider as the queries see it.
struct SnapshotEntry {
    Collider* collider = nullptr;
    int creationIndex = 0;
    int layer = 0;
    bool trigger = false;
    unsigned enableCount = 0;
    Rigidbody* body = nullptr;
    Transform* transform = nullptr;  // the body's, else the collider's
    std::shared_ptr<const WorldShape> shape;
};

// The enabled colliders on active objects, in creation order, with a tree over their bounds.
// Immutable once made, so batches on worker threads read it while the main thread moves on.
struct Snapshot {
    std::vector<SnapshotEntry> entries;
    std::shared_ptr<const Bvh> tree;
};

// Which entries a query sees.
struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
    bool Accepts(const SnapshotEntry& e) const {
        return ((layerMask >> e.layer) & 1) != 0 && (hitTriggers || !e.trigger);
    }
};

// What a query found in a snapshot: the entry it met and where. Plain data, so a worker thread can
// hand it back; the main thread turns it into a RaycastHit.
struct EntryHit {
    int entry = -1;  // index into Snapshot::entries, -1 for none
    PartHit part;
};

// Queries over a snapshot. Thread-safe (they read the shapes, never the objects); the direction
// must have unit length.
bool SnapshotRaycast(const Snapshot& s, const Vector3& o, const Vector3& d, float maxDistance,
                     const QueryFilter& f, EntryHit& hit);
std::vector<EntryHit> SnapshotRaycastAll(const Snapshot& s, const Vector3& o, const Vector3& d,
                                         float maxDistance, const QueryFilter& f);
bool SnapshotSphereCast(const Snapshot& s, const Vector3& o, float r, const Vector3& d, float maxDistance,
                        const QueryFilter& f, EntryHit& hit);
std::vector<EntryHit> SnapshotSphereCastAll(const Snapshot& s, const Vector3& o, float r, const Vector3& d,
                                            float maxDistance, const QueryFilter& f);
// Indices of the entries overlapping or touching q, in creation order.
std::vector<int> SnapshotOverlap(const Snapshot& s, const ConvexPart& q, const QueryFilter& f,
                                 bool firstOnly);

// The objects of a snapshot's entries, held weakly, for results read after the snapshot's moment.
struct EntryObjects {
    Weak<Collider> collider;
    Weak<Rigidbody> body;
    Weak<Transform> transform;
};
// Main thread only.
std::vector<EntryObjects> ObjectsOf(const Snapshot& s);
// Main thread only. From a snapshot just synced (its objects all alive), or from the objects of an
// older one, whose dead objects read as null.
RaycastHit HitFor(const Snapshot& s, const EntryHit& h);
RaycastHit HitFor(const std::vector<EntryObjects>& objects, const EntryHit& h);

// Mass properties of a body from its solid colliders in a snapshot.
struct BodyMass {
    Vector3 centerOfMass;
    Vector3 inertia;  // diagonal, about world axes
};
BodyMass MassOf(const Snapshot& s, const Rigidbody& body);

// The per-engine physics world (kept in the engine's registry).
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, made on first use.
    static PhysicsWorld& Get();

    int RegisterCollider(Collider* c);
    void RegisterBody(Rigidbody* b);

    // Brings the snapshot up to date with the scene (main thread only).
    std::shared_ptr<const Snapshot> Sync();
    QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) const;
    std::vector<Collider*> ActiveColliders();

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    uint32_t ignoreMatrix[32] = {};
    bool Ignores(int a, int b) const { return ((ignoreMatrix[a & 31] >> (b & 31)) & 1u) != 0; }

    // One fixed step: moves, forces, contacts, then the callbacks.
    void Step();

    // Batches in flight, by id: the task each completes and the objects of its world copy. Kept
    // here on the main thread, so that the workers carry only the id and plain results; a batch
    // that comes back after its world is gone finds nothing, and its task ends canceled.
    struct PendingBatch {
        TaskCompletionSource<std::vector<RaycastHit>> done;
        std::vector<EntryObjects> objects;
    };
    std::unordered_map<uint64_t, PendingBatch> pendingBatches;

private:
    struct Pair {
        Weak<Collider> a, b;  // a was created first
        unsigned enableA = 0, enableB = 0;
        bool trigger = false;
    };
    struct Touch {
        SnapshotEntry a, b;
        std::vector<Contact> contacts;  // normals from b towards a
        Vector3 velocityA, velocityB;   // as they met
    };
    using PairKey = std::tuple<int, int, bool>;  // creation indices, trigger

    void IntegrateBodies(float dt);
    void ResolveContacts(std::map<PairKey, Touch>& touches);
    void FindTriggers(const Snapshot& s, std::map<PairKey, Touch>& touches);
    void RaiseEvents(std::map<PairKey, Touch>& touches);

    Engine* _engine = nullptr;
    int _hookKey = 0;
    int _nextCreationIndex = 0;
    std::vector<Weak<Collider>> _colliders;  // creation order
    std::vector<Weak<Rigidbody>> _bodies;    // creation order
    std::shared_ptr<const Snapshot> _snapshot;
    uint64_t _syncedAt = 0;  // the scene edit count _snapshot was made at
    std::map<PairKey, Pair> _pairs;
};

}  // namespace engine::physics_detail
