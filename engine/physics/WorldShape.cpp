/*
 * Builds world-space collider shapes and answers rays, sweeps, closest points, overlaps and
 * contacts on them. A shape is either one convex part or a set of triangles with a tree, and each
 * query branches on isMesh. Mesh queries turn the triangles the tree offers into convex parts, so
 * both kinds end in the same part tests. The tree is built only for queryable shapes, so others
 * must be kept out of tree queries.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {
constexpr float kPi = 3.14159265f;

ConvexPart Piece(const Triangle& t) {
    return ConvexPart::Triangle(t.a, t.b, t.c);
}

// Calls f(part) for each piece of s that may touch the box q; f returns true to stop.
template <class F>
bool AnyPiece(const WorldShape& s, const Aabb& q, F&& f) {
    // A convex shape goes to f without being tested against q, so f must do the exact test itself.
    if (!s.isMesh) return f(s.part);
    bool stop = false;
    s.mesh->tree.Overlap(q, [&](int i) {
        // The tree's visitor has no way to end the walk, so once stop is set the remaining visits
        // do nothing.
        if (!stop) stop = f(Piece(s.mesh->triangles[static_cast<size_t>(i)]));
    });
    return stop;
}

// Closest hit over a mesh's triangles; equal distances go to the lower triangle index so the
// answer does not depend on the tree's visiting order.
template <class Test>
bool ClosestOverTriangles(const WorldShape& s, const Vector3& o, const Vector3& d, float inflate,
                          float maxDistance, PartHit& hit, Test&& test) {
    bool found = false;
    int foundIndex = -1;
    s.mesh->tree.Ray(o, d, inflate, maxDistance, [&](int i, float& maxT) {
        PartHit h;
        if (!test(Piece(s.mesh->triangles[static_cast<size_t>(i)]), maxT, h)) return;
        // The hit is read only once found is set, so the caller's old contents never compete. With
        // triangles 7 and 3 both at distance 2, 3 wins whichever is visited first.
        if (!found || h.distance < hit.distance || (h.distance == hit.distance && i < foundIndex)) {
            hit = h;
            found = true;
            foundIndex = i;
            // Shrinking the limit lets the tree and the later tests pass over triangles that are
            // further away.
            maxT = h.distance;
        }
    });
    return found;
}
}  // namespace

WorldShape WorldShape::Convex(const ConvexPart& part) {
    WorldShape s;
    s.part = part;
    s.box = part.Bounds();
    s.massCenter = part.center;
    switch (part.kind) {
        case ConvexPart::Kind::Box: {
            // Centre and extents directly (not from the corners), so an axis-aligned box reports
            // exactly its own centre and half size.
            Vector3 e;
            // Each half axis adds its absolute share. A box of half size 1 turned 45 degrees about
            // y gets 0.707 + 0.707 = 1.414 on x.
            for (int i = 0; i < 3; ++i) {
                Vector3 a = part.axis[i] * (i == 0 ? part.half.x : (i == 1 ? part.half.y : part.half.z));
                e += Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z));
            }
            s.bounds.center = part.center;
            s.bounds.extents = e;
            s.volume = 8.0f * part.half.x * part.half.y * part.half.z;
            break;
        }
        case ConvexPart::Kind::Rounded: {
            float r = part.radius, len = (part.p1 - part.p0).Magnitude();
            Vector3 span = part.p1 - part.p0;
            s.bounds.center = part.center;
            // Half the core segment plus the radius on every axis: radius 0.5 and span (0, 2, 0)
            // give (0.5, 1.5, 0.5). With p0 equal to p1 this is a sphere, and the cylinder term of
            // the volume is 0.
            s.bounds.extents =
                Vector3(std::fabs(span.x), std::fabs(span.y), std::fabs(span.z)) * 0.5f + Vector3(r, r, r);
            s.volume = kPi * r * r * len + 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ConvexPart::Kind::Triangle:
            s.bounds.SetMinMax(s.box.min, s.box.max);
            break;
    }
    // The radius is tested on its own as well as the box, so a NaN or infinite one keeps the shape
    // out of the world.
    s.queryable = s.box.Finite() && std::isfinite(part.radius);
    return s;
}

WorldShape WorldShape::Triangles(std::vector<Triangle> triangles) {
    WorldShape s;
    s.isMesh = true;
    auto set = std::make_shared<TriangleSet>();
    // Triangles without area can be neither hit nor stood on; leaving them out keeps the tests of
    // the others free of their degenerate cases.
    std::erase_if(triangles, [](const Triangle& t) {
        return Vector3::Cross(t.b - t.a, t.c - t.a).SqrMagnitude() == 0.0f;
    });
    set->triangles = std::move(triangles);
    std::vector<Aabb> boxes;
    boxes.reserve(set->triangles.size());
    Aabb all{};
    for (size_t i = 0; i < set->triangles.size(); ++i) {
        Aabb b = Piece(set->triangles[i]).Bounds();
        // The first box replaces the zero start value; growing from that would pull the world
        // origin into the bounds.
        if (i == 0) all = b;
        all.Grow(b);
        boxes.push_back(b);
    }
    s.queryable = !set->triangles.empty() && all.Finite();
    if (s.queryable) set->tree.Build(boxes);
    s.mesh = std::move(set);
    s.box = all;
    s.bounds.SetMinMax(all.min, all.max);
    s.massCenter = s.bounds.center;
    Vector3 size = all.max - all.min;
    // A mesh weighs in with the volume of its bounding box, not of its surface. A flat,
    // axis-aligned one has volume 0.
    s.volume = size.x * size.y * size.z;
    return s;
}

bool RayShape(const WorldShape& s, const Vector3& o, const Vector3& d, float maxDistance, PartHit& hit) {
    if (!s.isMesh) return RayPart(s.part, o, d, maxDistance, hit);
    return ClosestOverTriangles(
        s, o, d, 0.0f, maxDistance, hit,
        [&](const ConvexPart& p, float maxT, PartHit& h) { return RayPart(p, o, d, maxT, h); });
}

bool SweepShape(const WorldShape& s, const Vector3& o, float r, const Vector3& d, float maxDistance,
                PartHit& hit) {
    if (!s.isMesh) return SweepPart(s.part, o, r, d, maxDistance, hit);
    return ClosestOverTriangles(
        s, o, d, r, maxDistance, hit,
        [&](const ConvexPart& p, float maxT, PartHit& h) { return SweepPart(p, o, r, d, maxT, h); });
}

Vector3 ClosestPointOnShape(const WorldShape& s, const Vector3& p) {
    if (!s.isMesh) return ClosestPointOnPart(s.part, p);
    // Starting from p means an empty mesh gives the point back. The scan visits all triangles
    // without the tree, so its cost grows with the mesh.
    Vector3 best = p;
    float bestD = std::numeric_limits<float>::infinity();
    for (const Triangle& t : s.mesh->triangles) {
        Vector3 q = ClosestPointOnTriangle(p, t.a, t.b, t.c);
        float dd = (q - p).SqrMagnitude();
        if (dd < bestD) bestD = dd, best = q;
    }
    return best;
}

bool ShapeOverlapsPart(const WorldShape& s, const ConvexPart& q) {
    return AnyPiece(s, q.Bounds(), [&](const ConvexPart& p) {
        // Only the yes or no matters here; returning true at the first touching piece ends the
        // search.
        Contact c;
        return ContactParts(q, p, c);
    });
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (!a.box.Overlaps(b.box)) return false;
    return AnyPiece(a, b.box, [&](const ConvexPart& pa) { return ShapeOverlapsPart(b, pa); });
}

void ShapeContacts(const WorldShape& a, const WorldShape& b, std::vector<Contact>& out) {
    if (!a.box.Overlaps(b.box)) return;
    AnyPiece(a, b.box, [&](const ConvexPart& pa) {
        // Narrowed twice: pieces of a by b's whole box, then pieces of b by the one piece of a.
        // Both callbacks return false so that the walk goes on and no pair is lost.
        AnyPiece(b, pa.Bounds(), [&](const ConvexPart& pb) {
            Contact c;
            if (ContactParts(pa, pb, c)) out.push_back(c);
            return false;
        });
        return false;
    });
}

}  // namespace engine::physics_detail
