/*
 * Answers ray, sphere-sweep, nearest-point and contact queries on convex pieces in closed form,
 * keeping no state between calls. Sweeping a sphere is treated as casting a ray at the piece grown
 * by the sphere's radius, so rays and sweeps share the same entry tests. Those tests assume an
 * origin outside the shape, so the queries deal with a start in overlap before calling them.
 * Contacts compare the distance between the pieces' cores with their radii, and turn to separating
 * axes when the cores meet or neither piece is rounded. A hit or contact is filled in only when
 * the query returns true.
 */
#include "engine/physics/ConvexPart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::physics_detail {

namespace {

// Seeds the searches for a minimum; RoundedEntry and SatContact also compare against it to learn
// that nothing was found.
constexpr float kInf = std::numeric_limits<float>::infinity();

float Dot(const Vector3& a, const Vector3& b) {
    return Vector3::Dot(a, b);
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return Vector3::Cross(a, b);
}
// Index 0 is x, 1 is y and anything else is z, so callers must keep i within 0..2.
float Get(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void SetAxis(Vector3& v, int i, float f) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = f;
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// --- box frames: boxes are tested in their own (rotated, unscaled) frame, where distances hold ---
Vector3 ToLocal(const ConvexPart& b, const Vector3& p) {
    // Plain dot products suffice because the axes are orthonormal; with scaled or skewed axes the
    // local distances would no longer match world distances.
    Vector3 d = p - b.center;
    return {Dot(d, b.axis[0]), Dot(d, b.axis[1]), Dot(d, b.axis[2])};
}
// Directions are rotated without subtracting the centre. Their length is kept, so a ray parameter
// t found in the local frame is the same distance in world space.
Vector3 DirToLocal(const ConvexPart& b, const Vector3& d) {
    return {Dot(d, b.axis[0]), Dot(d, b.axis[1]), Dot(d, b.axis[2])};
}
Vector3 DirToWorld(const ConvexPart& b, const Vector3& l) {
    return b.axis[0] * l.x + b.axis[1] * l.y + b.axis[2] * l.z;
}
// Written as centre + offset so that a face coordinate of an axis-aligned box comes out exactly.
Vector3 ToWorld(const ConvexPart& b, const Vector3& l) {
    return b.center + DirToWorld(b, l);
}
// Inside [-h, h] or on its surface.
bool InBox(const Vector3& p, const Vector3& h) {
    return std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y && std::fabs(p.z) <= h.z;
}
// Gives the point of the box nearest to p, and p itself when it is inside. The half extents must
// not be negative, because std::clamp needs its bounds in order.
Vector3 ClampToBox(const Vector3& p, const Vector3& h) {
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

// Slab test of the ray o + t d against the box [-h, h] (local frame). Succeeds when the ray enters
// at 0 <= t <= maxT from outside; `axis`/`sign` name the face it enters through.
bool SlabEntry(const Vector3& o, const Vector3& d, const Vector3& h, float maxT, float& tEntry, int& axis,
               float& sign) {
    // The ray is inside the box while it is inside all three slabs, so the latest slab entry is
    // kept in tNear and the earliest exit in tFar.
    float tNear = -kInf, tFar = kInf;
    axis = -1;
    sign = 1;
    for (int i = 0; i < 3; ++i) {
        float oi = Get(o, i), di = Get(d, i), hi = Get(h, i);
        // A ray parallel to this slab never crosses its planes: it either misses outright or is
        // not limited by this axis. Handling it here also avoids a division by zero.
        if (di == 0.0f) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        // Moving towards +i enters through the -h face, hence sign -1; the swap below covers the
        // opposite direction. With oi = -5, di = 1 and hi = 1 this gives t1 = 4, t2 = 6 and sign
        // -1.
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di, s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        // The strict comparison keeps the lowest axis when the ray enters exactly through an edge
        // or a corner.
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            sign = s;
        }
        tFar = std::min(tFar, t2);
    }
    // The axis stays -1 when d is zero in every component. A negative tNear means the origin is
    // already past the entry planes, either inside the box or beyond it.
    if (axis < 0 || tNear > tFar || tNear < 0.0f || tNear > maxT) return false;
    tEntry = tNear;
    return true;
}

// Whether the stretch 0..maxT of the ray meets the box [-h, h] at all (inside counts).
bool SlabTouches(const Vector3& o, const Vector3& d, const Vector3& h, float maxT) {
    // Starting from the stretch 0..maxT instead of an infinite range is what makes an origin
    // inside the box count as touching.
    float tNear = 0.0f, tFar = maxT;
    for (int i = 0; i < 3; ++i) {
        float oi = Get(o, i), di = Get(d, i), hi = Get(h, i);
        if (di == 0.0f) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    return true;
}

// --- rounded shapes: first entry of a ray whose origin lies outside (or on) the shape ---
bool SphereEntry(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    // Solves |m + t d|^2 = r^2 as a t^2 + 2 b t + cc = 0. The sign of cc tells whether the origin
    // is outside, and b is negative while the ray approaches the centre.
    Vector3 m = o - c;
    float a = Dot(d, d), b = Dot(m, d), cc = Dot(m, m) - r * r;
    if (a == 0.0f) return false;
    if (cc <= 0.0f) {  // on the surface: only a ray heading inwards touches at once
        if (b >= 0.0f) return false;
        t = 0.0f;
        return true;
    }
    if (b > 0.0f) return false;
    float disc = b * b - a * cc;
    if (disc < 0.0f) return false;
    // The smaller root is the entry; the larger one would be the exit.
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.0f;
}

// The side wall of the cylinder around p0..p1 (the caps lie inside the end spheres).
bool CylinderEntry(const Vector3& o, const Vector3& d, const Vector3& p0, const Vector3& p1, float r,
                   float& t) {
    // The quadratic is that of a circle seen along the axis, multiplied through by ww = |w|^2 so
    // that w needs no normalizing. Coincident ends have no side wall and leave the answer to the
    // spheres.
    Vector3 w = p1 - p0;
    float ww = Dot(w, w);
    if (ww <= 1e-12f) return false;
    Vector3 m = o - p0;
    float md = Dot(m, w), nd = Dot(d, w);
    float a = ww * Dot(d, d) - nd * nd;
    if (a <= 1e-9f * ww) return false;  // along the axis: the end spheres decide
    float b = ww * Dot(m, d) - nd * md;
    float c = ww * (Dot(m, m) - r * r) - md * md;
    // The origin is within the infinite cylinder. It touches the wall at once only if it lies
    // between the two ends and heads inwards; beyond the ends the ray can enter only through an
    // end sphere.
    if (c <= 0.0f) {
        if (b >= 0.0f || md < 0.0f || md > ww) return false;
        t = 0.0f;
        return true;
    }
    float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f) return false;
    // This is the axial position of the entry scaled by ww, so 0..ww spans the wall from p0 to p1.
    // An entry outside that range is on the infinite cylinder but not on this piece.
    float s = md + t * nd;
    return s >= 0.0f && s <= ww;
}

// The capsule is the union of its wall and two end spheres, so the earliest entry into any of them
// is the entry into the whole. That holds only for an origin outside the capsule, since an inner
// surface could otherwise be reported.
bool RoundedEntry(const Vector3& o, const Vector3& d, const Vector3& p0, const Vector3& p1, float r,
                  float& t) {
    float best = kInf, x;
    if (CylinderEntry(o, d, p0, p1, r, x)) best = std::min(best, x);
    if (SphereEntry(o, d, p0, r, x)) best = std::min(best, x);
    // For a sphere both ends coincide, and the second test would only repeat the first.
    if (!(p0 == p1) && SphereEntry(o, d, p1, r, x)) best = std::min(best, x);
    if (best == kInf) return false;
    t = best;
    return true;
}

// Used when a sweep starts in overlap: there is no surface entry to take a normal from, so the hit
// faces back along the sweep.
void InitialOverlapHit(const Vector3& o, const Vector3& d, PartHit& hit) {
    hit.distance = 0.0f;
    hit.point = o;
    hit.normal = -d;
}

// Supplies a usable direction where the difference of two points vanishes, as when a centre lies
// on the core.
Vector3 NormalOr(const Vector3& v, const Vector3& fallback) {
    Vector3 n = v.Normalized();
    return n.SqrMagnitude() == 0.0f ? fallback : n;
}

// Builds the box edge parallel to axis k, with s1 and s2 choosing the sides on the next two axes
// in cyclic order. For k = 0, s1 = -1, s2 = 1 it runs from (-h.x, -h.y, h.z) to (h.x, -h.y, h.z).
void BoxEdge(const Vector3& h, int k, float s1, float s2, Vector3& e0, Vector3& e1) {
    int i = (k + 1) % 3, j = (k + 2) % 3;
    SetAxis(e0, i, s1 * Get(h, i));
    SetAxis(e0, j, s2 * Get(h, j));
    e1 = e0;
    SetAxis(e0, k, -Get(h, k));
    SetAxis(e1, k, Get(h, k));
}

// --- closest features between a segment and a box or triangle ---
float ClosestSegmentBox(const ConvexPart& box, const Vector3& p0, const Vector3& p1, Vector3& onSeg,
                        Vector3& onBox) {
    Vector3 a = ToLocal(box, p0), b = ToLocal(box, p1), h = box.half;
    // A segment that passes through the box touches it at its entry point.
    Vector3 d = b - a;
    // Clips the segment's 0..1 parameter range against the three slabs. If the segment starts
    // inside the box, t0 stays 0 and its start is reported.
    float t0 = 0.0f, t1 = 1.0f;
    bool crosses = true;
    for (int i = 0; i < 3 && crosses; ++i) {
        float ai = Get(a, i), di = Get(d, i), hi = Get(h, i);
        if (di == 0.0f) {
            if (ai < -hi || ai > hi) crosses = false;
            continue;
        }
        float ta = (-hi - ai) / di, tb = (hi - ai) / di;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) crosses = false;
    }
    if (crosses) {
        Vector3 l = ClampToBox(a + d * t0, h);
        onSeg = onBox = ToWorld(box, l);
        return 0.0f;
    }
    // Otherwise the nearest pair involves an end of the segment or an edge of the box.
    float best = kInf;
    Vector3 bs, bb;
    // The ends are tried first, and the strict comparisons let them win ties against the edges.
    for (const Vector3& e : {a, b}) {
        Vector3 q = ClampToBox(e, h);
        float dd = (e - q).SqrMagnitude();
        if (dd < best) best = dd, bs = e, bb = q;
    }
    for (int k = 0; k < 3; ++k)
        for (float s1 : {-1.0f, 1.0f})
            for (float s2 : {-1.0f, 1.0f}) {
                // Box edges are needed as well as the ends: a segment passing diagonally by an
                // edge is nearest to it somewhere in its middle.
                Vector3 e0, e1, c1, c2;
                BoxEdge(h, k, s1, s2, e0, e1);
                float dd = ClosestSegmentSegment(a, b, e0, e1, c1, c2);
                if (dd < best) best = dd, bs = c1, bb = c2;
            }
    onSeg = ToWorld(box, bs);
    onBox = ToWorld(box, bb);
    return best;
}

// Tests that p is on the inner side of each edge, with the border counting as inside. n must
// follow the winding a, b, c, though its length does not matter. A zero n would accept every
// point, so callers rule it out first.
bool PointInTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c,
                     const Vector3& n) {
    return Dot(Cross(b - a, p - a), n) >= 0.0f && Dot(Cross(c - b, p - b), n) >= 0.0f &&
           Dot(Cross(a - c, p - c), n) >= 0.0f;
}

float ClosestSegmentTriangle(const ConvexPart& tri, const Vector3& p0, const Vector3& p1, Vector3& onSeg,
                             Vector3& onTri) {
    const Vector3 &a = tri.v[0], &b = tri.v[1], &c = tri.v[2];
    Vector3 n = Cross(b - a, c - a);
    // Signed distances to the plane, both scaled by the length of n. The scale cancels in the
    // crossing ratio below: d0 = 2 and d1 = -1 put the crossing at 2/3 of the segment.
    float d0 = Dot(p0 - a, n), d1 = Dot(p1 - a, n);
    // Unequal distances exclude parallel and coplanar segments as well as degenerate triangles,
    // which would divide by zero. The ends and edges handled below cover those cases.
    if (d0 != d1 && ((d0 <= 0.0f && d1 >= 0.0f) || (d0 >= 0.0f && d1 <= 0.0f))) {
        Vector3 x = p0 + (p1 - p0) * (d0 / (d0 - d1));
        if (PointInTriangle(x, a, b, c, n)) {
            onSeg = onTri = x;
            return 0.0f;
        }
    }
    float best = kInf;
    for (const Vector3& e : {p0, p1}) {
        Vector3 q = ClosestPointOnTriangle(e, a, b, c);
        float dd = (e - q).SqrMagnitude();
        if (dd < best) best = dd, onSeg = e, onTri = q;
    }
    // If the segment does not cross the face, the nearest pair involves either one of its ends,
    // tried above, or an edge of the triangle.
    for (int i = 0; i < 3; ++i) {
        Vector3 c1, c2;
        float dd = ClosestSegmentSegment(p0, p1, tri.v[i], tri.v[(i + 1) % 3], c1, c2);
        if (dd < best) best = dd, onSeg = c1, onTri = c2;
    }
    return best;
}

// --- separating axes: the fallback for pieces whose cores overlap ---
struct Interval {
    float lo, hi;
};

// Gives the shadow of the piece on the axis n. n must have unit length, because the radius is
// added unscaled; Separated normalizes the axis before calling.
Interval Project(const ConvexPart& p, const Vector3& n) {
    switch (p.kind) {
        case ConvexPart::Kind::Rounded: {
            float a = Dot(p.p0, n), b = Dot(p.p1, n);
            return {std::min(a, b) - p.radius, std::max(a, b) + p.radius};
        }
        case ConvexPart::Kind::Box: {
            float c = Dot(p.center, n);
            // Each box axis adds the length of its own shadow; the absolute values pick the corner
            // furthest along n.
            float e = std::fabs(Dot(p.axis[0], n)) * p.half.x + std::fabs(Dot(p.axis[1], n)) * p.half.y +
                      std::fabs(Dot(p.axis[2], n)) * p.half.z;
            return {c - e, c + e};
        }
        case ConvexPart::Kind::Triangle: {
            float a = Dot(p.v[0], n), b = Dot(p.v[1], n), c = Dot(p.v[2], n);
            return {std::min({a, b, c}), std::max({a, b, c})};
        }
    }
    return {0, 0};
}

// Writes up to four axes, so out must have room for them. They need not be of unit length. Rounded
// pieces have no faces and contribute none.
int FaceAxes(const ConvexPart& p, Vector3* out) {
    switch (p.kind) {
        case ConvexPart::Kind::Box:
            for (int i = 0; i < 3; ++i) out[i] = p.axis[i];
            return 3;
        case ConvexPart::Kind::Triangle: {
            Vector3 n = Cross(p.v[1] - p.v[0], p.v[2] - p.v[0]);
            out[0] = n;
            // In-plane edge normals separate coplanar triangles.
            for (int i = 0; i < 3; ++i) out[1 + i] = Cross(n, p.v[(i + 1) % 3] - p.v[i]);
            return 4;
        }
        case ConvexPart::Kind::Rounded:
            return 0;
    }
    return 0;
}

// Writes up to three unit directions. Unit length makes the cross product of two of them as long
// as the sine of their angle, which SatContact relies on to spot nearly parallel edges.
int EdgeDirs(const ConvexPart& p, Vector3* out) {
    switch (p.kind) {
        case ConvexPart::Kind::Box:
            for (int i = 0; i < 3; ++i) out[i] = p.axis[i];
            return 3;
        case ConvexPart::Kind::Triangle:
            for (int i = 0; i < 3; ++i) out[i] = (p.v[(i + 1) % 3] - p.v[i]).Normalized();
            return 3;
        case ConvexPart::Kind::Rounded:
            // A sphere has no direction to offer, and normalizing its zero-length core would yield
            // nothing useful.
            if ((p.p1 - p.p0).SqrMagnitude() <= 1e-12f) return 0;
            out[0] = (p.p1 - p.p0).Normalized();
            return 1;
    }
    return 0;
}

// Writes up to eight points. For a rounded piece these are the core's ends only; Deepest adds the
// radius.
int Vertices(const ConvexPart& p, Vector3* out) {
    switch (p.kind) {
        case ConvexPart::Kind::Box: {
            int n = 0;
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f})
                    for (float sz : {-1.0f, 1.0f})
                        out[n++] = ToWorld(p, {sx * p.half.x, sy * p.half.y, sz * p.half.z});
            return 8;
        }
        case ConvexPart::Kind::Triangle:
            for (int i = 0; i < 3; ++i) out[i] = p.v[i];
            return 3;
        case ConvexPart::Kind::Rounded:
            out[0] = p.p0;
            out[1] = p.p1;
            return 2;
    }
    return 0;
}

// The centre of the features of p that reach furthest along dir.
Vector3 Deepest(const ConvexPart& p, const Vector3& dir) {
    Vector3 v[8];
    int n = Vertices(p, v);
    float best = -kInf;
    for (int i = 0; i < n; ++i) best = std::max(best, Dot(v[i], dir));
    float scale = 0.0f;
    for (int i = 0; i < n; ++i) scale = std::max(scale, std::fabs(Dot(v[i], dir)));
    // The tolerance grows with the projected coordinates, as floats are coarser far from the
    // origin: at 1000 units it is 0.01. Corners within it are averaged, so a box resting on a face
    // yields the face's centre instead of an arbitrary corner.
    float tol = 1e-5f * std::max(1.0f, scale);
    Vector3 sum;
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (Dot(v[i], dir) >= best - tol) sum += v[i], ++count;
    Vector3 c = sum / static_cast<float>(count);
    return p.kind == ConvexPart::Kind::Rounded ? c + dir * p.radius : c;
}

// Returns true if the axis shows a gap between the pieces; otherwise it keeps the axis when it
// offers a shallower way out than the best so far. Intervals that just touch do not count as
// separated.
bool Separated(const ConvexPart& a, const ConvexPart& b, Vector3 axis, float& bestDepth,
               Vector3& bestNormal) {
    float len2 = axis.SqrMagnitude();
    // A vanishing axis comes from degenerate or parallel features and proves nothing, so it is
    // skipped rather than taken as a gap.
    if (len2 < 1e-12f) return false;
    axis = axis / std::sqrt(len2);
    Interval ia = Project(a, axis), ib = Project(b, axis);
    // With a at [0, 2] and b at [1, 5], up is 5 and down is 1, so the way out is 1 along -axis.
    // The chosen normal thus points from b towards a.
    float up = ib.hi - ia.lo;    // moving a along +axis by this separates
    float down = ia.hi - ib.lo;  // moving a along -axis by this separates
    if (up < 0.0f || down < 0.0f) return true;
    // Earlier axes win ties, so face normals (tested first) are preferred over edge crossings.
    if (up <= down) {
        if (up < bestDepth) bestDepth = up, bestNormal = axis;
    } else if (down < bestDepth) {
        bestDepth = down, bestNormal = -axis;
    }
    return false;
}

// Tries the face axes of both pieces, then the cross products of their edges. One gap proves the
// pieces apart; without any, the axis of least overlap gives the normal and the depth.
bool SatContact(const ConvexPart& a, const ConvexPart& b, Contact& out) {
    float depth = kInf;
    Vector3 normal = Vector3::Up();
    Vector3 axes[4];
    for (const ConvexPart* p : {&a, &b}) {
        int n = FaceAxes(*p, axes);
        for (int i = 0; i < n; ++i)
            if (Separated(a, b, axes[i], depth, normal)) return false;
    }
    Vector3 ea[3], eb[3];
    int na = EdgeDirs(a, ea), nb = EdgeDirs(b, eb);
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j) {
            Vector3 axis = Cross(ea[i], eb[j]);
            // Nearly parallel edges give a cross product of mostly rounding noise; the face axes
            // already cover that configuration.
            if (axis.SqrMagnitude() < 1e-8f) continue;
            if (Separated(a, b, axis, depth, normal)) return false;
        }
    if (depth == kInf) return false;  // no usable axis: degenerate pieces touch nothing
    out.normal = normal;
    out.depth = depth;
    // a reaches furthest into b against the normal, so its deepest feature is taken and then moved
    // to the nearest point of b.
    out.point = ClosestPointOnPart(b, Deepest(a, -normal));
    return true;
}

bool RoundedContact(const ConvexPart& a, const ConvexPart& b, Contact& out) {
    // a is rounded; b is anything.
    Vector3 onA, onB;
    float dd;
    // The pieces touch when their cores are no further apart than the sum of the radii; boxes and
    // triangles are their own cores and add nothing. Two capsules of radius 0.5 whose cores are
    // 0.8 apart overlap by 0.2.
    float reach = a.radius;
    switch (b.kind) {
        case ConvexPart::Kind::Rounded:
            dd = ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, onA, onB);
            reach += b.radius;
            break;
        case ConvexPart::Kind::Box:
            dd = ClosestSegmentBox(b, a.p0, a.p1, onA, onB);
            break;
        case ConvexPart::Kind::Triangle:
            dd = ClosestSegmentTriangle(b, a.p0, a.p1, onA, onB);
            break;
        default:
            return false;
    }
    if (dd > reach * reach) return false;
    float dist = std::sqrt(dd);
    // Below this distance the difference of the two nearest points is too short to give a reliable
    // normal, so the direction has to come from elsewhere.
    if (dist > 1e-6f) {
        out.normal = (onA - onB) / dist;
        out.depth = reach - dist;
        out.point = b.kind == ConvexPart::Kind::Rounded ? onB + out.normal * b.radius : onB;
        return true;
    }
    if (b.kind == ConvexPart::Kind::Rounded) {
        // Crossing cores: push apart across both axes, or upwards when they are parallel.
        Vector3 ea[1], eb[1];
        Vector3 n = Vector3::Up();
        // The cross product is perpendicular to both cores, so moving by the full reach along it
        // parts them. A sphere has no edge direction and leaves the normal pointing up.
        if (EdgeDirs(a, ea) && EdgeDirs(b, eb)) n = NormalOr(Cross(ea[0], eb[0]), Vector3::Up());
        out.normal = n;
        out.depth = reach;
        out.point = onB;
        return true;
    }
    if (!SatContact(a, b, out)) {  // numerically touching only
        out.normal = Vector3::Up();
        out.depth = 0.0f;
    }
    // Replaces the point SatContact estimated with the meeting point already found on the core,
    // and fills it in when SatContact found no contact.
    out.point = onB;
    return true;
}

}  // namespace

// One NaN or infinite coordinate in either corner is enough to make this false.
bool Aabb::Finite() const {
    return IsFinite(min) && IsFinite(max);
}

// The ends are set to exactly the same point, which is how the other tests recognize a sphere.
ConvexPart ConvexPart::Sphere(const Vector3& c, float r) {
    ConvexPart p;
    p.kind = Kind::Rounded;
    p.p0 = p.p1 = p.center = c;
    p.radius = r;
    return p;
}

// a and b are the centres of the end spheres, not the tips: the whole capsule is |b - a| + 2r
// long.
ConvexPart ConvexPart::Capsule(const Vector3& a, const Vector3& b, float r) {
    ConvexPart p;
    p.kind = Kind::Rounded;
    p.p0 = a;
    p.p1 = b;
    p.center = (a + b) * 0.5f;
    p.radius = r;
    return p;
}

// The rotation must be of unit length to leave the axes orthonormal, and the half extents must not
// be negative; the frame conversions and ClampToBox depend on both.
ConvexPart ConvexPart::Box(const Vector3& c, const Quaternion& rotation, const Vector3& halfExtents) {
    ConvexPart p;
    p.kind = Kind::Box;
    p.center = c;
    p.axis[0] = rotation * Vector3::Right();
    p.axis[1] = rotation * Vector3::Up();
    p.axis[2] = rotation * Vector3::Forward();
    p.half = halfExtents;
    return p;
}

ConvexPart ConvexPart::Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    ConvexPart p;
    p.kind = Kind::Triangle;
    p.v[0] = a;
    p.v[1] = b;
    p.v[2] = c;
    p.center = (a + b + c) / 3.0f;
    return p;
}

Aabb ConvexPart::Bounds() const {
    switch (kind) {
        case Kind::Rounded: {
            Aabb b{Vector3::Min(p0, p1), Vector3::Max(p0, p1)};
            return b.Inflated(radius);
        }
        case Kind::Box: {
            Vector3 e;
            for (int i = 0; i < 3; ++i) {
                // The extent along each world axis is the sum of what the three box axes
                // contribute to it. Half extents of 1 turned by 45 degrees about z reach about
                // 0.707 + 0.707 = 1.414 in x and y.
                Vector3 a = axis[i] * Get(half, i);
                e += Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z));
            }
            return {center - e, center + e};
        }
        case Kind::Triangle: {
            Aabb b = Aabb::Around(v[0]);
            b.Grow(v[1]);
            b.Grow(v[2]);
            return b;
        }
    }
    return {};
}

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = Dot(ab, ab);
    if (len2 <= 0.0f) return a;
    // Clamping keeps the result on the segment: a projection before a gives a itself, one past b
    // gives b.
    float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Voronoi regions of the corners, then the edges, then the face.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    // d1 to d6 are projections of p, seen from each corner, onto the two edges at a. The later
    // tests assume that the earlier regions have been ruled out, so their order matters.
    float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    Vector3 bp = p - b;
    float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // vc, vb and va are the unnormalized weights of the corners c, b and a; one at or below zero
    // places p beyond the opposite edge.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = va + vb + vc;
    if (denom == 0.0f) return a;  // degenerate triangle
    // For corners (0,0,0), (1,0,0), (0,1,0) and p = (0.25, 0.25, 1), the weights va, vb, vc are
    // 0.5, 0.25, 0.25, which gives (0.25, 0.25, 0).
    float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

float ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                            Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    const float eps = 1e-12f;
    // Segments shorter than eps act as points, which keeps their squared lengths out of the
    // divisions.
    if (a <= eps && e <= eps) {
        s = t = 0.0f;
    } else if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            // The denominator shrinks with the squared sine of the angle, so it is judged relative
            // to a * e. For parallel segments any s on the overlap is equally near; 0 is taken and
            // t corrects the rest.
            s = denom > eps * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point, so s has to be solved again for that end. For
            // (0,0,0)-(1,0,0) and (3,1,0)-(4,1,0), t comes out as -3, becomes 0, and s becomes 1:
            // squared distance 5.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).SqrMagnitude();
}

bool RayPart(const ConvexPart& part, const Vector3& o, const Vector3& d, float maxDistance, PartHit& hit) {
    switch (part.kind) {
        case ConvexPart::Kind::Rounded: {
            Vector3 q = ClosestPointOnSegment(o, part.p0, part.p1);
            if ((o - q).SqrMagnitude() <= part.radius * part.radius) return false;  // starts inside or on it
            float t;
            if (!RoundedEntry(o, d, part.p0, part.p1, part.radius, t) || t > maxDistance) return false;
            hit.distance = t;
            hit.point = o + d * t;
            // The normal points away from the nearest point of the core, which suits the wall and
            // the end caps alike.
            hit.normal = NormalOr(hit.point - ClosestPointOnSegment(hit.point, part.p0, part.p1), -d);
            return true;
        }
        case ConvexPart::Kind::Box: {
            Vector3 lo = ToLocal(part, o), ld = DirToLocal(part, d);
            if (InBox(lo, part.half)) return false;  // starts inside or on it
            float t, sign;
            int axis;
            if (!SlabEntry(lo, ld, part.half, maxDistance, t, axis, sign)) return false;
            // The entry point lies exactly on its face; the other coordinates stay on the box.
            Vector3 lp = ClampToBox(lo + ld * t, part.half);
            // Rounding in lo + ld * t could leave the point slightly off the face, so the entry
            // coordinate is set outright.
            SetAxis(lp, axis, sign * Get(part.half, axis));
            Vector3 ln;
            SetAxis(ln, axis, sign);
            hit.distance = t;
            hit.point = ToWorld(part, lp);
            hit.normal = DirToWorld(part, ln);
            return true;
        }
        case ConvexPart::Kind::Triangle: {
            const Vector3 &a = part.v[0], &b = part.v[1], &c = part.v[2];
            Vector3 e1 = b - a, e2 = c - a;
            Vector3 pv = Cross(d, e2);
            float det = Dot(e1, pv);
            // det equals minus the dot product of d with the front normal, so it is positive only
            // when the ray runs against that normal. The negated form also rejects NaN.
            if (!(det > 0.0f)) return false;  // back face, edge-on or degenerate
            Vector3 s = o - a;
            float u = Dot(s, pv) / det;
            if (u < 0.0f || u > 1.0f) return false;
            Vector3 qv = Cross(s, e1);
            float v = Dot(d, qv) / det;
            if (v < 0.0f || u + v > 1.0f) return false;
            float t = Dot(e2, qv) / det;
            if (t <= 0.0f || t > maxDistance) return false;  // a ray starting on it misses too
            hit.distance = t;
            // From the corners, so that a flat triangle's height comes out exactly.
            hit.point = a + e1 * u + e2 * v;
            hit.normal = Cross(e1, e2).Normalized();
            return true;
        }
    }
    return false;
}

bool SweepPart(const ConvexPart& part, const Vector3& o, float r, const Vector3& d, float maxDistance,
               PartHit& hit) {
    switch (part.kind) {
        case ConvexPart::Kind::Rounded: {
            float reach = part.radius + r;
            Vector3 q = ClosestPointOnSegment(o, part.p0, part.p1);
            if ((o - q).SqrMagnitude() <= reach * reach) {
                InitialOverlapHit(o, d, hit);
                return true;
            }
            float t;
            if (!RoundedEntry(o, d, part.p0, part.p1, reach, t) || t > maxDistance) return false;
            Vector3 c = o + d * t;
            Vector3 core = ClosestPointOnSegment(c, part.p0, part.p1);
            Vector3 n = NormalOr(c - core, -d);
            hit.distance = t;
            hit.normal = n;
            // The contact lies on the piece's own surface, not at the sphere's centre: with radii
            // 1 and 0.5 the centre stops 1.5 from the core and the contact is 1 from it.
            hit.point = core + n * part.radius;
            return true;
        }
        case ConvexPart::Kind::Box: {
            Vector3 lo = ToLocal(part, o), ld = DirToLocal(part, d), h = part.half;
            if ((lo - ClampToBox(lo, h)).SqrMagnitude() <= r * r) {
                InitialOverlapHit(o, d, hit);
                return true;
            }
            // A cheap rejection against the box grown by r on all sides. Its square corners stick
            // out beyond the rounded box, so passing it does not yet mean a hit.
            if (!SlabTouches(lo, ld, h + Vector3(r, r, r), maxDistance)) return false;
            // The rounded box is the union of three face-extended boxes and twelve edge capsules;
            // with the origin outside all of them the first entry into any is the answer.
            float best = kInf, t, sign;
            int axis;
            for (int i = 0; i < 3; ++i) {
                Vector3 e = h;
                SetAxis(e, i, Get(h, i) + r);
                if (SlabEntry(lo, ld, e, maxDistance, t, axis, sign)) best = std::min(best, t);
            }
            for (int k = 0; k < 3; ++k)
                for (float s1 : {-1.0f, 1.0f})
                    for (float s2 : {-1.0f, 1.0f}) {
                        Vector3 e0, e1;
                        BoxEdge(h, k, s1, s2, e0, e1);
                        if (RoundedEntry(lo, ld, e0, e1, r, t)) best = std::min(best, t);
                    }
            // RoundedEntry takes no distance limit, so the edge hits are held to it here.
            if (best > maxDistance) return false;
            Vector3 c = lo + ld * best;
            Vector3 contact = ClampToBox(c, h);
            hit.distance = best;
            hit.point = ToWorld(part, contact);
            // Pointing from the contact to the centre gives the right normal for faces, edges and
            // corners alike.
            hit.normal = DirToWorld(part, NormalOr(c - contact, -ld));
            return true;
        }
        case ConvexPart::Kind::Triangle: {
            const Vector3 &a = part.v[0], &b = part.v[1], &c = part.v[2];
            if ((o - ClosestPointOnTriangle(o, a, b, c)).SqrMagnitude() <= r * r) {
                InitialOverlapHit(o, d, hit);
                return true;
            }
            // The swept sphere first meets either the face (offset by r towards the origin's side)
            // or one of the edges' capsules; the side walls lie inside those capsules.
            float best = kInf, t;
            Vector3 n = Cross(b - a, c - a);
            float nl = n.Magnitude();
            if (nl > 0.0f) {
                n = n / nl;
                float dist0 = Dot(o - a, n);
                // Turning the normal towards the origin is what makes the sweep hit triangles from
                // both sides.
                Vector3 ns = dist0 >= 0.0f ? n : -n;
                float dn = Dot(d, ns), height = std::fabs(dist0);
                // If the centre starts closer to the plane than r without overlapping, the sphere
                // is beside the triangle and can meet only its edges first.
                if (dn < 0.0f && height >= r) {
                    // At height 3 with r = 1 and a straight approach, dn = -1 and the sphere
                    // touches the plane at t = 2. p is the touching point, tested with the
                    // unflipped n because that matches the winding.
                    t = (height - r) / -dn;
                    Vector3 p = o + d * t - ns * r;
                    if (PointInTriangle(p, a, b, c, n)) best = t;
                }
            }
            for (int i = 0; i < 3; ++i)
                if (RoundedEntry(o, d, part.v[i], part.v[(i + 1) % 3], r, t)) best = std::min(best, t);
            if (best > maxDistance) return false;
            Vector3 centre = o + d * best;
            Vector3 contact = ClosestPointOnTriangle(centre, a, b, c);
            hit.distance = best;
            hit.point = contact;
            hit.normal = NormalOr(centre - contact, -d);
            return true;
        }
    }
    return false;
}

Vector3 ClosestPointOnPart(const ConvexPart& part, const Vector3& p) {
    switch (part.kind) {
        case ConvexPart::Kind::Rounded: {
            Vector3 q = ClosestPointOnSegment(p, part.p0, part.p1);
            Vector3 v = p - q;
            // A point within the solid is its own nearest point; only points outside are pulled
            // onto the surface.
            if (v.SqrMagnitude() <= part.radius * part.radius) return p;
            return q + v.Normalized() * part.radius;
        }
        case ConvexPart::Kind::Box:
            return ToWorld(part, ClampToBox(ToLocal(part, p), part.half));
        case ConvexPart::Kind::Triangle:
            return ClosestPointOnTriangle(p, part.v[0], part.v[1], part.v[2]);
    }
    return p;
}

bool ContactParts(const ConvexPart& a, const ConvexPart& b, Contact& contact) {
    if (a.kind == ConvexPart::Kind::Rounded) return RoundedContact(a, b, contact);
    if (b.kind == ConvexPart::Kind::Rounded) {
        // RoundedContact expects the rounded piece first, so the arguments are swapped and the
        // normal is reversed to point from b towards a again. The depth is the same either way.
        if (!RoundedContact(b, a, contact)) return false;
        contact.normal = -contact.normal;
        return true;
    }
    return SatContact(a, b, contact);
}

}  // namespace engine::physics_detail
