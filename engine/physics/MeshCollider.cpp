/*
 * Filters an indexed triangle list down to whole, in-range triangles, then builds a world-space
 * triangle shape from it for a given pose. SetMesh does all the index checking, which is why
 * BuildShape can index the transformed vertices without testing again.
 */
#include "engine/physics/MeshCollider.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/WorldShape.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Debug::LogError("MeshCollider: the triangle list holds " + std::to_string(triangles.size()) +
                        " indices, not a multiple of 3; the last incomplete triangle is ignored");
        // With 7 indices, 7 - 7 % 3 keeps 6, so the loop below can read three at a time without
        // passing the end.
        triangles.resize(triangles.size() - triangles.size() % 3);
    }
    std::vector<int> kept;
    kept.reserve(triangles.size());
    int n = static_cast<int>(vertices.size());
    bool bad = false;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            bad = true;
            continue;
        }
        kept.insert(kept.end(), {a, b, c});
    }
    if (bad) Debug::LogError("MeshCollider: triangles with vertex indices out of range are ignored");
    _vertices = std::move(vertices);
    _triangles = std::move(kept);
    // Comes last, when both members already belong to the new mesh.
    ShapeChanged();
}

void MeshCollider::BuildShape(const physics_detail::ShapePose& pose, physics_detail::WorldShape& out) const {
    std::vector<Vector3> world;
    world.reserve(_vertices.size());
    for (const Vector3& v : _vertices) world.push_back(pose.matrix.MultiplyPoint3x4(v));
    // A negative determinant means the pose mirrors space and reverses the winding; swapping b and
    // c below keeps Cross(b - a, c - a) pointing out of the front face.
    bool mirrored = pose.matrix.Determinant() < 0.0f;
    std::vector<physics_detail::Triangle> tris;
    tris.reserve(_triangles.size() / 3);
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const Vector3& a = world[static_cast<size_t>(_triangles[i])];
        const Vector3& b = world[static_cast<size_t>(_triangles[i + 1])];
        const Vector3& c = world[static_cast<size_t>(_triangles[i + 2])];
        tris.push_back(mirrored ? physics_detail::Triangle{a, c, b} : physics_detail::Triangle{a, b, c});
    }
    out = physics_detail::WorldShape::Triangles(std::move(tris));
}

}  // namespace engine
