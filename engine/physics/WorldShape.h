#pragma once
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Bvh.h"
#include "engine/physics/ConvexPart.h"

namespace engine::physics_detail {

// The world pose a collider's shape is built from.
struct ShapePose {
    Matrix4x4 matrix;  // local to world
    Quaternion rotation;
    Vector3 lossyScale;
};

struct Triangle {
    Vector3 a, b, c;
};

// World-space triangles of a plane or mesh collider, with their own tree.
struct TriangleSet {
    std::vector<Triangle> triangles;
    Bvh tree;
};

// A collider's shape in world space, rebuilt whenever its pose or parameters change and then
// only read (shared by the snapshots that worker threads query).
struct WorldShape {
    bool isMesh = false;
    ConvexPart part;                          // box, sphere, capsule
    std::shared_ptr<const TriangleSet> mesh;  // plane, mesh
    Aabb box;                                 // broadphase bounds
    Bounds bounds;                            // the collider's reported bounds
    Vector3 massCenter;
    float volume = 0;
    // False for shapes the world leaves out: an empty mesh, or one with infinite or NaN coordinates.
    bool queryable = true;

    static WorldShape Convex(const ConvexPart& part);
    static WorldShape Triangles(std::vector<Triangle> triangles);
};

bool RayShape(const WorldShape& s, const Vector3& o, const Vector3& d, float maxDistance, PartHit& hit);
bool SweepShape(const WorldShape& s, const Vector3& o, float r, const Vector3& d, float maxDistance,
                PartHit& hit);
Vector3 ClosestPointOnShape(const WorldShape& s, const Vector3& p);
bool ShapeOverlapsPart(const WorldShape& s, const ConvexPart& q);
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
// Every touching piece pair of a and b (normals from b towards a).
void ShapeContacts(const WorldShape& a, const WorldShape& b, std::vector<Contact>& out);

}  // namespace engine::physics_detail
