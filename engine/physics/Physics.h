#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastCommand.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SpherecastCommand.h"

namespace engine {

class Collider;

// The physics world of the current engine: queries, settings and batched queries. The world is
// made on first use and steps in the engine's fixed step (after the components' fixed callbacks):
// pending moves, forces and gravity, the push-out of solid contacts, then the trigger and
// collision callbacks.
//
// Queries are exact and immediate: they see every change to transforms, shapes, layers and
// enabled flags at once, hit triggers unless told otherwise, ignore the layer-collision matrix and
// accept an infinite length. Results listing several hits are sorted by distance, ties by collider
// creation order; overlap results are in creation order. Results hold handles (Ref), which turn
// null once their objects are destroyed, so they may be kept across frames (main thread only).
//
// Touching counts as overlapping, in every query: shapes are closed, and a shape that only touches
// the query's shape is met by it. So overlaps and checks count a shape that touches; a sweep that
// starts overlapping or touching a collider reports it at distance 0 (point = the sphere's origin,
// normal = -direction), whatever its direction and length, exactly the colliders CheckSphere counts
// at its origin; a ray never reports a collider it starts inside or on the surface of; a sweep
// that grazes a collider, and a ray or sweep that reaches one exactly at its length, report it.
struct Physics {
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // --- rays ---
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- sphere sweeps (hit point on the collider's surface, normal away from it) ---
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- overlaps ---
    static std::vector<Ref<Collider>> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Ref<Collider>> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion::Identity(), int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion::Identity(),
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- batches: run on the engine's worker threads over a read-only copy of the world taken
    // when called. The result holds maxHitsPerCommand slots per command (command i at
    // i * maxHitsPerCommand), its hits sorted by distance and the rest empty (no collider).
    // A ray command fills at most its own maxHits of them. Each slot equals what the single query
    // gives, for any number of threads. The workers find entries of the copy; the hits and their
    // handles are made on the main thread, where the task completes (in the main-thread queue of
    // a frame after the workers are done). A collider destroyed since the call reads as null in its
    // hits, which keep their point, normal and distance; a batch whose engine is gone before then
    // ends canceled. A maxHitsPerCommand below 1 logs an error and gives no slots.
    static Task<std::vector<RaycastHit>> RaycastBatch(std::vector<RaycastCommand> commands,
                                                      int maxHitsPerCommand = 1);
    static Task<std::vector<RaycastHit>> SpherecastBatch(std::vector<SpherecastCommand> commands,
                                                         int maxHitsPerCommand = 1);
    // The same, blocking until done.
    static std::vector<RaycastHit> RaycastBatchSync(std::vector<RaycastCommand> commands,
                                                    int maxHitsPerCommand = 1);
    static std::vector<RaycastHit> SpherecastBatchSync(std::vector<SpherecastCommand> commands,
                                                       int maxHitsPerCommand = 1);

    // --- the world ---
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    // The layer-collision matrix: pairs of ignored layers neither collide nor trigger.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Enabled colliders on active objects, in creation order.
    static std::vector<Ref<Collider>> ActiveColliders();
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
