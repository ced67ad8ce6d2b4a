#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace location {

// What an aimed ability should hit along a view ray: the farthest visible "Target" in a cone, else
// the hit nearest the centre of view within a shorter range.
class TargetFinder : public engine::Component {
public:
    class AttemptedHit {
    public:
        explicit AttemptedHit(const engine::RaycastHit& hit) { Set(hit); }
        static AttemptedHit Miss() { return AttemptedHit(); }
        AttemptedHit& Set(const engine::RaycastHit& hit);

        bool IsHit() const { return _isHit; }
        engine::Transform* Transform() const { return _transform.Get(); }
        engine::Collider* Collider() const { return _collider.Get(); }
        engine::Vector3 Position() const { return _position; }
        engine::Vector3 Normal() const { return _normal; }
        float distance() const { return _distance; }
        bool IsTarget() const { return _isTarget; }

    private:
        AttemptedHit() = default;
        bool _isHit = false;
        engine::Ref<engine::Transform> _transform;
        engine::Ref<engine::Collider> _collider;
        engine::Vector3 _position;
        engine::Vector3 _normal;
        float _distance = 0;
        bool _isTarget = false;
    };

    // The hit closest to the centre of view first; ties keep their order.
    struct ClosestToCenterViewSorter {
        engine::Vector3 ViewOrigin;
        engine::Vector3 ViewDirection;
        int Compare(const engine::RaycastHit& x, const engine::RaycastHit& y) const;
    };
    // The farthest from the view origin first; ties keep their order.
    struct DistanceSorter {
        engine::Vector3 ViewOrigin;
        int Compare(const engine::RaycastHit& x, const engine::RaycastHit& y) const;
    };

    // None when nothing in the cone qualifies.
    static std::unique_ptr<AttemptedHit> FindTargetInCone(float range, float nonTargetRange, const engine::Ray& ray,
                                                          int layer, float fov);
    // The sweep's radius for an opening and a range.
    static float ConeRadius(float fov, float range);
    static std::vector<engine::RaycastHit> GetAllPotentialHits(const engine::Ray& ray, float fov, float range, int layer);
    static std::vector<engine::RaycastHit> FilterListToTargets(const std::vector<engine::RaycastHit>& hits,
                                                               engine::Vector3 viewOrigin);
};

}  // namespace location
