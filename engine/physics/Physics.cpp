#include "engine/physics/Physics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::ConvexPart;
using physics_detail::PhysicsWorld;
using physics_detail::QueryFilter;
using physics_detail::Snapshot;

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A usable cast: finite origin, non-zero direction (made unit length), length not negative or NaN.
bool CastInput(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit) {
    if (!Finite(origin) || !(maxDistance >= 0.0f)) return false;
    unit = direction.Normalized();
    return unit.SqrMagnitude() > 0.0f && Finite(unit);
}

bool RadiusOk(float radius, const char* what) {
    if (radius >= 0.0f && std::isfinite(radius)) return true;
    Debug::LogError(std::string(what) + ": the radius must be a finite number of at least 0");
    return false;
}

bool RaycastImpl(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    Vector3 d;
    if (!CastInput(origin, direction, maxDistance, d)) return false;
    auto& world = PhysicsWorld::Get();
    return physics_detail::SnapshotRaycast(*world.Sync(), origin, d, maxDistance,
                                           world.Filter(layerMask, triggers), hit);
}

std::vector<RaycastHit> RaycastAllImpl(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers) {
    Vector3 d;
    if (!CastInput(origin, direction, maxDistance, d)) return {};
    auto& world = PhysicsWorld::Get();
    return physics_detail::SnapshotRaycastAll(*world.Sync(), origin, d, maxDistance,
                                              world.Filter(layerMask, triggers));
}

bool SphereCastImpl(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    Vector3 d;
    if (!RadiusOk(radius, "SphereCast") || !CastInput(origin, direction, maxDistance, d)) return false;
    auto& world = PhysicsWorld::Get();
    return physics_detail::SnapshotSphereCast(*world.Sync(), origin, radius, d, maxDistance,
                                              world.Filter(layerMask, triggers), hit);
}

std::vector<RaycastHit> SphereCastAllImpl(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance, int layerMask,
                                          QueryTriggerInteraction triggers) {
    Vector3 d;
    if (!RadiusOk(radius, "SphereCastAll") || !CastInput(origin, direction, maxDistance, d)) return {};
    auto& world = PhysicsWorld::Get();
    return physics_detail::SnapshotSphereCastAll(*world.Sync(), origin, radius, d, maxDistance,
                                                 world.Filter(layerMask, triggers));
}

std::vector<Collider*> OverlapImpl(const ConvexPart& q, int layerMask, QueryTriggerInteraction triggers,
                                   bool firstOnly) {
    auto& world = PhysicsWorld::Get();
    return physics_detail::SnapshotOverlap(*world.Sync(), q, world.Filter(layerMask, triggers), firstOnly);
}

bool BoxOk(const Vector3& center, const Vector3& halfExtents, const char* what) {
    if (Finite(center) && Finite(halfExtents) && halfExtents.x >= 0 && halfExtents.y >= 0 &&
        halfExtents.z >= 0)
        return true;
    Debug::LogError(std::string(what) +
                    ": the centre and half extents must be finite, the extents at least 0");
    return false;
}

// --- batches ---

template <class Command>
struct BatchState {
    std::shared_ptr<const Snapshot> snapshot;
    bool hitTriggers = true;
    std::vector<Command> commands;
    std::vector<RaycastHit> results;
    int slots = 1;
    std::atomic<size_t> remaining{0};
};

void RunCommand(const BatchState<RaycastCommand>& s, size_t i, RaycastHit* out) {
    const RaycastCommand& c = s.commands[i];
    Vector3 d;
    if (!CastInput(c.from, c.direction, c.distance, d)) return;
    QueryFilter f{c.layerMask, s.hitTriggers};
    int want = std::clamp(c.maxHits, 1, s.slots);
    if (want == 1) {
        physics_detail::SnapshotRaycast(*s.snapshot, c.from, d, c.distance, f, out[0]);
        return;
    }
    auto all = physics_detail::SnapshotRaycastAll(*s.snapshot, c.from, d, c.distance, f);
    for (size_t k = 0; k < all.size() && k < static_cast<size_t>(want); ++k) out[k] = all[k];
}

void RunCommand(const BatchState<SpherecastCommand>& s, size_t i, RaycastHit* out) {
    const SpherecastCommand& c = s.commands[i];
    Vector3 d;
    if (!(c.radius >= 0.0f) || !std::isfinite(c.radius) || !CastInput(c.origin, c.direction, c.distance, d))
        return;
    QueryFilter f{c.layerMask, s.hitTriggers};
    if (s.slots == 1) {
        physics_detail::SnapshotSphereCast(*s.snapshot, c.origin, c.radius, d, c.distance, f, out[0]);
        return;
    }
    auto all = physics_detail::SnapshotSphereCastAll(*s.snapshot, c.origin, c.radius, d, c.distance, f);
    for (size_t k = 0; k < all.size() && k < static_cast<size_t>(s.slots); ++k) out[k] = all[k];
}

template <class Command>
Task<std::vector<RaycastHit>> RunBatch(std::vector<Command> commands, int maxHitsPerCommand,
                                       const char* what) {
    if (maxHitsPerCommand < 1) {
        Debug::LogError(std::string(what) + ": maxHitsPerCommand must be at least 1");
        return Task<std::vector<RaycastHit>>::FromResult({});
    }
    if (commands.empty()) return Task<std::vector<RaycastHit>>::FromResult({});
    auto& world = PhysicsWorld::Get();
    auto state = std::make_shared<BatchState<Command>>();
    state->snapshot = world.Sync();
    state->hitTriggers = world.queriesHitTriggers;
    state->slots = maxHitsPerCommand;
    state->commands = std::move(commands);
    size_t n = state->commands.size();
    state->results.resize(n * static_cast<size_t>(maxHitsPerCommand));

    WorkerPool& pool = Engine::Current().Workers();
    // A few jobs per thread balance uneven commands; each job takes at least one command.
    size_t jobs = std::min(n, std::max<size_t>(1, pool.ThreadCount() * 4));
    size_t chunk = (n + jobs - 1) / jobs;
    jobs = (n + chunk - 1) / chunk;
    state->remaining.store(jobs);
    TaskCompletionSource<std::vector<RaycastHit>> tcs;
    for (size_t j = 0; j < jobs; ++j) {
        size_t begin = j * chunk, end = std::min(n, begin + chunk);
        pool.Post([state, tcs, begin, end]() mutable {
            // Each command writes only its own slots, so the jobs share nothing but the counter.
            for (size_t i = begin; i < end; ++i)
                RunCommand(*state, i, &state->results[i * static_cast<size_t>(state->slots)]);
            if (state->remaining.fetch_sub(1, std::memory_order_acq_rel) == 1)
                tcs.TrySetResult(std::move(state->results));
        });
    }
    return tcs.GetTask();
}

std::vector<RaycastHit> Wait(const Task<std::vector<RaycastHit>>& task) {
    const auto& state = task.GetState();
    if (!state) return {};
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    state->OnComplete([&] {
        std::lock_guard lock(m);
        done = true;
        cv.notify_all();  // under the lock, so the waiter cannot leave before this returns
    });
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return done; });
    return task.Result();
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return RaycastImpl(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return RaycastImpl(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return RaycastImpl(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return RaycastImpl(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAllImpl(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAllImpl(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return SphereCastImpl(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCastImpl(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return SphereCastAllImpl(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return SphereCastAllImpl(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    if (!RadiusOk(radius, "OverlapSphere") || !Finite(center)) return {};
    return OverlapImpl(ConvexPart::Sphere(center, radius), layerMask, triggers, false);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    if (!BoxOk(center, halfExtents, "OverlapBox")) return {};
    return OverlapImpl(ConvexPart::Box(center, orientation.Normalized(), halfExtents), layerMask, triggers,
                       false);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    if (!RadiusOk(radius, "CheckSphere") || !Finite(center)) return false;
    return !OverlapImpl(ConvexPart::Sphere(center, radius), layerMask, triggers, true).empty();
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, QueryTriggerInteraction triggers) {
    if (!BoxOk(center, halfExtents, "CheckBox")) return false;
    return !OverlapImpl(ConvexPart::Box(center, orientation.Normalized(), halfExtents), layerMask, triggers,
                        true)
                .empty();
}

Task<std::vector<RaycastHit>> Physics::RaycastBatch(std::vector<RaycastCommand> commands,
                                                    int maxHitsPerCommand) {
    return RunBatch(std::move(commands), maxHitsPerCommand, "RaycastBatch");
}

Task<std::vector<RaycastHit>> Physics::SpherecastBatch(std::vector<SpherecastCommand> commands,
                                                       int maxHitsPerCommand) {
    return RunBatch(std::move(commands), maxHitsPerCommand, "SpherecastBatch");
}

std::vector<RaycastHit> Physics::RaycastBatchSync(std::vector<RaycastCommand> commands,
                                                  int maxHitsPerCommand) {
    return Wait(RaycastBatch(std::move(commands), maxHitsPerCommand));
}

std::vector<RaycastHit> Physics::SpherecastBatchSync(std::vector<SpherecastCommand> commands,
                                                     int maxHitsPerCommand) {
    return Wait(SpherecastBatch(std::move(commands), maxHitsPerCommand));
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Get().gravity;
}
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Get().gravity = gravity;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("IgnoreLayerCollision: layer numbers must be between 0 and 31");
        return;
    }
    auto& m = PhysicsWorld::Get().ignoreMatrix;
    uint32_t bit1 = 1u << layer2, bit2 = 1u << layer1;
    if (ignore) {
        m[layer1] |= bit1;
        m[layer2] |= bit2;
    } else {
        m[layer1] &= ~bit1;
        m[layer2] &= ~bit2;
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("GetIgnoreLayerCollision: layer numbers must be between 0 and 31");
        return false;
    }
    return PhysicsWorld::Get().Ignores(layer1, layer2);
}

std::vector<Collider*> Physics::ActiveColliders() {
    return PhysicsWorld::Get().ActiveColliders();
}
bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().queriesHitTriggers = hit;
}

}  // namespace engine
