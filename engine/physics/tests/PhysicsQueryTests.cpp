/*
 * Checks the physics queries against small scenes whose answers can be worked out by hand, and
 * against each other on random shapes. Helpers create objects in the current Engine, so a test
 * makes its Engine first and its colliders after. The larger tests are tables: a function builds
 * the shape or applies a change, then one shared loop runs the queries and compares hit, distance,
 * point and normal. Some tables run in sequence on a single scene, where a row depends on the rows
 * before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Random.h"

using namespace engine;

namespace {

SceneObject* At(const char* name, Vector3 position) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform()->SetPosition(position);
    return o;
}

// The size is the full edge length, so the default box at the origin has its faces at -1 and 1.
Collider* Box(Vector3 position, Vector3 size = {2, 2, 2}, const char* name = "box") {
    auto* c = At(name, position)->AddComponent<BoxCollider>();
    c->SetSize(size);
    return c;
}

Collider* Sphere(Vector3 position, float radius = 1, const char* name = "sphere") {
    auto* c = At(name, position)->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    return c;
}

// Direction 0, 1 or 2 picks the local x, y or z axis. The height includes both round ends: the
// defaults reach 1.5 from the centre, with a straight part from -1 to 1.
CapsuleCollider* Capsule(Vector3 position, int direction, float radius = 0.5f, float height = 3) {
    auto* c = At("capsule", position)->AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(height);
    c->SetDirection(direction);
    return c;
}

// At scale 1 the plane reaches 5 units from its centre along x and z, which the edge cases below
// rely on.
Collider* Plane(Vector3 position, Vector3 scale = {1, 1, 1}) {
    SceneObject* o = At("plane", position);
    o->GetTransform()->SetLocalScale(scale);
    return o->AddComponent<PlaneCollider>();
}

// One triangle in y = 0 over x, z in [0, 1], facing up.
Collider* Triangle(Vector3 position) {
    auto* c = At("mesh", position)->AddComponent<MeshCollider>();
    // The winding decides the facing: the cross product of (0, 0, 1) and (1, 0, 0) is (0, 1, 0).
    // Swapping two indices would turn the triangle over and break the front and back cases.
    c->SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
    return c;
}

// Plain pointers let a whole result, order included, be compared with one EXPECT_EQ.
std::vector<Collider*> Raw(const std::vector<Ref<Collider>>& colliders) {
    std::vector<Collider*> out;
    for (const auto& c : colliders) out.push_back(c.Get());
    return out;
}

void ExpectVec(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The collider comes from a function because it can only be made once the case's own Engine
// exists. Distance, point and normal are compared only when hits is true.
struct CastCase {
    const char* name;
    std::function<Collider*()> make;
    Vector3 origin, direction;
    bool hits;
    float distance;
    Vector3 point, normal;
};

}  // namespace

TEST(PhysicsQueries, RaycastAgainstEachShape) {
    const Vector3 down = Vector3::Down();
    const std::vector<CastCase> cases = {
        {"box face",
         [] {
             // The top face is at y = 1, so a ray from y = 10 travels 9.
             return Box({0, 0, 0});
         },
         {0.5f, 10, 0.25f},
         down,
         true,
         9,
         {0.5f, 1, 0.25f},
         {0, 1, 0}},
        {"box side",
         [] {
             return Box({0, 0, 0});
         },
         {-10, 0.5f, 0},
         {1, 0, 0},
         true,
         9,
         {-1, 0.5f, 0},
         {-1, 0, 0}},
        {"box beside",
         [] {
             // The side face is at x = 1, so this ray passes it by 0.01.
             return Box({0, 0, 0});
         },
         {1.01f, 10, 0},
         down,
         false,
         0,
         {},
         {}},
        {"box turned 45",
         [] {
             Collider* c = Box({0, 0, 0});
             // Seen from above the box is now the diamond |x| + |z| <= 1.414. At z = 0.5 its
             // surface is at x = 0.914, which gives a distance of 9.086.
             c->GetTransform()->SetEulerAngles({0, 45, 0});
             return c;
         },
         {10, 0, 0.5f},
         {-1, 0, 0},
         true,
         10.5f - std::sqrt(2.0f),
         {std::sqrt(2.0f) - 0.5f, 0, 0.5f},
         {std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
        {"long box turned 90",
         [] {
             Collider* c = Box({0, 0, 0}, {2, 2, 4});
             // The turn lays the long side along x, so the end face is at x = 2 and the distance
             // is 10 - 2 = 8.
             c->GetTransform()->SetEulerAngles({0, 90, 0});
             return c;
         },
         {10, 0, 0},
         {-1, 0, 0},
         true,
         8,
         {2, 0, 0},
         {1, 0, 0}},
        {"box scaled by parent",
         [] {
             Collider* c = Box({0, 0, 0});
             SceneObject* parent = At("parent", {0, 1, 0});
             parent->GetTransform()->SetLocalScale({1, 3, 1});
             // Passing false keeps the local pose, so the parent's position and scale both act on
             // the box: its centre goes to y = 1, its half height becomes 3 and its top is at y =
             // 4.
             c->GetTransform()->SetParent(parent->GetTransform(), false);
             return c;
         },
         {0, 10, 0},
         down,
         true,
         6,
         {0, 4, 0},
         {0, 1, 0}},
        {"capsule turned onto x",
         [] {
             Collider* c = Capsule({0, 0, 0}, 1);
             // The turn lays the capsule along x. The ray at x = 1 comes down where the straight
             // part ends, and the top there is one radius up, at y = 0.5.
             c->GetTransform()->SetEulerAngles({0, 0, 90});
             return c;
         },
         {1, 10, 0},
         down,
         true,
         9.5f,
         {1, 0.5f, 0},
         {0, 1, 0}},
        {"sphere top",
         [] {
             return Sphere({0, 0, 0});
         },
         {0, 10, 0},
         down,
         true,
         9,
         {0, 1, 0},
         {0, 1, 0}},
        {"sphere off centre",
         [] {
             // At x = 0.6 the unit sphere's surface is at y = 0.8, by the 0.6, 0.8, 1 triangle.
             // With radius 1 and centre zero, the normal equals the point.
             return Sphere({0, 0, 0});
         },
         {0.6f, 10, 0},
         down,
         true,
         9.2f,
         {0.6f, 0.8f, 0},
         {0.6f, 0.8f, 0}},
        {"sphere scaled",
         [] {
             Collider* c = Sphere({0, 0, 0});
             // The radius follows the largest scale axis, even though the ray comes along y: 1
             // times 3 puts the top at y = 3, not 2.
             c->GetTransform()->SetLocalScale({1, 2, 3});
             return c;
         },
         {0, 10, 0},
         down,
         true,
         7,
         {0, 3, 0},
         {0, 1, 0}},
        {"capsule y top",
         [] {
             return Capsule({0, 0, 0}, 1);
         },
         {0, 10, 0},
         down,
         true,
         8.5f,
         {0, 1.5f, 0},
         {0, 1, 0}},
        {"capsule y side",
         [] {
             // At y = 0.7 the ray meets the straight part, so the normal points exactly sideways.
             return Capsule({0, 0, 0}, 1);
         },
         {-10, 0.7f, 0},
         {1, 0, 0},
         true,
         9.5f,
         {-0.5f, 0.7f, 0},
         {-1, 0, 0}},
        {"capsule x body",
         [] {
             return Capsule({0, 0, 0}, 0);
         },
         {1, 10, 0},
         down,
         true,
         9.5f,
         {1, 0.5f, 0},
         {0, 1, 0}},
        {"capsule z past end",
         [] {
             // The round end stops at z = 1.5, so a ray at 1.6 goes past it.
             return Capsule({0, 0, 0}, 2);
         },
         {0, 10, 1.6f},
         down,
         false,
         0,
         {},
         {}},
        {"plane",
         [] {
             return Plane({0, 2, 0});
         },
         {3, 10, -4},
         down,
         true,
         8,
         {3, 2, -4},
         {0, 1, 0}},
        {"plane beyond its edge",
         [] {
             // The plane ends at x = 5, so x = 6 misses. Doubling the scale in the next case moves
             // the edge to 10, and the same ray hits.
             return Plane({0, 2, 0});
         },
         {6, 10, 0},
         down,
         false,
         0,
         {},
         {}},
        {"plane scaled",
         [] {
             return Plane({0, 2, 0}, {2, 1, 2});
         },
         {6, 10, 0},
         down,
         true,
         8,
         {6, 2, 0},
         {0, 1, 0}},
        {"plane from below",
         [] {
             // For rays a plane has one side only: coming up from below goes straight through.
             return Plane({0, 2, 0});
         },
         {0, -10, 0},
         {0, 1, 0},
         false,
         0,
         {},
         {}},
        {"mesh front",
         [] {
             return Triangle({0, 1, 0});
         },
         {0.25f, 5, 0.25f},
         down,
         true,
         4,
         {0.25f, 1, 0.25f},
         {0, 1, 0}},
        {"mesh back",
         [] {
             return Triangle({0, 1, 0});
         },
         {0.25f, -5, 0.25f},
         {0, 1, 0},
         false,
         0,
         {},
         {}},
        {"mesh outside",
         [] {
             // The slanted edge runs along x + z = 1. The ray has x + z = 1.5, so it is inside the
             // triangle's bounding box but outside the triangle.
             return Triangle({0, 1, 0});
         },
         {0.75f, 5, 0.75f},
         down,
         false,
         0,
         {},
         {}},
    };
    for (const auto& c : cases) {
        // A fresh Engine for each case keeps the colliders of earlier cases out of the way.
        Engine e(test::QuietOptions());
        Collider* made = c.make();
        RaycastHit hit;
        bool hits = Physics::Raycast(c.origin, c.direction, hit);
        // A failed ASSERT leaves the whole test, so the cases after it are not run.
        ASSERT_EQ(hits, c.hits) << c.name;
        RaycastHit own;
        // The collider's own ray test must agree with the world's query, for misses as well as
        // hits.
        EXPECT_EQ(made->Raycast(Ray(c.origin, c.direction), own, Mathf::Infinity), c.hits) << c.name;
        if (!hits) continue;
        EXPECT_EQ(hit.collider, made) << c.name;
        // None of these objects has a rigidbody, so the transform reported is the collider's own.
        EXPECT_EQ(hit.transform, made->GetTransform()) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        ExpectVec(hit.point, c.point, c.name);
        ExpectVec(hit.normal, c.normal, c.name);
        EXPECT_NEAR(own.distance, hit.distance, 1e-6f) << c.name;
        // The length limit is inclusive and cuts off anything further.
        EXPECT_TRUE(Physics::Raycast(c.origin, c.direction, hit.distance + 1e-3f)) << c.name;
        // The limits bracket the hit: just beyond the distance it is found, and 0.01 short of it
        // nothing is.
        EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, hit.distance - 1e-2f)) << c.name;
    }
}

TEST(PhysicsQueries, SphereCastAgainstEachShape) {
    const Vector3 down = Vector3::Down();
    // The sphere's centre comes down at x = z = 1.3, which is 0.3 from the corner on both axes.
    // Touching at radius 0.5 needs 0.25 = 0.09 + 0.09 + h * h, so h is the root of 0.07 and the
    // centre stops at about y = 1.265.
    const float cornerY = 1 + std::sqrt(0.07f);
    const std::vector<CastCase> cases = {
        {"box face",
         [] {
             return Box({0, 0, 0});
         },
         {0, 10, 0},
         down,
         true,
         8.5f,
         {0, 1, 0},
         {0, 1, 0}},
        {"box edge",
         [] {
             // The centre is 0.3 beyond the edge, so it touches 0.4 above it (0.3, 0.4, 0.5). It
             // stops at y = 1.4 after 8.6, and the normal is (0.3, 0.4, 0) / 0.5.
             return Box({0, 0, 0});
         },
         {1.3f, 10, 0},
         down,
         true,
         8.6f,
         {1, 1, 0},
         {0.6f, 0.8f, 0}},
        {"box corner",
         [] {
             return Box({0, 0, 0});
         },
         {1.3f, 10, 1.3f},
         down,
         true,
         10 - cornerY,
         {1, 1, 1},
         Vector3(0.3f, cornerY - 1, 0.3f) / 0.5f},
        {"box turned onto an edge",
         [] {
             Collider* c = Box({0, 0, 0});
             // The turn brings an edge to the top at y = 1.414, and the centre stops half a unit
             // above it.
             c->GetTransform()->SetEulerAngles({0, 0, 45});
             return c;
         },
         {0, 10, 0},
         down,
         true,
         9.5f - std::sqrt(2.0f),
         {0, std::sqrt(2.0f), 0},
         {0, 1, 0}},
        {"box missed",
         [] {
             // The sphere touches the side only up to x = 1 + 0.5, so 1.51 just misses.
             return Box({0, 0, 0});
         },
         {1.51f, 10, 0},
         down,
         false,
         0,
         {},
         {}},
        {"sphere",
         [] {
             return Sphere({0, 0, 0});
         },
         {0, 10, 0},
         down,
         true,
         8.5f,
         {0, 1, 0},
         {0, 1, 0}},
        {"capsule",
         [] {
             // The top is at 1.5 and the swept radius adds 0.5, so the centre stops at y = 2.
             return Capsule({0, 0, 0}, 1);
         },
         {0, 10, 0},
         down,
         true,
         8,
         {0, 1.5f, 0},
         {0, 1, 0}},
        {"capsule side",
         [] {
             return Capsule({0, 0, 0}, 1);
         },
         {-10, 0, 0},
         {1, 0, 0},
         true,
         9,
         {-0.5f, 0, 0},
         {-1, 0, 0}},
        {"plane",
         [] {
             return Plane({0, 0, 0});
         },
         {0, 10, 0},
         down,
         true,
         9.5f,
         {0, 0, 0},
         {0, 1, 0}},
        {"plane edge",
         [] {
             // The centre is past the plane's edge at x = 5, but the sphere still catches the rim,
             // 0.4 below and 0.3 to the side. A ray there would miss.
             return Plane({0, 0, 0});
         },
         {5.3f, 10, 0},
         down,
         true,
         9.6f,
         {5, 0, 0},
         {0.6f, 0.8f, 0}},
        {"mesh",
         [] {
             return Triangle({0, 0, 0});
         },
         {0.25f, 10, 0.25f},
         down,
         true,
         9.5f,
         {0.25f, 0, 0.25f},
         {0, 1, 0}},
        {"mesh from below",
         [] {
             // Unlike a ray, a sweep also meets a triangle from behind, and the normal then points
             // down, towards the sphere.
             return Triangle({0, 0, 0});
         },
         {0.25f, -10, 0.25f},
         {0, 1, 0},
         true,
         9.5f,
         {0.25f, 0, 0.25f},
         {0, -1, 0}},
    };
    for (const auto& c : cases) {
        Engine e(test::QuietOptions());
        Collider* made = c.make();
        RaycastHit hit;
        bool hits = Physics::SphereCast(c.origin, 0.5f, c.direction, hit);
        ASSERT_EQ(hits, c.hits) << c.name;
        auto all = Physics::SphereCastAll(c.origin, 0.5f, c.direction);
        // With one collider in the scene, the list must hold exactly one hit or none, in step with
        // the single query.
        ASSERT_EQ(all.size(), c.hits ? 1u : 0u) << c.name;
        if (!hits) continue;
        EXPECT_EQ(hit.collider, made) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        ExpectVec(hit.point, c.point, c.name);
        ExpectVec(hit.normal, c.normal, c.name);
        // Compared without a tolerance: the single query and the list must give the identical
        // distance.
        EXPECT_EQ(all[0].distance, hit.distance) << c.name;
    }
}

TEST(PhysicsQueries, OverlapsAgainstEachShape) {
    struct Case {
        const char* name;
        std::function<Collider*()> make;
        Vector3 touching, clear;  // sphere centres (radius 0.5) that do and do not reach the shape
    };
    const std::vector<Case> cases = {
        {"box",
         [] {
             // The top face is at 1, so a sphere of radius 0.5 reaches it from 1.45 but not from
             // 1.55.
             return Box({0, 0, 0});
         },
         {0, 1.45f, 0},
         {0, 1.55f, 0}},
        {"box corner",
         [] {
             // The distance to the corner is 0.25 times the root of 3, or 0.433, for the first
             // centre and 0.520 for the second, on either side of the radius 0.5.
             return Box({0, 0, 0});
         },
         {1.25f, 1.25f, 1.25f},
         {1.3f, 1.3f, 1.3f}},
        {"sphere",
         [] {
             return Sphere({0, 0, 0});
         },
         {1.45f, 0, 0},
         {1.55f, 0, 0}},
        {"capsule",
         [] {
             // Laid along z, the capsule ends at 1.5, so contact is lost at a centre distance of
             // 2.
             return Capsule({0, 0, 0}, 2);
         },
         {0, 0, 1.95f},
         {0, 0, 2.05f}},
        {"plane",
         [] {
             // The touching centre lies below the plane: an overlap does not care about the side,
             // unlike a ray. The clear one is 0.4 past the corner on both axes, 0.566 away.
             return Plane({0, 0, 0});
         },
         {4, -0.45f, 4},
         {5.4f, 0, 5.4f}},
        {"mesh",
         [] {
             return Triangle({0, 0, 0});
         },
         {0.2f, 0.45f, 0.2f},
         {0.2f, 0.55f, 0.2f}},
    };
    for (const auto& c : cases) {
        Engine e(test::QuietOptions());
        Collider* made = c.make();
        EXPECT_EQ(Raw(Physics::OverlapSphere(c.touching, 0.5f)), std::vector<Collider*>{made}) << c.name;
        EXPECT_TRUE(Physics::OverlapSphere(c.clear, 0.5f).empty()) << c.name;
        EXPECT_TRUE(Physics::CheckSphere(c.touching, 0.5f)) << c.name;
        EXPECT_FALSE(Physics::CheckSphere(c.clear, 0.5f)) << c.name;
        // A box query reaching the same points along its faces.
        Vector3 half(0.5f, 0.5f, 0.5f);
        // The box is centred 0.49 above the nearest surface point, so its lower face reaches 0.01
        // past that point.
        EXPECT_EQ(Physics::OverlapBox(made->ClosestPoint(c.touching) + Vector3(0, 0.49f, 0), half).size(), 1u)
            << c.name;
        // The centre is pushed a further 0.5 away from the shape. For the box corner, 1.3 becomes
        // about 1.589 on each axis, so the query box starts at 1.089, clear of the corner at 1.
        EXPECT_FALSE(
            Physics::CheckBox(c.clear + (c.clear - made->ClosestPoint(c.clear)).Normalized() * 0.5f, half))
            << c.name;
    }
}

TEST(PhysicsQueries, TurnedBoxOverlapUsesItsOrientation) {
    Engine e(test::QuietOptions());
    Box({0, 0, 0}, {1, 1, 1});
    // A long thin box beside the unit box: clear when axis-aligned, reaching in when turned.
    Vector3 half(2, 0.1f, 0.1f);
    // The thin box starts at z = 0.7, beyond the unit box's face at 0.5. Turned 45 degrees, its
    // long axis passes through a point 0.4 along both x and z, which is inside.
    EXPECT_FALSE(Physics::CheckBox({0, 0, 0.8f}, half));
    EXPECT_TRUE(Physics::CheckBox({0, 0, 0.8f}, half, Quaternion::Euler(0, 45, 0)));
}

TEST(PhysicsQueries, RayStartingInsideIsNotReported) {
    std::vector<std::function<Collider*()>> shapes = {[] {
                                                          return Box({0, 0, 0});
                                                      },
                                                      [] {
                                                          return Sphere({0, 0, 0});
                                                      },
                                                      [] {
                                                          return Capsule({0, 0, 0}, 1);
                                                      }};
    for (auto& make : shapes) {
        Engine e(test::QuietOptions());
        Collider* inside = make();
        // This gives the ray something to find after leaving the first shape, which shows that
        // neither the start nor the way out is reported as a hit.
        Collider* beyond = Box({0, -10, 0}, {4, 1, 4}, "beyond");
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0.2f, 0}, Vector3::Down(), hit));
        EXPECT_EQ(hit.collider, beyond);
        auto all = Physics::RaycastAll({0, 0.2f, 0}, Vector3::Down());
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].collider, beyond);
        // The collider's own test must also stay silent, though the limit of 100 reaches well past
        // its far side.
        EXPECT_FALSE(inside->Raycast(Ray({0, 0.2f, 0}, Vector3::Down()), hit, 100));
    }
}

TEST(PhysicsQueries, SweepStartingInOverlapHitsAtZero) {
    Engine e(test::QuietOptions());
    Collider* box = Box({0, 0, 0});
    Collider* below = Box({0, -10, 0}, {4, 1, 4}, "below");
    Vector3 origin(0, 1.3f, 0);  // sphere of radius 0.5 reaches 0.3 into the box
    auto all = Physics::SphereCastAll(origin, 0.5f, Vector3::Down());
    // A sweep that starts in an overlap still goes on, so the box further down is found too.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, box);
    // An overlap at the start has no entry point. It is reported with distance 0, the sweep's
    // origin as the point and the reversed direction as the normal.
    EXPECT_EQ(all[0].distance, 0.0f);
    ExpectVec(all[0].point, origin, "start point");
    ExpectVec(all[0].normal, Vector3::Up(), "minus direction");
    EXPECT_EQ(all[1].collider, below);
    // The lower box has its top at -9.5, so the centre stops at -9, and from 1.3 that is 10.3.
    EXPECT_NEAR(all[1].distance, 1.3f + 9.5f - 0.5f, 1e-4f);
}

// Touching counts as overlapping in every query. Each shape is touched from above at `top` (its
// surface normal there points up) by a sphere of radius 0.5, a box or a ray.
TEST(PhysicsQueries, TouchingCountsAsOverlappingInEveryQuery) {
    struct Shape {
        const char* name;
        std::function<Collider*()> make;
        Vector3 top;
        float graze;  // how far a sphere skimming the top from 3 to the left first touches it
    };
    const std::vector<Shape> shapes = {
        {"box",
         [] {
             // The sphere skims at y = 1.5 from x = -2.75 and first touches where the box begins,
             // at x = -1, after 1.75.
             return Box({0, 0, 0});
         },
         {0.25f, 1, 0.25f},
         1.75f},
        {"sphere",
         [] {
             // A round top is touched only at its highest point, so the skimming sphere travels
             // the full 3.
             return Sphere({0, 0, 0});
         },
         {0, 1, 0},
         3},
        {"capsule",
         [] {
             return Capsule({0, 0, 0}, 1);
         },
         {0, 1.5f, 0},
         3},
        {"plane",
         [] {
             // The start at x = -2.75 is already over the plane, which begins at -5, so the sphere
             // touches from the outset.
             return Plane({0, 0, 0});
         },
         {0.25f, 0, 0.25f},
         0},
        {"mesh",
         [] {
             // The triangle begins at x = 0, and the start is at -2.75.
             return Triangle({0, 0, 0});
         },
         {0.25f, 0, 0.25f},
         2.75f},
    };
    const Vector3 up = Vector3::Up(), down = Vector3::Down(), side = Vector3::Right();
    const Vector3 half(0.5f, 0.5f, 0.5f);
    // A miss is -1 because 0 is a real answer here: it means touching at the start.
    auto distance = [](bool hit, const RaycastHit& h) { return hit ? h.distance : -1.0f; };
    auto sweep = [&](Vector3 origin, Vector3 direction, float length) {
        RaycastHit h;
        return distance(Physics::SphereCast(origin, 0.5f, direction, h, length), h);
    };
    auto ray = [&](Vector3 origin, Vector3 direction, float length) {
        RaycastHit h;
        return distance(Physics::Raycast(origin, direction, h, length), h);
    };
    auto first = [&](const std::vector<RaycastHit>& hits) {
        // Both an empty list and a first entry without a collider count as a miss, so one helper
        // serves the lists and the batches.
        return distance(!hits.empty() && hits[0].collider, hits.empty() ? RaycastHit{} : hits[0]);
    };
    // Declared before the queries because one of them captures it by reference; the loop below
    // sets it for each shape.
    Collider* made = nullptr;
    // Each query gives the distance of what it met (0 for an overlap) or -1 for nothing.
    struct Query {
        const char* name;
        std::function<float(Vector3 top)> run;
        float expected;
    };
    // Raising the top by 0.5 makes a sphere of radius 0.5, or a box of half size 0.5, touch it
    // with no depth. Such contact counts as 0 for overlaps and for sweeps in any direction, even
    // of length 0. A ray that starts on the surface gives -1 both outwards and inwards, as if it
    // began inside.
    const std::vector<Query> queries = {
        {"overlap sphere",
         [&](Vector3 t) { return Physics::OverlapSphere(t + up * 0.5f, 0.5f).empty() ? -1.0f : 0.0f; }, 0},
        {"check sphere", [&](Vector3 t) { return Physics::CheckSphere(t + up * 0.5f, 0.5f) ? 0.0f : -1.0f; },
         0},
        {"overlap box",
         [&](Vector3 t) { return Physics::OverlapBox(t + up * 0.5f, half).empty() ? -1.0f : 0.0f; }, 0},
        {"check box", [&](Vector3 t) { return Physics::CheckBox(t + up * 0.5f, half) ? 0.0f : -1.0f; }, 0},
        {"sweep moving away", [&](Vector3 t) { return sweep(t + up * 0.5f, up, 5); }, 0},
        {"sweep moving in", [&](Vector3 t) { return sweep(t + up * 0.5f, down, 5); }, 0},
        {"sweep along it", [&](Vector3 t) { return sweep(t + up * 0.5f, side, 5); }, 0},
        {"sweep of length 0", [&](Vector3 t) { return sweep(t + up * 0.5f, up, 0); }, 0},
        {"sweep all", [&](Vector3 t) { return first(Physics::SphereCastAll(t + up * 0.5f, 0.5f, up, 5)); },
         0},
        {"sweep batch",
         [&](Vector3 t) {
             return first(Physics::SpherecastBatchSync({{t + up * 0.5f, 0.5f, up, 5}}));
         },
         0},
        {"sweep ending touching", [&](Vector3 t) { return sweep(t + up * 2.5f, down, 2); }, 2},
        {"ray from the surface out", [&](Vector3 t) { return ray(t, up, 5); }, -1},
        {"ray from the surface in", [&](Vector3 t) { return ray(t, down, 5); }, -1},
        {"ray all", [&](Vector3 t) { return first(Physics::RaycastAll(t, down, 5)); }, -1},
        {"ray batch",
         [&](Vector3 t) {
             return first(Physics::RaycastBatchSync({{t, down, 5}}));
         },
         -1},
        {"collider's ray",
         [&](Vector3 t) {
             RaycastHit h;
             return distance(made->Raycast(Ray(t, down), h, 5), h);
         },
         -1},
        {"ray ending on the surface", [&](Vector3 t) { return ray(t + up * 2, down, 2); }, 2},
    };
    for (const auto& shape : shapes) {
        Engine e(test::QuietOptions());
        // The table's lambdas read this variable when they run, so it must be set before the
        // queries.
        made = shape.make();
        for (const auto& q : queries)
            EXPECT_NEAR(q.run(shape.top), q.expected, 1e-5f) << shape.name << ": " << q.name;
        // Skimming sideways at exactly one radius above the top must count as a touch as well; the
        // result is how far the sphere went before it.
        EXPECT_NEAR(sweep(shape.top + Vector3(-3, 0.5f, 0), side, 5), shape.graze, 1e-5f) << shape.name;
        // What a sweep starting there reports is the overlap's answer.
        RaycastHit h;
        // The sweep goes sideways so that the expected normal, minus the direction, cannot be
        // mistaken for the surface normal, which points up.
        ASSERT_TRUE(Physics::SphereCast(shape.top + up * 0.5f, 0.5f, side, h, 5)) << shape.name;
        EXPECT_EQ(h.collider, made);
        ExpectVec(h.point, shape.top + up * 0.5f, shape.name);
        ExpectVec(h.normal, -side, shape.name);
    }
}

TEST(PhysicsQueries, AllHitsAreSortedWithTiesInCreationOrder) {
    Engine e(test::QuietOptions());
    // The creation order differs from the order along the ray, so the list cannot pass unsorted.
    // Front faces are at 5, 2, 5 and 8.
    Collider* far1 = Box({0, 0, 6}, {2, 2, 2}, "far1");
    Collider* nearBox = Box({0, 0, 3}, {2, 2, 2}, "near");
    Collider* far2 = Sphere({0, 0, 6}, 1, "far2");  // same entry distance as far1
    Collider* farthest = Box({0, 0, 9}, {2, 2, 2}, "farthest");
    auto all = Physics::RaycastAll({0, 0, 0}, Vector3::Forward());
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider, nearBox);
    EXPECT_EQ(all[1].collider, far1);
    EXPECT_EQ(all[2].collider, far2);
    EXPECT_EQ(all[3].collider, farthest);
    // The two must be exactly equal, or the order between them would show sorting by distance and
    // not the rule for ties.
    EXPECT_EQ(all[1].distance, all[2].distance);
    EXPECT_LT(far1->CreationIndex(), far2->CreationIndex());

    // With the nearer box gone, the single ray gives the earlier of the tied two.
    nearBox->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    EXPECT_EQ(hit.collider, far1);
    // The sweep ties as well: its radius of 0.25 stops it at 4.75 for both the box and the sphere.
    auto swept = Physics::SphereCastAll({0, 0, 0}, 0.25f, Vector3::Forward());
    ASSERT_EQ(swept.size(), 3u);
    EXPECT_EQ(swept[0].collider, far1);
    EXPECT_EQ(swept[1].collider, far2);
    // Overlaps and the active list come in creation order.
    EXPECT_EQ(Raw(Physics::OverlapSphere({0, 0, 6}, 3)), (std::vector<Collider*>{far1, far2, farthest}));
    // The disabled box is missing from the active list, though its object still exists.
    EXPECT_EQ(Raw(Physics::ActiveColliders()), (std::vector<Collider*>{far1, far2, farthest}));
}

TEST(PhysicsQueries, LayerMasksAndTheDefaultMask) {
    Engine e(test::QuietOptions());
    Collider* ignored = Box({0, 0, 2}, {2, 2, 1}, "ignored");
    // The nearest box sits on layer 2, which the default mask leaves out, so a default query must
    // look past it.
    ignored->GetSceneObject()->SetLayer(2);
    Collider* layer9 = Box({0, 0, 5}, {2, 2, 1}, "layer9");
    layer9->GetSceneObject()->SetLayer(9);
    Collider* plain = Box({0, 0, 8}, {2, 2, 1}, "plain");
    struct Case {
        // Bit n stands for layer n. The mask 1 << 2 | 1 << 0 therefore takes the ignored box and
        // the plain one, which stays on layer 0, and mask 0 takes nothing.
        int mask;
        std::vector<Collider*> hits;
    };
    const std::vector<Case> cases = {
        {Physics::DefaultRaycastLayers, {layer9, plain}},
        {Physics::AllLayers, {ignored, layer9, plain}},
        {1 << 9, {layer9}},
        {1 << 2 | 1 << 0, {ignored, plain}},
        {0, {}},
    };
    for (const auto& c : cases) {
        std::vector<Collider*> got;
        for (auto& h : Physics::RaycastAll({0, 0, 0}, Vector3::Forward(), Mathf::Infinity, c.mask))
            got.push_back(h.collider.Get());
        EXPECT_EQ(got, c.hits) << c.mask;
        got.clear();
        // The same masks must pick the same boxes, in the same order, for sweeps.
        for (auto& h : Physics::SphereCastAll({0, 0, 0}, 0.1f, Vector3::Forward(), Mathf::Infinity, c.mask))
            got.push_back(h.collider.Get());
        EXPECT_EQ(got, c.hits) << c.mask;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::Forward()), hit));
    // Layer 9 is the first hit although the ignored box is nearer, so this overload applies the
    // default mask too.
    EXPECT_EQ(hit.collider, layer9);
    // Overlap spheres default to every layer, the check to the default mask.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.5f).size(), 1u);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 2}, 0.5f));
}

TEST(PhysicsQueries, TriggersAreHitUnlessTurnedOff) {
    Engine e(test::QuietOptions());
    Collider* trigger = Box({0, 0, 3}, {2, 2, 1}, "trigger");
    trigger->SetIsTrigger(true);
    Collider* solid = Box({0, 0, 6}, {2, 2, 1}, "solid");
    // Gives no mask or trigger option, so its answer shows the global setting.
    auto first = [] {
        RaycastHit hit;
        Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit);
        return hit.collider;
    };
    EXPECT_EQ(first(), trigger);
    RaycastHit hit;
    // The option on the call wins over the global setting, which still lets triggers be hit at
    // this point.
    Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                     QueryTriggerInteraction::Ignore);
    EXPECT_EQ(hit.collider, solid);
    // From here the global setting leaves triggers out, for overlaps as well as rays.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(), solid);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 0.5f).empty());
    // It wins the other way round too: asking for triggers on the call finds them while the
    // setting is off.
    Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                     QueryTriggerInteraction::Collide);
    EXPECT_EQ(hit.collider, trigger);
}

// The engine is never stepped in this test, so each query has to pick up the change made just
// before it.
TEST(PhysicsQueries, ChangesAreSeenAtOnceWithinAFrame) {
    Engine e(test::QuietOptions());
    Collider* box = Box({0, 0, 5}, {2, 2, 2});
    Collider* back = Box({0, 0, 20}, {2, 2, 2}, "back");
    auto firstHit = [] {
        RaycastHit hit;
        Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit);
        return hit;
    };
    EXPECT_EQ(firstHit().collider, box);
    EXPECT_NEAR(firstHit().distance, 4, 1e-5f);
    struct Step {
        const char* name;
        std::function<void()> change;
        // Null stands for the front sphere, which does not exist yet when the table is built; the
        // loop fills it in.
        Collider* expect;
        float distance;
    };
    SceneObject* parent = At("parent", {0, 0, 0});
    Collider* front = nullptr;
    const std::vector<Step> steps = {
        {"moved",
         [&] {
             // The centre at 8 less the half size of 1 puts the front face at 7.
             box->GetTransform()->SetPosition({0, 0, 8});
         },
         box, 7},
        {"resized",
         [&] {
             // The half size grows to 3, so the face comes forward to 5 while the centre stays at
             // 8.
             static_cast<BoxCollider*>(box)->SetSize({2, 2, 6});
         },
         box, 5},
        {"parented and parent moved",
         [&] {
             // Passing true keeps the world pose, so parenting alone moves nothing. Shifting the
             // parent by -2 then brings the centre to 6 and the face to 3.
             box->GetTransform()->SetParent(parent->GetTransform(), true);
             parent->GetTransform()->SetPosition({0, 0, -2});
         },
         box, 3},
        {"layer 2", [&] { box->GetSceneObject()->SetLayer(2); }, back, 19},
        {"layer back", [&] { box->GetSceneObject()->SetLayer(0); }, box, 3},
        {"disabled", [&] { box->SetEnabled(false); }, back, 19},
        {"enabled", [&] { box->SetEnabled(true); }, box, 3},
        {"object inactive", [&] { box->GetSceneObject()->SetActive(false); }, back, 19},
        {"parent inactive",
         [&] {
             // The box is switched on again in the same step that turns its parent off, so only
             // the parent keeps it out of the query.
             box->GetSceneObject()->SetActive(true);
             parent->SetActive(false);
         },
         back, 19},
        {"parent active", [&] { parent->SetActive(true); }, box, 3},
        {"a trigger, triggers not hit",
         [&] {
             // Being a trigger hides the box only while the global setting is off, so this step
             // needs both changes and the next one undoes both.
             Physics::SetQueriesHitTriggers(false);
             box->SetIsTrigger(true);
         },
         back, 19},
        {"a solid again",
         [&] {
             box->SetIsTrigger(false);
             Physics::SetQueriesHitTriggers(true);
         },
         box, 3},
        {"parent turned half round", [&] { parent->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0)); },
         back, 19},
        {"parent turned back", [&] { parent->GetTransform()->SetRotation(Quaternion::Identity()); }, box, 3},
        {"taken out from under the parent", [&] { box->GetTransform()->SetParent(nullptr, false); }, box, 5},
        {"a new sphere in front", [&] { front = Sphere({0, 0, 2}, 0.5f, "front"); }, nullptr, 1.5f},
        {"its collider removed", [&] { Destroy(front); }, box, 5},
        {"destroyed", [&] { Destroy(box->GetSceneObject()); }, back, 19},
    };
    // The steps run in order on one scene, and each distance builds on the earlier ones. Turning
    // the parent at z = -2 half round, for example, swings the box from 6 to -10, behind the ray,
    // so the back box answers.
    for (const auto& s : steps) {
        s.change();
        RaycastHit hit = firstHit();
        EXPECT_EQ(hit.collider, s.expect ? s.expect : front) << s.name;
        EXPECT_NEAR(hit.distance, s.distance, 1e-4f) << s.name;
    }
    // The sphere's collider and the box are destroyed by now, which leaves only the back box,
    // again without a step.
    EXPECT_EQ(Raw(Physics::ActiveColliders()), std::vector<Collider*>{back});
}

TEST(PhysicsQueries, CapsuleHeightRadiusAndAxisChangeAtRunTime) {
    Engine e(test::QuietOptions());
    CapsuleCollider* c = Capsule({0, 0, 0}, 1, 0.5f, 2);
    auto topDistance = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 10, 0}, Vector3::Down(), hit) ? hit.distance : -1.0f;
    };
    // Height 2 along y puts the top at 1, a distance of 9 from y = 10.
    EXPECT_NEAR(topDistance(), 9, 1e-5f);
    c->SetHeight(4);
    EXPECT_NEAR(topDistance(), 8, 1e-5f);
    c->SetHeight(0.2f);  // never shorter than its diameter
    EXPECT_NEAR(topDistance(), 9.5f, 1e-5f);
    // The height is still 0.2, so the capsule is as tall as its diameter and its top is at 1.
    c->SetRadius(1);
    EXPECT_NEAR(topDistance(), 9, 1e-5f);
    c->SetHeight(6);
    c->SetDirection(0);
    // Lying along x, the height no longer counts upwards: the top is one radius up, and the 6
    // shows in the bounds instead.
    EXPECT_NEAR(topDistance(), 9, 1e-5f);
    EXPECT_NEAR(c->GetBounds().Size().x, 6, 1e-5f);
    c->SetCenter({0, 1, 0});
    // The centre's offset lifts the top from 1 to 2.
    EXPECT_NEAR(topDistance(), 8, 1e-5f);
    c->GetTransform()->SetLocalScale({1, 1, 2});  // the radius follows the larger cross axis
    // Along x the cross axes are y and z. The larger scale of 2 doubles the radius, so the top is
    // at 1 + 2 = 3.
    EXPECT_NEAR(topDistance(), 7, 1e-5f);
    // There is no axis 5: the call logs one error and keeps the old direction.
    c->SetDirection(5);
    EXPECT_EQ(c->Direction(), 0);
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);
}

TEST(PhysicsQueries, BoundsFollowShapeAndTransform) {
    Engine e(test::QuietOptions());
    Collider* box = Box({1, 2, 3}, {2, 4, 6});
    // An unturned box must report its own numbers exactly, so these two checks allow no tolerance.
    EXPECT_EQ(box->GetBounds().center, Vector3(1, 2, 3));
    EXPECT_EQ(box->GetBounds().extents, Vector3(1, 2, 3));
    box->GetTransform()->SetEulerAngles({0, 90, 0});
    // A quarter turn about y swaps the x and z half sizes: (1, 2, 3) becomes (3, 2, 1).
    ExpectVec(box->GetBounds().extents, {3, 2, 1}, "turned");
    Collider* plane = Plane({0, 1, 0}, {2, 1, 1});
    // The plane has no thickness, and only x is doubled, from 5 to 10.
    ExpectVec(plane->GetBounds().extents, {10, 0, 5}, "plane");
    Collider* sphere = Sphere({0, 0, 0}, 0.5f);
    sphere->GetTransform()->SetLocalScale({1, 4, 1});
    // The largest scale axis, 4, applies to the radius of 0.5, so the bounds are 2 on all axes and
    // not only on y.
    ExpectVec(sphere->GetBounds().extents, {2, 2, 2}, "sphere");
}

TEST(PhysicsQueries, BadInputLogsAndGivesNothing) {
    Engine e(test::QuietOptions());
    Box({0, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Zero(), hit));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, -1));
    // NaN compares false with everything, so a plain test for a negative length would let it
    // through.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, std::nanf("")));
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, -1, Vector3::Down(), hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, std::nanf("")).empty());
    Physics::IgnoreLayerCollision(3, 40);
    auto* mesh = At("mesh", {})->AddComponent<MeshCollider>();
    // Doubly wrong: four indices do not make whole triangles, and index 5 is past the two
    // vertices. The mesh must end up with no triangles.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 5, 0});
    EXPECT_TRUE(mesh->Triangles().empty());
    // The total for all the bad calls above, not one for each: seven calls, five errors.
    EXPECT_EQ(test::LoggedErrors(e).size(), 5u);
    EXPECT_EQ(Physics::RaycastBatchSync({RaycastCommand{{0, 5, 0}, {0, -1, 0}}}, 0).size(), 0u);
}

TEST(PhysicsQueries, HitsNameTheBodyOfAChildCollider) {
    Engine e(test::QuietOptions());
    SceneObject* root = At("root", {0, 0, 0});
    auto* body = root->AddComponent<Rigidbody>();
    SceneObject* child = At("child", {0, 0, 5});
    // The world pose is kept, so the child stays at z = 5, in the ray's path.
    child->GetTransform()->SetParent(root->GetTransform(), true);
    auto* box = child->AddComponent<BoxCollider>();
    EXPECT_EQ(box->AttachedRigidbody(), body);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody, body);
    // The transform is the body's, on the root, although the collider sits on the child.
    EXPECT_EQ(hit.transform, root->GetTransform());
    // A body of its own on the child takes over.
    auto* own = child->AddComponent<Rigidbody>();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    // The nearest body going up from the collider wins, and one on the same object is nearest of
    // all.
    EXPECT_EQ(hit.rigidbody, own);
    EXPECT_EQ(hit.transform, child->GetTransform());
}

// The body a collider belongs to is kept between steps; every change above it shows at once, in
// the collider's answer and in what the world's queries report.
TEST(PhysicsQueries, TheBodyOfAColliderFollowsEveryChangeAbove) {
    Engine e(test::QuietOptions());
    SceneObject* top = At("top", {0, 0, 0});
    SceneObject* mid = At("mid", {0, 0, 0});
    SceneObject* other = At("other", {0, 0, 0});
    SceneObject* leaf = At("leaf", {0, 0, 5});
    mid->GetTransform()->SetParent(top->GetTransform());
    leaf->GetTransform()->SetParent(mid->GetTransform());
    auto* box = leaf->AddComponent<BoxCollider>();
    Rigidbody* topBody = top->AddComponent<Rigidbody>();
    Rigidbody* otherBody = other->AddComponent<Rigidbody>();
    Rigidbody* midBody = nullptr;
    // Kinematic bodies do not fall, so the steps taken in the loop leave the leaf's collider where
    // the rays look for it.
    for (auto* b : {topBody, otherBody}) b->SetIsKinematic(true);
    struct Case {
        const char* what;
        std::function<void()> change;
        // A function and not a pointer, because midBody is assigned only when a case's change
        // runs.
        std::function<Rigidbody*()> body;
    };
    const std::vector<Case> cases = {
        {"a body two levels up", [] {}, [&] { return topBody; }},
        {"a body added in between",
         [&] {
             midBody = mid->AddComponent<Rigidbody>();
             // A dynamic body here would start to fall at the next step and carry the leaf with
             // it.
             midBody->SetIsKinematic(true);
         },
         [&] { return midBody; }},
        {"its object deactivated", [&] { mid->SetActive(false); }, [&] { return midBody; }},
        {"and activated", [&] { mid->SetActive(true); }, [&] { return midBody; }},
        {"that body destroyed", [&] { Destroy(midBody); }, [&] { return topBody; }},
        {"the middle moved under another body", [&] { mid->GetTransform()->SetParent(other->GetTransform()); },
         [&] { return otherBody; }},
        {"the leaf a root", [&] { leaf->GetTransform()->SetParent(nullptr); }, [] { return nullptr; }},
        {"a body on the leaf itself",
         [&] {
             // The variable is used again: the earlier body on the middle object has been
             // destroyed by this point.
             midBody = leaf->AddComponent<Rigidbody>();
             midBody->SetIsKinematic(true);
         },
         [&] { return midBody; }},
        {"and gone at once", [&] { DestroyImmediate(midBody); }, [] { return nullptr; }},
        {"under the top again", [&] { leaf->GetTransform()->SetParent(top->GetTransform()); },
         [&] { return topBody; }},
        {"a new kind of transform above", [&] { top->AddComponent<Transform>(); }, [&] { return topBody; }},
    };
    // The cases form one sequence on the same four objects, so moving or dropping one changes what
    // the later ones start from.
    for (const Case& c : cases) {
        c.change();
        Rigidbody* expected = c.body();
        // Asked before the step, so the new answer has to be there at once; the ray after the step
        // checks the world's side.
        EXPECT_EQ(box->AttachedRigidbody(), expected) << c.what;
        e.Step();
        if (!leaf->ActiveInHierarchy()) continue;  // queries see active colliders only
        RaycastHit hit;
        // The ray starts 5 behind the leaf, wherever its new parent has put it, so a miss cannot
        // come from a moved object.
        ASSERT_TRUE(Physics::Raycast(leaf->GetTransform()->Position() - Vector3(0, 0, 5), Vector3::Forward(), hit))
            << c.what;
        EXPECT_EQ(hit.rigidbody, expected) << c.what;
    }
    // The whole object above destroyed: the collider goes with it.
    Destroy(top);
    e.Step();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
}

// The sweeps compute entry times in closed form, the overlaps from closest points: each checks the
// other. Just before a sweep's hit the sphere is clear of the shape, just after it overlaps.
TEST(PhysicsQueries, SweepsAgreeWithOverlapsOnRandomShapes) {
    Engine e(test::QuietOptions());
    // The numbers come from the outer engine, which lives through all rounds, so the sequence runs
    // on while each round gets an engine of its own.
    Random& rng = e.GetRandom();
    auto r = [&](float lo, float hi) { return rng.Range(lo, hi); };
    auto randomDir = [&] {
        Vector3 v;
        // Points outside the unit ball are thrown away so that no direction is favoured, and
        // points within 0.1 of the centre so that normalizing never divides by almost nothing.
        do v = Vector3(r(-1, 1), r(-1, 1), r(-1, 1));
        while (v.SqrMagnitude() < 0.01f || v.SqrMagnitude() > 1);
        return v.Normalized();
    };
    const int kinds = 5;
    int hitsChecked = 0;
    // 200 rounds, 40 for each kind of shape, with ten sweeps in each.
    for (int round = 0; round < 40 * kinds; ++round) {
        Engine inner(test::QuietOptions());
        SceneObject* o = At("shape", {r(-1, 1), r(-1, 1), r(-1, 1)});
        o->GetTransform()->SetEulerAngles({r(0, 360), r(0, 360), r(0, 360)});
        switch (round % kinds) {
            case 0:
                o->AddComponent<BoxCollider>()->SetSize({r(0.2f, 3), r(0.2f, 3), r(0.2f, 3)});
                break;
            case 1:
                o->AddComponent<SphereCollider>()->SetRadius(r(0.2f, 2));
                break;
            case 2: {
                auto* c = o->AddComponent<CapsuleCollider>();
                // Capsule rounds are 2, 7, 12 and so on, whose remainders by 3 are 2, 1, 0, so all
                // three axes get their turn.
                c->SetDirection(round % 3);
                c->SetRadius(r(0.2f, 1));
                c->SetHeight(r(0.5f, 4));
                break;
            }
            case 3:
                o->AddComponent<MeshCollider>()->SetMesh({randomDir() * 2, randomDir() * 2, randomDir() * 2},
                                                         {0, 1, 2});
                break;
            case 4:
                // The scale of 0.3 brings the plane down to 1.5 units each way, so that its edges
                // are met as well as its face.
                o->GetTransform()->SetLocalScale({0.3f, 1, 0.3f}), o->AddComponent<PlaneCollider>();
                break;
        }
        for (int k = 0; k < 10; ++k) {
            // Origins are 3 to 6 units from the world's centre, near enough that a large shape may
            // already overlap the sphere at the start.
            Vector3 origin = randomDir() * r(3, 6);
            float radius = r(0.05f, 1.0f);
            // Aim near the shape most of the time.
            Vector3 direction = ((Vector3(r(-1, 1), r(-1, 1), r(-1, 1)) - origin).Normalized());
            RaycastHit hit;
            bool any = Physics::SphereCast(origin, radius, direction, hit, 20);
            const float eps = 2e-3f;
            if (!any) {
                // A miss is checked by walking the path in steps of 0.1. The radius is cut by 2
                // percent so that a near graze does not fail through rounding.
                for (float t = 0; t <= 20; t += 0.1f)
                    ASSERT_FALSE(Physics::CheckSphere(origin + direction * t, radius * 0.98f))
                        << round << " " << k;
                continue;
            }
            // A start in overlap reports no surface point or normal, so the checks further down
            // would not hold; only the overlap itself is confirmed.
            if (hit.distance == 0) {
                EXPECT_TRUE(Physics::CheckSphere(origin, radius)) << round;
                continue;
            }
            ++hitsChecked;
            RaycastHit ray;
            // The ray may miss where the wider sphere hits, so its checks run only when it finds
            // something.
            if (Physics::Raycast(origin, direction, ray, 20)) {
                // A ray's hit lies on the surface, with open space just before it.
                Collider* c = o->GetComponent<Collider>();
                EXPECT_NEAR(Vector3::Distance(c->ClosestPoint(ray.point), ray.point), 0, 1e-4f) << round;
                Vector3 before = origin + direction * (ray.distance - eps);
                // A distance above zero means the point is outside the shape, so the ray reported
                // the way in and not the way out.
                EXPECT_GT(Vector3::Distance(c->ClosestPoint(before), before), 0) << round;
                // Along the same line the sphere must arrive no later than its centre line does.
                EXPECT_LE(hit.distance, ray.distance + 1e-5f) << round;
            }
            // Together with the next check this pins the entry down to 0.002 on either side.
            EXPECT_FALSE(Physics::CheckSphere(origin + direction * (hit.distance - eps), radius))
                << round << " " << k;
            EXPECT_TRUE(Physics::CheckSphere(origin + direction * (hit.distance + eps), radius))
                << round << " " << k;
            // The reported point is on the shape, one radius from the sphere's centre, along the normal.
            Vector3 centre = origin + direction * hit.distance;
            EXPECT_NEAR(Vector3::Distance(centre, hit.point), radius, 1e-3f) << round;
            // Going back from the centre by one radius along the normal must land on the reported
            // point, which also fixes the normal's direction: from the shape towards the sphere.
            EXPECT_NEAR(Vector3::Distance(centre - hit.normal * radius, hit.point), 0, 1e-3f) << round;
        }
    }
    // Keeps the test from passing on misses and starting overlaps alone, which skip the main
    // checks; there are 2000 sweeps in all.
    EXPECT_GT(hitsChecked, 100);
}

TEST(PhysicsQueries, ClonedCollidersJoinTheWorld) {
    Engine e(test::QuietOptions());
    SceneObject* original = At("original", {0, 0, 5});
    original->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = original->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    // The copy is made from a collider already in the world, so it must join as a new one at z =
    // 10 with its settings carried over.
    SceneObject* copy = Instantiate(*original, Vector3(0, 0, 10), Quaternion::Identity());
    auto* copied = copy->GetComponent<BoxCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_GT(copied->CreationIndex(), box->CreationIndex());
    EXPECT_TRUE(copied->IsTrigger());
    // The copied collider must find the body on its own object, not the original's.
    EXPECT_EQ(copied->AttachedRigidbody(), copy->GetComponent<Rigidbody>());
    EXPECT_EQ(Raw(Physics::ActiveColliders()), (std::vector<Collider*>{box, copied}));
    auto all = Physics::RaycastAll({0, 0, 0}, Vector3::Forward());
    // Both boxes are triggers and are still hit, as the setting that leaves triggers out is not
    // used here. The copy's front face is at 10 - 1 = 9.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, copied);
    EXPECT_NEAR(all[1].distance, 9, 1e-5f);
}
