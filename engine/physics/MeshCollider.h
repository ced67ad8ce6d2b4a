#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Triangles in local space: `triangles` holds three vertex indices per triangle, wound so that
// Cross(b - a, c - a) points out of the front face. Rays hit front faces only; sweeps, overlaps
// and contacts treat the triangles as two-sided.
class MeshCollider : public Collider {
public:
    // Malformed input (a count that is not a multiple of 3, an index out of range) logs an error;
    // the bad triangles are left out.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }

protected:
    void BuildShape(const physics_detail::ShapePose& pose, physics_detail::WorldShape& out) const override;

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
};

}  // namespace engine
