/*
 * Checks the arguments of each query, takes the current snapshot from PhysicsWorld::Sync, searches
 * it and turns the entry indices found into hits or handles. The overloads of one query share a
 * single Impl function. A batch has two halves: MakeJob and Start spread the commands over worker
 * threads, which write plain EntryHit values, and the hits that refer to objects are made later,
 * on the waiting thread or through a main-thread post. The settings functions work directly on
 * fields of the same PhysicsWorld.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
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
using physics_detail::EntryHit;
using physics_detail::PhysicsWorld;
using physics_detail::QueryFilter;
using physics_detail::Snapshot;

namespace {

// isfinite is false for NaN and for both infinities, so a single bad component rejects the whole
// vector.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A usable cast: finite origin, non-zero direction (made unit length), length not negative or NaN.
bool CastInput(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit) {
    // Written as a negated >= because comparisons with NaN are false: NaN is refused together with
    // negative lengths, while infinity passes as an unlimited cast.
    if (!Finite(origin) || !(maxDistance >= 0.0f)) return false;
    unit = direction.Normalized();
    // The normalized result is what gets tested, so a direction that comes out as zero or NaN
    // fails here. Callers may use unit only after a true return.
    return unit.SqrMagnitude() > 0.0f && Finite(unit);
}

// Zero is allowed and NaN fails the >= test. Unlike CastInput, a refusal is logged, with `what`
// naming the query the caller used.
bool RadiusOk(float radius, const char* what) {
    if (radius >= 0.0f && std::isfinite(radius)) return true;
    Debug::LogError(std::string(what) + ": the radius must be a finite number of at least 0");
    return false;
}

// Keeps order and count: an entry index below 0 becomes an empty hit, so batch slots stay in
// place. The snapshot holds plain object pointers, so its objects must still be alive when this
// runs.
std::vector<RaycastHit> HitsFor(const Snapshot& s, const std::vector<physics_detail::EntryHit>& found) {
    std::vector<RaycastHit> out;
    out.reserve(found.size());
    for (const auto& h : found) out.push_back(physics_detail::HitFor(s, h));
    return out;
}

bool RaycastImpl(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the input is checked, so a miss or a refused ray does not leave the result of
    // an earlier call in the caller's hit.
    hit = RaycastHit{};
    Vector3 d;
    if (!CastInput(origin, direction, maxDistance, d)) return false;
    auto& world = PhysicsWorld::Get();
    // Held until the hit is built: the index in `found` has a meaning only for the entries of this
    // very snapshot.
    auto snap = world.Sync();
    EntryHit found;
    if (!physics_detail::SnapshotRaycast(*snap, origin, d, maxDistance, world.Filter(layerMask, triggers),
                                         found))
        return false;
    hit = physics_detail::HitFor(*snap, found);
    return true;
}

// A refused ray gives an empty list, the same answer as a ray that meets nothing. The search
// returns its hits sorted and HitsFor keeps that order.
std::vector<RaycastHit> RaycastAllImpl(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers) {
    Vector3 d;
    if (!CastInput(origin, direction, maxDistance, d)) return {};
    auto& world = PhysicsWorld::Get();
    auto snap = world.Sync();
    return HitsFor(*snap, physics_detail::SnapshotRaycastAll(*snap, origin, d, maxDistance,
                                                             world.Filter(layerMask, triggers)));
}

bool SphereCastImpl(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    Vector3 d;
    // The radius goes first, so a bad one is logged even when the cast is unusable too; a bad cast
    // alone returns false silently.
    if (!RadiusOk(radius, "SphereCast") || !CastInput(origin, direction, maxDistance, d)) return false;
    auto& world = PhysicsWorld::Get();
    auto snap = world.Sync();
    EntryHit found;
    if (!physics_detail::SnapshotSphereCast(*snap, origin, radius, d, maxDistance,
                                            world.Filter(layerMask, triggers), found))
        return false;
    hit = physics_detail::HitFor(*snap, found);
    return true;
}

// Follows SphereCastImpl in its checks, but collects each collider met within the length instead
// of the nearest one.
std::vector<RaycastHit> SphereCastAllImpl(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance, int layerMask,
                                          QueryTriggerInteraction triggers) {
    Vector3 d;
    if (!RadiusOk(radius, "SphereCastAll") || !CastInput(origin, direction, maxDistance, d)) return {};
    auto& world = PhysicsWorld::Get();
    auto snap = world.Sync();
    return HitsFor(*snap, physics_detail::SnapshotSphereCastAll(*snap, origin, radius, d, maxDistance,
                                                                world.Filter(layerMask, triggers)));
}

// Shared by the overlap and check queries. With firstOnly the search keeps a single match, which
// is enough for a yes or no. The indices come back in creation order, and so do the handles.
std::vector<Ref<Collider>> OverlapImpl(const ConvexPart& q, int layerMask, QueryTriggerInteraction triggers,
                                       bool firstOnly) {
    auto& world = PhysicsWorld::Get();
    auto snap = world.Sync();
    std::vector<Ref<Collider>> out;
    for (int i : physics_detail::SnapshotOverlap(*snap, q, world.Filter(layerMask, triggers), firstOnly))
        out.emplace_back(snap->entries[static_cast<size_t>(i)].collider);
    return out;
}

// Zero extents pass, so a flat box or a single point can be queried. The finite tests come first
// and also rule out NaN extents.
bool BoxOk(const Vector3& center, const Vector3& halfExtents, const char* what) {
    if (Finite(center) && Finite(halfExtents) && halfExtents.x >= 0 && halfExtents.y >= 0 &&
        halfExtents.z >= 0)
        return true;
    Debug::LogError(std::string(what) +
                    ": the centre and half extents must be finite, the extents at least 0");
    return false;
}

// --- batches ---

// The worker side of a batch: the world copy, the commands and plain results (entry indices and
// geometry). The workers read only the copy's shapes; handles are made on the main thread.
template <class Command>
struct BatchJob {
    // Shared and const: the workers can read it at the same time, and it stays alive for the batch
    // even after the world has moved on to a newer snapshot.
    std::shared_ptr<const Snapshot> snapshot;
    // Copied from the world when the job is made, so changing the setting later does not affect a
    // batch already running.
    bool hitTriggers = true;
    std::vector<Command> commands;
    // Command i owns the slots from i * slots up to, but not including, (i + 1) * slots.
    std::vector<EntryHit> results;
    int slots = 1;
    // Counts the posted jobs still to finish, not commands; each job may run several commands.
    std::atomic<size_t> remaining{0};
    // Called once, on the worker that finishes last.
    std::function<void(const std::shared_ptr<BatchJob>&)> finished;
};

// Runs on a worker thread. An unusable ray returns without touching its slots, which therefore
// stay as MakeJob created them, and nothing is logged.
void RunCommand(const BatchJob<RaycastCommand>& s, size_t i, EntryHit* out) {
    const RaycastCommand& c = s.commands[i];
    Vector3 d;
    if (!CastInput(c.from, c.direction, c.distance, d)) return;
    QueryFilter f{c.layerMask, s.hitTriggers};
    // Keeps a command inside its own slots: with 4 slots, maxHits 0 becomes 1, 3 stays 3 and 10
    // becomes 4.
    int want = std::clamp(c.maxHits, 1, s.slots);
    // For one hit the nearest-hit search is enough; it shortens its reach as it finds hits and
    // needs no list or sorting.
    if (want == 1) {
        physics_detail::SnapshotRaycast(*s.snapshot, c.from, d, c.distance, f, out[0]);
        return;
    }
    // The list is sorted by distance, so cutting it off at `want` keeps the nearest hits.
    auto all = physics_detail::SnapshotRaycastAll(*s.snapshot, c.from, d, c.distance, f);
    for (size_t k = 0; k < all.size() && k < static_cast<size_t>(want); ++k) out[k] = all[k];
}

// The sphere version has no per-command limit, so the job's slot count decides alone. The radius
// is tested here with the same rule as RadiusOk but without its log line; a bad command just
// leaves its slots empty.
void RunCommand(const BatchJob<SpherecastCommand>& s, size_t i, EntryHit* out) {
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

// Takes the world copy and hands the commands to the workers; null (after logging) for a bad
// slot count, and for no commands.
template <class Command>
std::shared_ptr<BatchJob<Command>> MakeJob(std::vector<Command> commands, int maxHitsPerCommand,
                                           const char* what) {
    // Refused before the snapshot is taken. A count below 1 would leave RunCommand without even
    // the first slot it writes to.
    if (maxHitsPerCommand < 1) {
        Debug::LogError(std::string(what) + ": maxHitsPerCommand must be at least 1");
        return nullptr;
    }
    if (commands.empty()) return nullptr;
    auto& world = PhysicsWorld::Get();
    auto job = std::make_shared<BatchJob<Command>>();
    job->snapshot = world.Sync();
    job->hitTriggers = world.queriesHitTriggers;
    job->slots = maxHitsPerCommand;
    job->commands = std::move(commands);
    // Sized once, before any worker starts, because the workers keep pointers into it. 3 commands
    // with 2 slots each give 6 results, and command 2 writes to 4 and 5.
    job->results.resize(job->commands.size() * static_cast<size_t>(maxHitsPerCommand));
    return job;
}

// Splits the commands into runs of neighbours and posts each as a job. Needs at least one command,
// which MakeJob ensures, since zero would make the divisions below divide by zero. `finished` must
// be set beforehand: a worker may call it before this function returns.
template <class Command>
void Start(const std::shared_ptr<BatchJob<Command>>& job) {
    WorkerPool& pool = Engine::Current().Workers();
    size_t n = job->commands.size();
    // A few jobs per thread balance uneven commands; each job takes at least one command.
    size_t jobs = std::min(n, std::max<size_t>(1, pool.ThreadCount() * 4));
    // Both divisions round up. With 10 commands and 2 threads, jobs starts at 8, chunk becomes 17
    // / 8 = 2, and the recount gives 5 jobs, so none is posted with an empty range.
    size_t chunk = (n + jobs - 1) / jobs;
    jobs = (n + chunk - 1) / chunk;
    // Set to the full count before the first post; otherwise an early job could bring the counter
    // to its end while others are still to be posted.
    job->remaining.store(jobs);
    for (size_t j = 0; j < jobs; ++j) {
        size_t begin = j * chunk, end = std::min(n, begin + chunk);
        // Capturing the shared pointer by value keeps the commands and results alive until the
        // last job has run.
        pool.Post([job, begin, end] {
            // Each command writes only its own slots, so the jobs share nothing but the counter.
            for (size_t i = begin; i < end; ++i)
                RunCommand(*job, i, &job->results[i * static_cast<size_t>(job->slots)]);
            // fetch_sub returns the value before the subtraction, so 1 marks the last job. The
            // acquire-release order makes the results written by the other jobs visible to it
            // before `finished` runs.
            if (job->remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) job->finished(job);
        });
    }
}

// Registers a pending batch under a new id, starts the workers and returns its task at once. The
// last worker only posts a function; that function finds the batch by id on the main thread,
// builds the hits and completes the task.
template <class Command>
Task<std::vector<RaycastHit>> RunBatch(std::vector<Command> commands, int maxHitsPerCommand,
                                       const char* what) {
    auto job = MakeJob(std::move(commands), maxHitsPerCommand, what);
    // No job means no commands or a bad slot count; the caller gets a task that is already
    // complete and holds an empty list.
    if (!job) return Task<std::vector<RaycastHit>>::FromResult({});
    // Objects may die before the workers are done: the hits are built on the main thread from
    // weak references taken now, so a dead one reads as null. Ids are unique across engines, so a
    // batch finishing after its engine is gone matches nothing in the next one.
    static std::atomic<uint64_t> s_nextId{1};
    uint64_t id = s_nextId.fetch_add(1, std::memory_order_relaxed);
    // Registered before Start, so the entry exists however quickly the workers finish.
    auto& pending = PhysicsWorld::Get().pendingBatches[id];
    pending.objects = physics_detail::ObjectsOf(*job->snapshot);
    Task<std::vector<RaycastHit>> task = pending.done.GetTask();
    // The job arrives as an argument instead of being captured: a job whose own callback held a
    // pointer to it would never be freed.
    job->finished = [id](const std::shared_ptr<BatchJob<Command>>& done) {
        detail::PostToMainThread([id, done] {
            auto& batches = PhysicsWorld::Get().pendingBatches;
            auto it = batches.find(id);
            if (it == batches.end()) return;
            // Taken out and erased before the result is set, so code that runs on completion finds
            // the map without this batch and may start new ones.
            PhysicsWorld::PendingBatch batch = std::move(it->second);
            batches.erase(it);
            std::vector<RaycastHit> hits;
            hits.reserve(done->results.size());
            for (const EntryHit& h : done->results) hits.push_back(physics_detail::HitFor(batch.objects, h));
            batch.done.TrySetResult(std::move(hits));
        });
    };
    Start(job);
    return task;
}

// Uses the same job and workers as RunBatch, but blocks the caller on a condition variable and
// needs no pending entry or weak references.
template <class Command>
std::vector<RaycastHit> RunBatchSync(std::vector<Command> commands, int maxHitsPerCommand, const char* what) {
    auto job = MakeJob(std::move(commands), maxHitsPerCommand, what);
    if (!job) return {};
    struct Signal {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    // Shared with the callback, so the mutex outlives the worker's unlock even if the waiting
    // thread has already returned.
    auto signal = std::make_shared<Signal>();
    job->finished = [signal](const std::shared_ptr<BatchJob<Command>>&) {
        // The flag changes under the mutex, so the wake-up cannot fall between the waiter's test
        // and its sleep.
        std::lock_guard lock(signal->mutex);
        signal->done = true;
        signal->cv.notify_all();
    };
    Start(job);
    {
        std::unique_lock lock(signal->mutex);
        // The predicate covers spurious wake-ups and a batch that was finished before the wait
        // began.
        signal->cv.wait(lock, [&] { return signal->done; });
    }
    // The main thread waited here, so every object of the world copy is still alive.
    return HitsFor(*job->snapshot, job->results);
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return RaycastImpl(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

// Runs the full nearest-hit query and drops the details; only whether something was hit is
// returned.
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

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    // A bad radius is logged, while a centre that is not finite just gives an empty result.
    if (!RadiusOk(radius, "OverlapSphere") || !Finite(center)) return {};
    return OverlapImpl(ConvexPart::Sphere(center, radius), layerMask, triggers, false);
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                               const Quaternion& orientation, int layerMask,
                                               QueryTriggerInteraction triggers) {
    if (!BoxOk(center, halfExtents, "OverlapBox")) return {};
    // The rotation is made unit length first, so a scaled quaternion does not distort the box.
    return OverlapImpl(ConvexPart::Box(center, orientation.Normalized(), halfExtents), layerMask, triggers,
                       false);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    if (!RadiusOk(radius, "CheckSphere") || !Finite(center)) return false;
    // Passing true for firstOnly ends the exact tests after the first match, since only emptiness
    // matters.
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
    return RunBatchSync(std::move(commands), maxHitsPerCommand, "RaycastBatch");
}

std::vector<RaycastHit> Physics::SpherecastBatchSync(std::vector<SpherecastCommand> commands,
                                                     int maxHitsPerCommand) {
    return RunBatchSync(std::move(commands), maxHitsPerCommand, "SpherecastBatch");
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Get().gravity;
}
// The fixed step reads this value when it integrates, so a change counts from the next integration
// on.
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Get().gravity = gravity;
}

// Each layer has one 32-bit row, which is why only 0 to 31 are valid. Both rows are written to
// keep the matrix symmetric: for layers 3 and 5, row 3 changes bit 5 and row 5 changes bit 3.
// Equal layers just write the same bit twice.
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

// An invalid layer is logged and answers false, the same as a pair that is not ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("GetIgnoreLayerCollision: layer numbers must be between 0 and 31");
        return false;
    }
    return PhysicsWorld::Get().Ignores(layer1, layer2);
}

std::vector<Ref<Collider>> Physics::ActiveColliders() {
    std::vector<Ref<Collider>> out;
    for (Collider* c : PhysicsWorld::Get().ActiveColliders()) out.emplace_back(c);
    return out;
}
bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}
// Used by queries that ask for UseGlobal, and copied into a batch when it is made.
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().queriesHitTriggers = hit;
}

}  // namespace engine
