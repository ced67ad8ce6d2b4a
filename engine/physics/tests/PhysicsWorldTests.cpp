/*
 * Checks the physics world through gtest cases: trigger and collision callbacks, rigidbody motion,
 * and batched casts. A test builds a fresh Engine, spawns objects with colliders and bodies,
 * advances time, then compares what happened with hand-worked values. Callback tests rely on
 * Recorder components, which append text lines to one shared list that Take empties, so exact
 * order and absence of events can both be asserted. The list outlives an Engine, so tests that
 * read it clear it first. Body changes such as forces and moves are queued before a step and
 * checked after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Random.h"

using namespace engine;

namespace {

// Shared by all recorders, which is what makes the order of messages across different objects
// visible. It is not tied to an Engine, so leftovers from one world would show up in the next
// unless cleared.
std::vector<std::string> g_events;

// Writes "<own object> <event> <other collider's object>" for every physics callback.
struct Recorder : Component {
    void WhenTriggerEntered(Collider& o) override { Note("enter", o.Name()); }
    void WhenTriggerStays(Collider& o) override {
        // Counted even when noteStays is off, so a test can prove that stays arrive without
        // listing them in its expected events. Collision stays add to the same counter.
        stays++;
        if (noteStays) Note("stay", o.Name());
    }
    void WhenTriggerExited(Collider& o) override { Note("exit", o.Name()); }
    void WhenCollisionEntered(const Collision& c) override {
        Note("hit", c.collider->Name());
        // Stored so that a test can inspect the contact after the step has finished. A later stay
        // replaces it, while an exit leaves it as it was.
        lastCollision = c;
    }
    void WhenCollisionStays(const Collision& c) override { stays++, lastCollision = c; }
    void WhenCollisionExited(const Collision& c) override { Note("unhit", c.collider->Name()); }
    void Note(const char* what, const std::string& other) {
        g_events.push_back(Name() + " " + what + " " + other);
    }
    int stays = 0;
    // Off by default because a lasting overlap would otherwise add a line on each step and break
    // the exact comparisons.
    bool noteStays = false;
    Collision lastCollision;
};

// The Recorder goes on before any collider or body, and the position is set before either exists,
// so the physics world first meets the object where the test wants it.
SceneObject* Spawn(const char* name, Vector3 position) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform()->SetPosition(position);
    o->AddComponent<Recorder>();
    return o;
}

BoxCollider* AddBox(SceneObject* o, Vector3 size = {1, 1, 1}, bool trigger = false) {
    auto* b = o->AddComponent<BoxCollider>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    return b;
}

// Gravity is off unless asked for, so a dynamic body stays where it was put and contacts depend on
// the placement alone.
Rigidbody* AddBody(SceneObject* o, bool kinematic, bool gravity = false) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return rb;
}

// Runs exactly one fixed step.
void FixedStep(Engine& e) {
    // The frame time equals the step length, so one frame holds one step. As a float, 0.02 lies
    // slightly below the double 0.02 passed to StepFrame, so the frame is not too short for the
    // step.
    e.SetFixedDeltaTime(0.02f);
    e.StepFrame(0.02);
}

// Copies and empties the list, so each expectation covers just the events since the previous call.
// Calling it twice in a row gives an empty second result.
std::vector<std::string> Take() {
    auto out = g_events;
    g_events.clear();
    return out;
}

using Events = std::vector<std::string>;

}  // namespace

// The zone spans -1 to 1 on x and the mover is 1 wide. At x = 5 it covers 4.5 to 5.5 and misses;
// at 0.5 it covers 0 to 1 and overlaps. The zone is reported first in both enter and exit, as its
// collider was created first.
TEST(PhysicsEvents, TriggerEnterAndExitWithAKinematicBody) {
    Engine e(test::QuietOptions());
    g_events.clear();
    SceneObject* zone = Spawn("zone", {0, 0, 0});
    AddBox(zone, {2, 2, 2}, true);
    SceneObject* mover = Spawn("mover", {5, 0, 0});
    AddBox(mover);
    Rigidbody* body = AddBody(mover, true);
    FixedStep(e);
    EXPECT_EQ(Take(), Events{});
    body->MovePosition({0.5f, 0, 0});
    FixedStep(e);
    EXPECT_EQ(Take(), (Events{"zone enter mover", "mover enter zone"}));
    // Nothing moved, so the overlap goes on: no second enter is allowed, and the stay is visible
    // only through the counter checked below.
    FixedStep(e);
    EXPECT_EQ(Take(), Events{});
    EXPECT_GE(zone->GetComponent<Recorder>()->stays, 1);
    body->MovePosition({5, 0, 0});
    FixedStep(e);
    EXPECT_EQ(Take(), (Events{"zone exit mover", "mover exit zone"}));
}

// The boxes are 1 wide and 0.5 apart, so they overlap in each case and only the flags decide. A
// report needs at least one trigger, at least one body, two different owners and layers that are
// not ignored.
TEST(PhysicsEvents, WhichPairsReportTriggers) {
    struct Case {
        const char* name;
        // firstKinematic matters only when firstBody is set. The second object has no such flag
        // because its body, if present, is always made kinematic.
        bool firstTrigger, firstBody, firstKinematic, secondTrigger, secondBody;
        bool sameBody, ignoredLayers;
        bool reports;
    };
    const std::vector<Case> cases = {
        {"trigger and static collider", true, false, false, false, false, false, false, false},
        {"two static triggers", true, false, false, true, false, false, false, false},
        {"trigger and kinematic body", true, false, false, false, true, false, false, true},
        {"kinematic trigger and static collider", true, true, true, false, false, false, false, true},
        {"dynamic trigger and static trigger", true, true, false, true, false, false, false, true},
        {"two kinematic bodies, one a trigger", true, true, true, false, true, false, false, true},
        {"two kinematic bodies, the later a trigger", false, true, true, true, true, false, false, true},
        {"two colliders of one body", true, true, true, false, false, true, false, false},
        {"ignored layer pair", true, false, false, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        Engine e(test::QuietOptions());
        g_events.clear();
        SceneObject* a = Spawn("a", {0, 0, 0});
        AddBox(a, {1, 1, 1}, c.firstTrigger);
        if (c.firstBody) AddBody(a, c.firstKinematic);
        SceneObject* b = Spawn("b", {0.5f, 0, 0});
        // Parented before its box is added, so the collider belongs to a's body from the start and
        // the two boxes count as parts of one body.
        if (c.sameBody) b->GetTransform()->SetParent(a->GetTransform(), true);
        AddBox(b, {1, 1, 1}, c.secondTrigger);
        if (c.secondBody) AddBody(b, true);
        if (c.ignoredLayers) {
            b->SetLayer(9);
            // Object a keeps the layer it was created with, which this case takes to be 0, so
            // ignoring the pair 0 and 9 silences just these two.
            Physics::IgnoreLayerCollision(0, 9);
        }
        FixedStep(e);
        // An overlap yields one message per side, hence two or none. The case name is printed
        // because the loop hides which row failed.
        EXPECT_EQ(Take().size(), c.reports ? 2u : 0u) << c.name;
    }
}

// Asks the world a question whenever it is enabled, before the collider after it on its object.
struct QueriesWhenEnabled : Component {
    void WhenEnabled() override {
        // The hit is thrown away; what matters is that a query reaches the world in the middle of
        // enabling the object. The ray runs along z through the origin, where the zone stands.
        RaycastHit hit;
        Physics::Raycast({0, 0, -5}, Vector3::Forward(), hit);
    }
};

// Pairs that end because a collider is disabled or destroyed vanish without an exit message,
// unlike pairs that end by moving apart. The component that queries is added before the box, so
// its query comes while the zone is only partly enabled, and the enter must still arrive
// afterwards.
TEST(PhysicsEvents, DisableGivesNoExitAndReEnableEntersAgain) {
    Engine e(test::QuietOptions());
    g_events.clear();
    SceneObject* zone = Spawn("zone", {0, 0, 0});
    zone->AddComponent<QueriesWhenEnabled>();
    BoxCollider* zoneBox = AddBox(zone, {2, 2, 2}, true);
    SceneObject* mover = Spawn("mover", {0, 0, 0});
    AddBox(mover);
    AddBody(mover, true);
    FixedStep(e);
    EXPECT_EQ(Take().size(), 2u);

    zoneBox->SetEnabled(false);
    FixedStep(e);
    EXPECT_EQ(Take(), Events{});
    zoneBox->SetEnabled(true);
    FixedStep(e);
    EXPECT_EQ(Take(), (Events{"zone enter mover", "mover enter zone"}));

    // Off and on again between two steps still counts as a new overlap.
    zone->SetActive(false);
    // No step runs between the two calls, so the world must remember the interruption itself;
    // comparing overlaps from step to step would find no change and give no enter.
    zone->SetActive(true);
    FixedStep(e);
    EXPECT_EQ(Take(), (Events{"zone enter mover", "mover enter zone"}));

    // Destroying one side is silent too.
    Destroy(mover);
    FixedStep(e);
    EXPECT_EQ(Take(), Events{});
}

// Two rules in one overlap: a disabled component still hears physics callbacks, while one
// destroyed by an earlier listener in the same message does not. Hence the mover's disabled
// recorder writes its line and the zone's recorder writes none.
TEST(PhysicsEvents, CallbacksReachDisabledComponentsButNotDestroyedOnes) {
    Engine e(test::QuietOptions());
    g_events.clear();

    struct Destroyer : Component {
        Component* victim = nullptr;
        void WhenTriggerEntered(Collider&) override {
            g_events.push_back("destroyer");
            Destroy(victim);
        }
    };
    SceneObject* zone = SceneObject::Create("zone");
    AddBox(zone, {2, 2, 2}, true);
    auto* destroyer = zone->AddComponent<Destroyer>();
    // Must be added after the destroyer, because listeners on an object are called in the order
    // they were added. The zone is made without Spawn for the same reason, since Spawn would put a
    // recorder first.
    auto* late = zone->AddComponent<Recorder>();
    destroyer->victim = late;
    SceneObject* mover = Spawn("mover", {0, 0, 0});
    mover->GetComponent<Recorder>()->SetEnabled(false);
    AddBox(mover);
    AddBody(mover, true);
    FixedStep(e);
    EXPECT_EQ(Take(), (Events{"destroyer", "mover enter zone"}));
}

// The collider sits on part and the body on its parent runner. The gate names part, the collider's
// object; then part hears of the gate, and runner hears of it last.
TEST(PhysicsEvents, ContactsReachTheBodysObjectAfterTheCollidersObject) {
    Engine e(test::QuietOptions());
    g_events.clear();
    AddBox(Spawn("gate1", {0, 0, 0}), {1, 1, 1}, true);
    AddBox(Spawn("gate2", {3, 0, 0}), {1, 1, 1}, true);
    SceneObject* runner = Spawn("runner", {-3, 0, 0});
    Rigidbody* body = AddBody(runner, true);
    SceneObject* part = Spawn("part", {-3, 0, 0});
    part->GetTransform()->SetParent(runner->GetTransform(), true);
    AddBox(part);
    // Only these two recorders list their stays, so the gates' own stays are missing from the
    // expected events below.
    runner->GetComponent<Recorder>()->noteStays = part->GetComponent<Recorder>()->noteStays = true;
    struct Step {
        float x;
        Events events;
    };
    // Gates cover -0.5 to 0.5 and 2.5 to 3.5 on x, and part reaches 0.5 to each side. At 1.5 it
    // covers 1 to 2 and touches neither gate, so the exit stands alone. Repeating a position turns
    // the enter of one step into the stay of the next; a step never gives both for one pair.
    const std::vector<Step> steps = {
        {0, {"gate1 enter part", "part enter gate1", "runner enter gate1"}},
        {0, {"part stay gate1", "runner stay gate1"}},
        {1.5f, {"gate1 exit part", "part exit gate1", "runner exit gate1"}},
        {3, {"gate2 enter part", "part enter gate2", "runner enter gate2"}},
        {3, {"part stay gate2", "runner stay gate2"}},
        {6, {"gate2 exit part", "part exit gate2", "runner exit gate2"}},
    };
    for (const auto& step : steps) {
        body->MovePosition({step.x, 0, 0});
        FixedStep(e);
        EXPECT_EQ(Take(), step.events) << step.x;
    }
}

TEST(PhysicsEvents, AListenerThatDestroysTheColliderEndsItsMessage) {
    Engine e(test::QuietOptions());
    g_events.clear();
    struct Destroyer : Component {
        void WhenTriggerEntered(Collider&) override {
            g_events.push_back("destroyer");
            // Takes effect inside the callback, so the collider is already gone when the turn of
            // the body's object comes. The gate was told before this and its message stands.
            DestroyImmediate(GetSceneObject());
        }
    };
    AddBox(Spawn("gate", {0, 0, 0}), {1, 1, 1}, true);
    SceneObject* runner = Spawn("runner", {0, 0, 0});
    AddBody(runner, true);
    SceneObject* part = SceneObject::Create("part");
    part->GetTransform()->SetParent(runner->GetTransform(), false);
    part->AddComponent<Destroyer>();
    AddBox(part);
    FixedStep(e);
    // The body's object does not hear of a part that is gone; the pair ends without a word.
    EXPECT_EQ(Take(), (Events{"gate enter part", "destroyer"}));
    // The pair was dropped with the collider, so the gate gets no exit either.
    FixedStep(e);
    EXPECT_EQ(Take(), Events{});
}

// Solid contacts are reported only if at least one side has a non-kinematic body; two kinematic
// bodies overlap in silence. This is stricter than for triggers, where a kinematic body is enough.
TEST(PhysicsEvents, CollisionEnterNeedsADynamicBody) {
    struct Case {
        const char* name;
        bool firstBody, firstKinematic, secondBody, secondKinematic;
        bool collides;
    };
    const std::vector<Case> cases = {
        {"dynamic and static", true, false, false, false, true},
        {"dynamic and kinematic", true, false, true, true, true},
        {"dynamic and dynamic", true, false, true, false, true},
        {"kinematic and static", true, true, false, false, false},
        {"kinematic and kinematic", true, true, true, true, false},
        {"static and static", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        Engine e(test::QuietOptions());
        g_events.clear();
        // Unit boxes 0.9 apart overlap by 0.1, so a contact exists in the first step without any
        // motion or gravity.
        SceneObject* a = Spawn("a", {0, 0.9f, 0});
        AddBox(a);
        if (c.firstBody) AddBody(a, c.firstKinematic);
        SceneObject* b = Spawn("b", {0, 0, 0});
        AddBox(b);
        if (c.secondBody) AddBody(b, c.secondKinematic);
        FixedStep(e);
        Events expected;
        if (c.collides) expected = {"a hit b", "b hit a"};
        EXPECT_EQ(Take(), expected) << c.name;
    }
}

// The ground's top is at y = 0 and the ball's centre at 0.45, with a radius of 0.5, so they
// already overlap by 0.05. Each side's Collision describes the other object, and the normal points
// from the other side towards the receiver: up for the ball, down for the ground.
TEST(PhysicsEvents, CollisionDescribesTheOtherSide) {
    Engine e(test::QuietOptions());
    g_events.clear();
    SceneObject* ground = Spawn("ground", {0, -0.5f, 0});
    BoxCollider* groundBox = AddBox(ground, {10, 1, 10});
    SceneObject* ball = Spawn("ball", {0, 0.45f, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    Rigidbody* body = AddBody(ball, false);
    body->SetVelocity({0, -3, 0});
    FixedStep(e);
    // Both sides hear of it, the earlier-created collider first.
    ASSERT_EQ(Take(), (Events{"ground hit ball", "ball hit ground"}));
    const Collision& seenByBall = ball->GetComponent<Recorder>()->lastCollision;
    EXPECT_EQ(seenByBall.collider, groundBox);
    // Null because the ground has no body; the field belongs to the other side, not to the ball's
    // own body.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.transform, ground->GetTransform());
    EXPECT_EQ(seenByBall.sceneObject, ground);
    ASSERT_FALSE(seenByBall.contacts.empty());
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1, 1e-5f);
    EXPECT_EQ(seenByBall.contacts[0].thisCollider, sphere);
    EXPECT_LT(seenByBall.contacts[0].separation, 0);
    // The other side's velocity minus the receiver's: 0 - (-3) = 3. It is the speed before the
    // contact was resolved, since the ball's velocity after the step is no longer downward.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, 3, 1e-4f);
    const Collision& seenByGround = ground->GetComponent<Recorder>()->lastCollision;
    EXPECT_EQ(seenByGround.rigidbody, body);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1, 1e-5f);
    // Pushed out and stopped.
    EXPECT_GE(ball->GetTransform()->Position().y, 0.5f - 1e-4f);
    EXPECT_GE(body->Velocity().y, 0);
    // Flying off ends the contact on both sides.
    body->SetVelocity({0, 5, 0});
    FixedStep(e);
    EXPECT_EQ(Take(), (Events{"ground unhit ball", "ball unhit ground"}));
}

// The four rows cross two grounds with two shapes. Both grounds have their surface at y = 0, and
// both shapes reach 0.5 from their centre, so the rest height is the same for all.
TEST(PhysicsDynamics, FallingBodiesComeToRest) {
    struct Case {
        const char* name;
        bool plane;
        bool sphere;
        float restHeight;
    };
    const std::vector<Case> cases = {
        {"box on box", false, false, 0.5f},
        {"sphere on box", false, true, 0.5f},
        {"box on plane", true, false, 0.5f},
        {"sphere on plane", true, true, 0.5f},
    };
    for (const auto& c : cases) {
        Engine e(test::QuietOptions());
        g_events.clear();
        SceneObject* ground = Spawn("ground", {0, c.plane ? 0.0f : -1.0f, 0});
        if (c.plane)
            ground->AddComponent<PlaneCollider>();
        else
            AddBox(ground, {20, 2, 20});
        SceneObject* thing = Spawn("thing", {0, 4, 0});
        if (c.sphere)
            thing->AddComponent<SphereCollider>();
        else
            AddBox(thing);
        Rigidbody* body = AddBody(thing, false, true);
        // The fall from 4 to 0.5 takes about 0.85 seconds under the default gravity, which leaves
        // over two seconds to settle.
        e.StepSeconds(3);
        EXPECT_NEAR(thing->GetTransform()->Position().y, c.restHeight, 0.01f) << c.name;
        EXPECT_NEAR(body->Velocity().y, 0, 0.25f) << c.name;
        auto events = Take();
        // One hit in the whole run means the thing never lost contact after landing; jitter or a
        // bounce would add further enters. The stays counted below show that contact then lasted.
        EXPECT_EQ(std::count(events.begin(), events.end(), "thing hit ground"), 1) << c.name;
        EXPECT_GT(thing->GetComponent<Recorder>()->stays, 10) << c.name;
    }
}

// Forces gather until the step. With mass 2, the impulse of 4 gives 2 m/s at once, and the force
// of 100 gives 50 m/s^2 times 0.02 s, which is 1 m/s. Gravity adds -10 times 0.02, or -0.2.
TEST(PhysicsDynamics, GravityForcesAndImpulses) {
    Engine e(test::QuietOptions());
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    Physics::SetGravity({0, -10, 0});
    SceneObject* o = SceneObject::Create("o");
    Rigidbody* body = AddBody(o, false, true);
    body->SetMass(2);
    body->AddForce({0, 0, 4}, ForceMode::Impulse);  // 2 m/s
    body->AddForce({100, 0, 0});                    // 50 m/s^2 for one step
    EXPECT_EQ(body->Velocity(), Vector3::Zero());   // applied in the step
    FixedStep(e);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body->Velocity().y, -0.2f, 1e-5f);
    EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-5f);
    // 2 m/s times 0.02 s: the position moves with the velocity already updated in this step. With
    // the old velocity it would still be 0.
    EXPECT_NEAR(o->GetTransform()->Position().z, 0.04f, 1e-5f);

    body->SetIsKinematic(true);
    body->AddForce({0, 0, 100}, ForceMode::VelocityChange);  // ignored
    // The body was moving before it became kinematic, so an unchanged position shows that neither
    // the old velocity nor the new push carries it on.
    Vector3 before = o->GetTransform()->Position();
    FixedStep(e);
    EXPECT_EQ(o->GetTransform()->Position(), before);

    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3::Zero());
    // Without this, damping would take a little off the spin and the exact 3 rad/s below would not
    // hold.
    body->SetAngularDrag(0);
    body->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    FixedStep(e);
    EXPECT_NEAR(body->AngularVelocity().y, 3, 1e-5f);
    // 3 rad/s for 0.02 s is 0.06 rad, about 3.44 degrees.
    EXPECT_NEAR(o->GetTransform()->EulerAngles().y, 3 * 0.02f * Mathf::Rad2Deg, 1e-3f);
}

// The strength is 10 * (1 - distance / 4): 7.5 at distance 1, 5 at 2, 2.5 at 3, and nothing from 4
// outwards. With mass 1 the impulse equals the velocity gained.
TEST(PhysicsDynamics, ExplosionFallsOffLinearlyToTheRadius) {
    struct Case {
        Vector3 position;
        float upwards;
        Vector3 velocity;
    };
    // Force 10 as an impulse on bodies of mass 1, radius 4, blast at the origin.
    const std::vector<Case> cases = {
        {{1, 0, 0}, 0, {7.5f, 0, 0}},
        {{0, 0, 2}, 0, {0, 0, 5}},
        {{-3, 0, 0}, 0, {-2.5f, 0, 0}},
        {{4, 0, 0}, 0, {0, 0, 0}},
        {{5, 0, 0}, 0, {0, 0, 0}},
        // Lowered by 1: pushed along (2, 1, 0) from below, with the fall-off of distance 2.
        {{2, 0, 0}, 1, Vector3(2, 1, 0).Normalized() * 5},
    };
    for (const auto& c : cases) {
        Engine e(test::QuietOptions());
        Physics::SetGravity(Vector3::Zero());
        SceneObject* o = SceneObject::Create("piece");
        o->GetTransform()->SetPosition(c.position);
        o->AddComponent<SphereCollider>()->SetRadius(0.25f);
        Rigidbody* body = AddBody(o, false);
        body->SetDrag(0);
        EXPECT_EQ(body->WorldCenterOfMass(), c.position);
        // The distance runs to the centre of mass, not to the sphere's surface: at distance 1 the
        // surface is only 0.75 away, which would give 8.125 instead of 7.5.
        body->AddExplosionForce(10, Vector3::Zero(), 4, c.upwards, ForceMode::Impulse);
        FixedStep(e);
        EXPECT_NEAR(body->Velocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(body->Velocity().y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(body->Velocity().z, c.velocity.z, 1e-4f);
    }
}

// Each solid collider, children's included, counts by its volume. On x that is (8 * 1 + 2 * 0) /
// 10 = 0.8, and on z (8 * 0 + 2 * 3) / 10 = 0.6. The trigger, with a volume of 729, would swamp
// both if it counted.
TEST(PhysicsDynamics, CentreOfMassWeighsTheSolidColliders) {
    Engine e(test::QuietOptions());
    SceneObject* o = SceneObject::Create("body");
    Rigidbody* body = AddBody(o, false);
    // With no collider to weigh, the centre falls back to the object's own position.
    EXPECT_EQ(body->WorldCenterOfMass(), Vector3::Zero());
    BoxCollider* big = AddBox(o, {2, 2, 2});  // volume 8
    big->SetCenter({1, 0, 0});
    SceneObject* child = SceneObject::Create("child");
    child->GetTransform()->SetParent(o->GetTransform(), false);
    child->GetTransform()->SetLocalPosition({0, 0, 3});
    AddBox(child, {2, 1, 1});        // volume 2
    AddBox(child, {9, 9, 9}, true);  // triggers do not count
    EXPECT_NEAR(body->WorldCenterOfMass().x, 0.8f, 1e-5f);
    EXPECT_NEAR(body->WorldCenterOfMass().z, 0.6f, 1e-5f);
}

// MovePosition and MoveRotation only store a target. The transform and the body keep the old pose
// until the physics step, so code running earlier in the frame still reads the old values.
TEST(PhysicsDynamics, MovesLandInTheFixedStep) {
    Engine e(test::QuietOptions());
    SceneObject* o = SceneObject::Create("o");
    Rigidbody* body = AddBody(o, true);
    body->MovePosition({1, 2, 3});
    body->MoveRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(o->GetTransform()->Position(), Vector3::Zero());
    EXPECT_EQ(body->Position(), Vector3::Zero());

    struct Watcher : Component {
        std::vector<Vector3> seen;
        void EachFixedStep() override { seen.push_back(GetTransform()->Position()); }
    };
    auto* watcher = o->AddComponent<Watcher>();
    FixedStep(e);
    // The fixed callback ran before the physics step; the move came after it.
    ASSERT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(watcher->seen[0], Vector3::Zero());
    EXPECT_EQ(o->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(o->GetTransform()->Rotation(), Quaternion::Euler(0, 90, 0));
}

// A result must not hand out pointers to objects that have since been destroyed, whether that
// happened while the batch was running or after its results were copied out. Only the references
// turn null; distances and empty slots are unaffected.
TEST(PhysicsBatches, HitsOfDestroyedCollidersReadAsNull) {
    Engine e(test::QuietOptions());
    std::vector<SceneObject*> boxes;
    for (const char* name : {"doomed", "parted", "kept"}) {
        SceneObject* o = SceneObject::Create(name);
        // Centres at z = 5, 10 and 15 with boxes 2 deep, so the near faces lie at 4, 9 and 14 and
        // the hits come in the order of the names.
        o->GetTransform()->SetPosition({0, 0, 5.0f * static_cast<float>(boxes.size() + 1)});
        AddBody(o, true);
        AddBox(o, {2, 2, 2});
        boxes.push_back(o);
    }
    Task<std::vector<RaycastHit>> pending = Physics::RaycastBatch({{{0, 0, 0}, {0, 0, 1}, 100, ~0, 3}}, 3);
    Destroy(boxes[0]);  // while the batch runs
    while (!pending.IsCompleted()) e.StepFrame(1.0 / 30);
    std::vector<RaycastHit> rays = pending.Result();
    // Runs after the first box is gone, so slot 0 is "parted", slot 1 is "kept" and the third slot
    // stays empty.
    std::vector<RaycastHit> spheres =
        Physics::SpherecastBatchSync({{{0, 0, 0}, 0.5f, {0, 0, 1}, 100, ~0}}, 3);
    Destroy(boxes[1]);      // after both results came back
    e.StepFrame(1.0 / 30);  // frees them

    ASSERT_EQ(rays.size(), 3u);
    EXPECT_EQ(rays[0].collider, nullptr);
    EXPECT_EQ(rays[0].rigidbody, nullptr);
    EXPECT_EQ(rays[0].transform, nullptr);
    EXPECT_EQ(rays[0].distance, 4);  // the geometry stays
    EXPECT_EQ(rays[1].collider, nullptr);
    EXPECT_EQ(rays[2].transform, boxes[2]->GetTransform());
    ASSERT_EQ(spheres.size(), 3u);
    EXPECT_EQ(spheres[0].collider, nullptr);
    EXPECT_EQ(spheres[0].rigidbody, nullptr);
    EXPECT_EQ(spheres[1].rigidbody, boxes[2]->GetComponent<Rigidbody>());
}

// Batches must give what the single queries give, with one worker thread or four. The scene must
// stay unchanged from the first batch to the last comparison, since the single queries run later.
TEST(PhysicsBatches, SameAsSingleQueriesForAnyThreadCount) {
    for (int threads : {1, 4}) {
        EngineOptions options = test::QuietOptions();
        options.workerThreads = threads;
        Engine e(options);
        Random& rng = e.GetRandom();
        auto r = [&](float lo, float hi) { return rng.Range(lo, hi); };
        // Shapes alternate by i % 3 and every fourth obstacle goes on layer 8, so each shape
        // occurs on both layers.
        for (int i = 0; i < 60; ++i) {
            SceneObject* o = SceneObject::Create("obstacle");
            o->GetTransform()->SetPosition({r(-20, 20), r(0, 3), r(-20, 20)});
            o->GetTransform()->SetEulerAngles({0, r(0, 360), 0});
            if (i % 3 == 0) o->AddComponent<BoxCollider>()->SetSize({r(0.5f, 3), r(0.5f, 3), r(0.5f, 3)});
            if (i % 3 == 1) o->AddComponent<SphereCollider>()->SetRadius(r(0.3f, 2));
            if (i % 3 == 2) o->AddComponent<CapsuleCollider>()->SetDirection(i % 2 == 0 ? 0 : 2);
            o->SetLayer(i % 4 == 0 ? 8 : 0);
        }
        SceneObject* ground = SceneObject::Create("ground");
        ground->GetTransform()->SetLocalScale({5, 1, 5});
        ground->AddComponent<PlaneCollider>();

        std::vector<RaycastCommand> rays;
        std::vector<SpherecastCommand> spheres;
        for (int i = 0; i < 400; ++i) {
            Vector3 from(r(-25, 25), 8, r(-25, 25));
            // Every fifth cast sees layer 8 alone and so passes through the ground and most
            // obstacles, which brings in misses as well as hits.
            int mask = i % 5 == 0 ? (1 << 8) : Physics::DefaultRaycastLayers;
            rays.push_back({from, {r(-0.3f, 0.3f), -1, r(-0.3f, 0.3f)}, 12, mask, i % 7 == 0 ? 3 : 1});
            spheres.push_back({from, r(0.1f, 1.0f), {0, -1, 0}, 12, mask});
        }
        // Each ray owns three consecutive slots whatever its own maxHits, so ray i starts at i *
        // 3.
        auto rayResults = Physics::RaycastBatchSync(rays, 3);
        auto sphereResults = Physics::SpherecastBatchSync(spheres);
        Task<std::vector<RaycastHit>> pending = Physics::RaycastBatch(rays, 3);
        ASSERT_EQ(rayResults.size(), rays.size() * 3);
        ASSERT_EQ(sphereResults.size(), spheres.size());
        int hits = 0;
        // Distances must match exactly, so both paths have to do the same arithmetic.
        auto same = [](const RaycastHit& a, const RaycastHit& b) {
            return a.collider == b.collider && a.distance == b.distance && a.point.Equals(b.point) &&
                   a.normal.Equals(b.normal) && a.transform == b.transform;
        };
        for (size_t i = 0; i < rays.size(); ++i) {
            auto all =
                Physics::RaycastAll(rays[i].from, rays[i].direction, rays[i].distance, rays[i].layerMask);
            // A ray fills as many slots as it has hits, up to its own maxHits. With four hits and
            // maxHits 1, slot 0 equals the first entry of RaycastAll and slots 1 and 2 must be
            // null.
            size_t want = std::min<size_t>(all.size(), static_cast<size_t>(rays[i].maxHits));
            for (size_t k = 0; k < 3; ++k) {
                const RaycastHit& got = rayResults[i * 3 + k];
                if (k < want) {
                    EXPECT_TRUE(same(got, all[k])) << threads << " ray " << i << " slot " << k;
                    ++hits;
                } else {
                    EXPECT_EQ(got.collider, nullptr) << threads << " ray " << i << " slot " << k;
                }
            }
            RaycastHit single;
            bool any = Physics::Raycast(rays[i].from, rays[i].direction, single, rays[i].distance,
                                        rays[i].layerMask);
            EXPECT_EQ(any, rayResults[i * 3].collider != nullptr);
            if (any) {
                EXPECT_TRUE(same(single, rayResults[i * 3]));
            }
        }
        for (size_t i = 0; i < spheres.size(); ++i) {
            RaycastHit single;
            bool any = Physics::SphereCast(spheres[i].origin, spheres[i].radius, spheres[i].direction, single,
                                           spheres[i].distance, spheres[i].layerMask);
            EXPECT_EQ(any, sphereResults[i].collider != nullptr) << threads << " sphere " << i;
            if (any) {
                EXPECT_TRUE(same(single, sphereResults[i])) << threads << " sphere " << i;
            }
        }
        // Guards against a scene where nearly everything misses, in which the comparisons would
        // pass without proving much.
        EXPECT_GT(hits, 200);
        // The task form completes on the main thread, in a frame's queue, with the same answer.
        while (!pending.IsCompleted()) {
            // Gives the workers time to run; the frame that follows is what lets the finished task
            // complete.
            std::this_thread::yield();
            e.StepFrame(1.0 / 30);
        }
        auto async = pending.Result();
        ASSERT_EQ(async.size(), rayResults.size());
        for (size_t i = 0; i < async.size(); ++i) EXPECT_TRUE(same(async[i], rayResults[i]));
    }
}

// Bodies of several parts among static colliders: every pair of boxes that overlap, of two
// bodies or a body and a static collider, one of them a trigger, reports once to each side (and
// to the body's object above a part), whatever the placement.
TEST(PhysicsEvents, TriggerPairsOfBodiesWithManyParts) {
    uint32_t seed = 7;
    // A small generator with a fixed seed, so the rounds continue one repeatable sequence.
    // Unsigned arithmetic wraps as intended, and the low 8 bits are dropped because they repeat
    // quickly in this kind of generator. The result is in 0 to n - 1.
    auto pick = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    // On a half-metre grid with boxes of 1.2, two boxes overlap when no axis is more than 1 apart.
    auto cell = [&] { return Vector3(0.5f * pick(7), 0.5f * pick(5), 0.5f * pick(5)); };
    // A plain record of what was built, from which the expected events are worked out without
    // asking the physics world. For the box on the body's own object, name and bodyObject are
    // equal.
    struct Part {
        std::string name, bodyObject;  // bodyObject: "" for a static collider
        Vector3 at;
        bool trigger;
    };
    for (int round = 0; round < 40; ++round) {
        Engine e(test::QuietOptions());
        g_events.clear();
        std::vector<Part> parts;
        for (const char* body : {"a", "b"}) {
            Vector3 at = cell();
            SceneObject* root = Spawn(body, at);
            AddBody(root, true);
            parts.push_back({body, body, at, pick(2) == 0});
            AddBox(root, {1.2f, 1.2f, 1.2f}, parts.back().trigger);
            for (int i = 0; i < 3; ++i) {
                const std::string name = std::string(body) + std::to_string(i);
                Vector3 p = cell();
                SceneObject* o = Spawn(name.c_str(), p);
                // Keeps the world position, so p stays valid for the overlap test below. The box
                // comes after parenting and so joins the root's body.
                o->GetTransform()->SetParent(root->GetTransform(), true);
                parts.push_back({name, body, p, pick(2) == 0});
                AddBox(o, {1.2f, 1.2f, 1.2f}, parts.back().trigger);
            }
        }
        for (int i = 0; i < 4; ++i) {
            // Appended, not "s" + a temporary: that makes GCC 12 warn falsely (-Wstringop-overflow).
            const std::string name = std::string("s").append(std::to_string(i));
            Vector3 p = cell();
            parts.push_back({name, "", p, pick(2) == 0});
            AddBox(Spawn(name.c_str(), p), {1.2f, 1.2f, 1.2f}, parts.back().trigger);
        }
        Events expected;
        // Goes over ordered pairs: x is the receiver and y the collider it hears of, so an overlap
        // is met twice, once for each side.
        for (const Part& x : parts)
            for (const Part& y : parts) {
                // Leaves out a box paired with itself and two static boxes; the next line leaves
                // out parts of one body and pairs without a trigger.
                if (&x == &y || (x.bodyObject.empty() && y.bodyObject.empty())) continue;
                if (x.bodyObject == y.bodyObject || (!x.trigger && !y.trigger)) continue;
                Vector3 d = x.at - y.at;
                // Centres sit on multiples of 0.5, so the nearest cases are 1.0 apart, overlapping
                // by 0.2, and 1.5 apart, with a gap of 0.3. No pair merely touches, so rounding
                // cannot change the answer.
                if (std::abs(d.x) > 1 || std::abs(d.y) > 1 || std::abs(d.z) > 1) continue;
                expected.push_back(x.name + " enter " + y.name);
                // The body's object hears of it as well, unless the box is its own, which would
                // count the same message twice. If part a0 meets s1, the lines are "a0 enter s1",
                // "a enter s1" and "s1 enter a0".
                if (!x.bodyObject.empty() && x.bodyObject != x.name)
                    expected.push_back(x.bodyObject + " enter " + y.name);
            }
        FixedStep(e);
        Events got;
        for (const std::string& ev : Take())
            if (ev.find(" enter ") != std::string::npos) got.push_back(ev);
        // Sorting drops the order between pairs but keeps duplicates, so a message sent twice
        // still fails the comparison.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << "round " << round;
    }
}
