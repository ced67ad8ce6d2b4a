/*
 * Picks one hit for an aimed ability. A sphere sweep gathers candidates, an angle test trims them
 * to the cone, and two lists are made from the result: hits within the shorter range, and tagged
 * targets with a clear line from the view point. The target list wins whenever it has an entry.
 * The functions keep no state between calls.
 */
#include "location/core/TargetFinder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "location/core/IInteractable.h"

namespace location {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
constexpr float kRad2Deg = 57.29578f;
constexpr const char* kTargetTag = "Target";

// Degrees between a direction and the way to a point; the dot product is clamped so rounding
// never leaves the arc cosine's domain.
float AngleTo(engine::Vector3 direction, engine::Vector3 origin, engine::Vector3 point) {
    // Only the way to the point is normalized here, so the direction must already have unit length
    // for the angle to be right.
    const float dot = engine::Vector3::Dot(direction, (point - origin).Normalized());
    return std::acos(std::clamp(dot, -1.0f, 1.0f)) * kRad2Deg;
}

// Turns a sorter's three-way result into the "comes before" test the standard sort needs; a result
// of 0 counts as not before, which leaves equal hits in their order.
template <class Sorter>
void StableSort(std::vector<engine::RaycastHit>& hits, const Sorter& sorter) {
    std::stable_sort(hits.begin(), hits.end(),
                     [&](const engine::RaycastHit& a, const engine::RaycastHit& b) { return sorter.Compare(a, b) < 0; });
}
}  // namespace

TargetFinder::AttemptedHit& TargetFinder::AttemptedHit::Set(const engine::RaycastHit& hit) {
    _isHit = true;
    _transform = hit.transform;
    _collider = hit.collider;
    _position = hit.point;
    _normal = hit.normal;
    _distance = hit.distance;
    // This asks for an interactable component on the hit object, not for the "Target" tag that the
    // search filters by, so the two can differ.
    _isTarget = _transform && _transform->GetSceneObject()->GetComponent<IInteractable>() != nullptr;
    return *this;
}

int TargetFinder::ClosestToCenterViewSorter::Compare(const engine::RaycastHit& x, const engine::RaycastHit& y) const {
    const float ax = AngleTo(ViewDirection, ViewOrigin, x.point);
    const float ay = AngleTo(ViewDirection, ViewOrigin, y.point);
    return ax < ay ? -1 : (ax > ay ? 1 : 0);
}

// The signs are reversed to put the larger distance first. Squared lengths order the same way as
// lengths and save the square roots.
int TargetFinder::DistanceSorter::Compare(const engine::RaycastHit& x, const engine::RaycastHit& y) const {
    const float dx = (x.point - ViewOrigin).SqrMagnitude();
    const float dy = (y.point - ViewOrigin).SqrMagnitude();
    return dx > dy ? -1 : (dx < dy ? 1 : 0);
}

// An opening of 45 degrees and a range of 10 give 0.5 * 1 * 10 = 5.
float TargetFinder::ConeRadius(float fov, float range) { return 0.5f * std::tan(fov * kDeg2Rad) * range; }

std::vector<engine::RaycastHit> TargetFinder::GetAllPotentialHits(const engine::Ray& ray, float fov, float range,
                                                                  int layer) {
    const float r = ConeRadius(fov, range);
    // The sphere starts behind the view point so that it covers what is right in front of it.
    engine::Ray moved(ray.origin - ray.direction * r, ray.direction);
    // With a radius of 5 and a range of 10, the sphere's centre travels from 5 behind the view
    // point to 5 in front, so its leading edge covers 0 to 10.
    std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(moved, r, range, layer);
    std::vector<engine::RaycastHit> kept;
    // The sweep is a capsule, not a cone, so hits too far off the axis are dropped here; the
    // opening is compared with the angle from the axis to one side.
    for (const engine::RaycastHit& hit : hits)
        if (AngleTo(ray.direction, ray.origin, hit.point) <= fov) kept.push_back(hit);
    return kept;
}

std::vector<engine::RaycastHit> TargetFinder::FilterListToTargets(const std::vector<engine::RaycastHit>& hits,
                                                                  engine::Vector3 viewOrigin) {
    std::vector<engine::RaycastHit> visible;
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider || !hit.collider->CompareTag(kTargetTag)) continue;
        const engine::Vector3 toHit = hit.point - viewOrigin;
        engine::RaycastHit blocker;
        // A target is visible when nothing lies on the way or when the first thing met is itself
        // tagged, so one target does not hide another behind it.
        if (!engine::Physics::Raycast(viewOrigin, toHit, blocker, toHit.Magnitude()) ||
            (blocker.collider && blocker.collider->CompareTag(kTargetTag)))
            visible.push_back(hit);
    }
    return visible;
}

std::unique_ptr<TargetFinder::AttemptedHit> TargetFinder::FindTargetInCone(float range, float nonTargetRange,
                                                                           const engine::Ray& ray, int layer, float fov) {
    std::vector<engine::RaycastHit> all = GetAllPotentialHits(ray, fov, range, layer);
    if (all.empty()) return nullptr;
    std::vector<engine::RaycastHit> near;
    for (const engine::RaycastHit& hit : all)
        if (hit.distance <= nonTargetRange) near.push_back(hit);
    StableSort(near, ClosestToCenterViewSorter{ray.origin, ray.direction});
    // Targets are taken from the whole cone, so one beyond the shorter range still beats a nearer
    // untagged hit. With visible targets at 3 and 8 and a wall at 2, the one at 8 is returned.
    std::vector<engine::RaycastHit> targets = FilterListToTargets(all, ray.origin);
    StableSort(targets, DistanceSorter{ray.origin});
    if (!targets.empty()) return std::make_unique<AttemptedHit>(targets.front());
    if (!near.empty()) return std::make_unique<AttemptedHit>(near.front());
    return nullptr;
}

}  // namespace location
