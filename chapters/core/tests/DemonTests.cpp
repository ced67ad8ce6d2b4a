#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/core/BehaviorSeenByLens.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace chapters {
namespace {

using test::MakeDemon;
using test::MakeSoldier;
using test::TestShield;

using test::Options;

// Makes a bare goal with no interactable on it. The returned transform belongs to its scene object
// and must not be used after that object is destroyed.
engine::Transform* Point(const std::string& name, engine::Vector3 position) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetPosition(position);
    return o->GetTransform();
}

// A soldier whose shield blocks every blow: each landed attack is one question to the shield.
struct AttackedSoldier {
    MonkeySoldier* soldier = MakeSoldier("Soldier", false);
    // Uses the soldier in its initialiser, so it must stay declared after it.
    TestShield* shield = soldier->GetSceneObject()->AddComponent<TestShield>();
    AttackedSoldier() { soldier->AssignShield(shield); }
};

TEST(Demon, AnAttackLandsEveryThreeToFiveSecondsUntilTheTargetIsInactive) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    demon->PlayMovementAnimation(Demon::MovementAnimation::ClimbTree);  // lands at once
    AttackedSoldier target;
    std::vector<double> landings;
    int finished = 0;
    demon->Attack(target.soldier, [&](location::IInteractable* who) {
        EXPECT_EQ(who, demon);
        ++finished;
    });
    // If this call replaced the running loop, its empty callback would take the place of the first
    // one and finished would stay 0.
    demon->Attack(target.soldier, {});  // ignored while the loop runs
    int asked = 0;
    for (int frame = 0; frame < 30 * 30; ++frame) {
        // The count is read before the step, so a landing is dated with the time of the frame that
        // brought it.
        if (target.shield->asked != asked) {
            asked = target.shield->asked;
            landings.push_back(e.GameTime());
        }
        e.Step();
    }
    // 900 frames are 30 seconds. With the first blow at the start and the longest gap of 5
    // seconds, blows fall at 0, 5, 10, 15, 20 and 25, which makes six the least possible.
    ASSERT_GE(landings.size(), 6u);
    for (size_t i = 1; i < landings.size(); ++i) {
        // Landings are seen on whole frames of about 0.033 seconds, so the limits are widened by
        // 0.05.
        EXPECT_GE(landings[i] - landings[i - 1], 3 - 0.05);
        EXPECT_LE(landings[i] - landings[i - 1], 5 + 0.05);
    }
    EXPECT_TRUE(demon->IsAttacking());
    target.soldier->GetSceneObject()->SetActive(false);
    // Longer than the longest gap of 5 seconds, so the loop wakes from its wait at least once and
    // finds the target inactive.
    e.StepSeconds(5.5);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(demon->IsAttacking());
}

TEST(Demon, TheAttackLoopEndsWhenItsTargetIsDestroyedAndADemonWithoutAnimatorStillLands) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    demon->PlayMovementAnimation(Demon::MovementAnimation::Fly);  // waits on "AN_Attack": none here
    AttackedSoldier target;
    int finished = 0;
    demon->Attack(target.soldier, [&](location::IInteractable*) { ++finished; });
    e.Step(2);
    EXPECT_EQ(target.shield->asked, 1);
    // Destroying goes further than deactivating: when the loop wakes, the soldier is gone and must
    // not be touched. The loop still has to report its end once.
    engine::Destroy(target.soldier->GetSceneObject());
    e.StepSeconds(5.5);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(demon->IsAttacking());
    // Compares the whole list, so the missing animator must be reported exactly once and nothing
    // else may be logged as a warning.
    EXPECT_EQ(engine::test::LoggedWarnings(e), std::vector<std::string>{"Demon: the demon has no animator; that step is skipped"});
}

TEST(Demon, AFlyingDemonsHitLandsAt065OfItsAttack) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon", true);
    demon->PlayMovementAnimation("Fly");
    AttackedSoldier target;
    const double start = e.GameTime();
    demon->Attack(target.soldier, {});
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return target.shield->asked == 1; }, 100));
    // The fixture's action states last one second, so 0.65 of the attack is 0.65 seconds. One
    // frame is added for the trigger to take hold, with two frames of slack each way: about 0.62
    // to 0.75 seconds.
    EXPECT_NEAR(e.GameTime() - start, 0.65 + 1.0 / 30, 2.0 / 30);
}

TEST(Demon, AStunnedDemonWaitsBeforeItsFirstAttackAndPauseRestartsItLater) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    demon->PlayMovementAnimation(Demon::MovementAnimation::ClimbTree);
    AttackedSoldier target;
    demon->DoBehavior("stun_start", nullptr);
    // The attack is accepted during the stun but held back. It needs no second call once the stun
    // is done.
    demon->Attack(target.soldier, {});
    e.StepSeconds(2);
    EXPECT_EQ(target.shield->asked, 0);
    demon->DoBehavior("stun_done", nullptr);
    e.Step(2);
    EXPECT_EQ(target.shield->asked, 1);

    demon->Pause();
    demon->Attack(target.soldier, {});  // ignored while paused
    EXPECT_FALSE(demon->IsAttacking());
    demon->Resume();
    // After a pause the loop begins with a wait, not with a blow. At 2.9 seconds the shortest wait
    // of 3 is not over; at 5.1 the longest wait of 5 is, while a further blow could not come
    // before 6.
    e.StepSeconds(2.9);
    EXPECT_EQ(target.shield->asked, 1);
    e.StepSeconds(2.2);
    EXPECT_EQ(target.shield->asked, 2);
}

// A pause on the way is remembered only until its resume: the demon that then reaches its soldier
// and is resumed again (as the Bridge's demons are, before their attack) stands and strikes, and
// does not fly on as it did when the pause caught it.
TEST(Demon, AResumeAfterThePausesOwnResumeKeepsItAtItsTargetAndItsAttackLands) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    demon->PlayMovementAnimation(Demon::MovementAnimation::ClimbTree);
    demon->SetSpeed(3, engine::Ease::Linear);
    AttackedSoldier target;
    target.soldier->GetTransform()->SetPosition({0, 0, 3});
    // Resumes the demon although no pause is open any more. A remembered pause would send it off
    // again here instead of letting it strike.
    demon->OnTargetReached += [&](location::IInteractable* self, location::IInteractable* other) {
        self->Resume();
        self->Attack(other, {});
    };
    demon->SetTarget(target.soldier->GetTransform(), true, engine::Vector3::Zero(), 0.2f, {});
    // At speed 3 the demon has covered about 0.9 of its 3 units, so the pause catches it on the
    // way.
    e.StepSeconds(0.3);
    demon->Pause();
    EXPECT_FALSE(demon->IsMoving());
    demon->Resume();
    EXPECT_TRUE(demon->IsMoving());
    e.StepSeconds(2);
    EXPECT_FALSE(demon->IsMoving());
    EXPECT_TRUE(demon->IsAttacking());
    EXPECT_EQ(target.shield->asked, 1);
    // Longer than the longest gap between blows, so the second one is due. It shows that the
    // attack loop goes on after the arrival.
    e.StepSeconds(5.1);
    EXPECT_EQ(target.shield->asked, 2);
}

// Temporary speed changes nest: a change ending inside another gives the speed of the one still
// running, and the last to end gives the demon's own speed back.
TEST(Demon, TemporarySpeedChangesNest) {
    struct Case {
        std::vector<std::string> actions;
        std::vector<float> speeds;  // after each action
    };
    // The numbers fit a stun that sets 0 and a teleport that takes ten times the speed it finds: 3
    // becomes 30, but 0 stays 0. That is why in the third row the speed is still 0 after the stun
    // ends, until the teleport ends too. The last row ends a stun that never began, which must
    // leave the speed at 3.
    const std::vector<Case> cases = {
        {{"stun_start", "teleport_start", "teleport_done", "stun_done"}, {0, 0, 0, 3}},
        {{"teleport_start", "stun_start", "stun_done", "teleport_done"}, {30, 0, 30, 3}},
        {{"stun_start", "teleport_start", "stun_done", "teleport_done"}, {0, 0, 0, 3}},
        {{"teleport_start", "stun_start", "teleport_done", "stun_done"}, {30, 0, 0, 3}},
        {{"stun_done"}, {3}},
    };
    for (const Case& c : cases) {
        engine::Engine e(Options());
        Demon* demon = MakeDemon("Demon");
        demon->SetSpeed(3, engine::Ease::Linear);
        for (size_t i = 0; i < c.actions.size(); ++i) {
            demon->DoBehavior(c.actions[i], nullptr);
            EXPECT_FLOAT_EQ(demon->MoveSpeed(), c.speeds[i]) << c.actions[i] << " #" << i;
        }
    }
}

TEST(Demon, APushBackMovesTwoUnitsAlongThePushersParentAndReturnsToItsTransform) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    demon->SetSpeed(1, engine::Ease::Linear);
    engine::Transform* goal = Point("Goal", {0, 0, 20});
    demon->SetTarget(goal, true, engine::Vector3::Zero(), 0.2f, {});
    // Lets the demon get under way first, so the push-back interrupts a move that it must take up
    // again.
    e.Step(3);
    const engine::Vector3 from = demon->GetTransform()->Position();

    engine::Transform* parent = Point("Player", {0, 0, 0});
    parent->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // forward is +x
    engine::Transform* pusher = Point("Shield", {0, 0, 0});
    pusher->SetParent(parent, true);
    // The pusher itself now faces +z while its parent faces +x. A push along the pusher's own
    // forward would show up in z, which the checks below hold still.
    pusher->SetRotation(engine::Quaternion::Identity());
    auto* pushing = pusher->GetSceneObject()->AddComponent<location::Interactable>();

    demon->DoBehavior("blowback", pushing);
    EXPECT_TRUE(demon->IsInBlowbackState());
    // The push has its own speed of 10, against the demon's 1. It goes back to 1 once the push is
    // over.
    EXPECT_FLOAT_EQ(demon->MoveSpeed(), 10);
    demon->DoBehavior("blowback", pushing);  // ignored while pushed
    engine::Vector3 farthest = from;
    for (int frame = 0; frame < 60 && demon->IsInBlowbackState(); ++frame) {
        e.Step();
        farthest = demon->GetTransform()->Position();  // the frame that arrives moved it there
    }
    ASSERT_FALSE(demon->IsInBlowbackState());
    EXPECT_NEAR(farthest.x - from.x, 2, 0.2f);
    EXPECT_NEAR(farthest.z, from.z, 1e-4f);
    EXPECT_FLOAT_EQ(demon->MoveSpeed(), 1);
    EXPECT_TRUE(demon->IsMoving());
    EXPECT_EQ(demon->QueuedTargetCount(), 0u);  // taken: it follows the goal again
    int reached = 0;
    // Subscribed after the push-back, so the count covers only the arrival at the goal.
    demon->OnTargetReached += [&](location::IInteractable*, location::IInteractable*) { ++reached; };
    // About 20 units at speed 1 take some 20 seconds; the rest is slack.
    e.StepSeconds(25);
    EXPECT_EQ(reached, 1);
    EXPECT_LT(engine::Vector3::Distance(demon->GetTransform()->Position(), goal->Position()), 0.2f);
}

TEST(Demon, AStunDuringAPushBackKeepsItStillAfterwards) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    demon->SetSpeed(2, engine::Ease::Linear);
    demon->SetTarget(Point("Goal", {0, 0, 20}), true, engine::Vector3::Zero(), 0.2f, {});
    // This pusher has no parent, unlike the one in the test before, and the push must still come
    // to its end.
    auto* pushing = engine::SceneObject::Create("Shield")->AddComponent<location::Interactable>();
    demon->DoBehavior("blowback", pushing);
    demon->DoBehavior("stun_start", nullptr);  // speed 0 now: the push-back waits
    e.Step(5);
    EXPECT_TRUE(demon->IsInBlowbackState());
    // A teleport that begins and ends inside the stun must not set the demon moving: the speed
    // stays 0 as long as the stun runs.
    demon->DoBehavior("teleport_start", nullptr);
    demon->DoBehavior("teleport_done", nullptr);
    EXPECT_FLOAT_EQ(demon->MoveSpeed(), 0);
    demon->DoBehavior("stun_done", nullptr);
    // The speed returns to that of the push-back, which still runs, and not to the demon's own 2.
    // It is 10 here as it was for the demon of speed 1, so it is a fixed speed and not a multiple.
    EXPECT_FLOAT_EQ(demon->MoveSpeed(), 10);
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return !demon->IsInBlowbackState(); }, 60));
    EXPECT_FLOAT_EQ(demon->MoveSpeed(), 2);
}

// A non-linear ease is evaluated on 0..1: a long frame moves the demon one full step, never
// backwards or not at all.
TEST(Demon, TheEasedStepIsClampedOnALongFrame) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    demon->SetTarget(engine::Vector3{0, 0, 50}, true, engine::Vector3::Zero(), 0.2f);
    demon->SetSpeed(10, engine::Ease::OutQuad);
    e.Step();
    // Measured after one ordinary frame, so the difference below holds the long frame alone.
    const float before = demon->GetTransform()->Position().z;
    e.StepFrame(0.3);  // speed × frame time = 3: OutQuad(3) would be -3
    // The ease input of 3 is cut to 1, and OutQuad(1) is 1, which gives a step of one unit.
    EXPECT_NEAR(demon->GetTransform()->Position().z - before, 1, 1e-4f);
}

TEST(Demon, WaypointsAreFollowedInOrderAndTheLastRaisesTargetReachedOnce) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    demon->SetSpeed(3, engine::Ease::Linear);
    engine::Transform* a = Point("A", {0, 0, 2});
    AttackedSoldier target;
    target.soldier->GetTransform()->SetPosition({2, 0, 2});
    std::vector<std::string> log;
    demon->OnTargetReached += [&](location::IInteractable*, location::IInteractable* other) {
        log.push_back("reached " + (other ? other->GetSceneObjectName() : std::string("none")));
    };
    // A null target is refused with a warning and leaves the queue as it was, so the calls after
    // it work normally.
    demon->SetTarget(nullptr, true, engine::Vector3::Zero(), 0.2f, {});
    demon->SetTarget(a, true, engine::Vector3::Zero(), 0.2f, [&](location::IInteractable*) { log.push_back("A"); });
    demon->SetTarget(a, true, engine::Vector3::Zero(), 0.2f, {});  // already followed
    demon->SetTarget(target.soldier->GetTransform(), true, engine::Vector3::Zero(), 0.2f, {});
    EXPECT_TRUE(demon->IsTargetLocked());
    // The demon is still heading for A, yet this already names the soldier: it looks at the last
    // waypoint, not the current one.
    EXPECT_EQ(demon->GetTargetInteractable(), target.soldier);
    // Two units to A and two more to the soldier take about 1.3 seconds at speed 3. The remaining
    // time would show a second report of the arrival.
    e.StepSeconds(4);
    // A runs its own callback but does not raise OnTargetReached; that event is kept for the last
    // waypoint.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "reached Soldier"}));
    EXPECT_EQ(engine::test::LoggedWarnings(e),
              (std::vector<std::string>{"Can't set a 'null' target to move to",
                                        "Failed to set move target transform - already active: A"}));
    EXPECT_FALSE(demon->IsMoving());
}

TEST(Demon, AWaypointDestroyedOnTheWayCountsAsReached) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    // Set 10 units off, so that the demon is still on its way when the goal is destroyed two
    // frames later.
    engine::Transform* a = Point("A", {0, 0, 10});
    int reached = 0;
    demon->OnTargetReached += [&](location::IInteractable*, location::IInteractable*) { ++reached; };
    demon->SetTarget(a, true, engine::Vector3::Zero(), 0.2f, {});
    e.Step(2);
    engine::Destroy(a->GetSceneObject());
    e.Step(3);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(demon->IsMoving());
}

TEST(Demon, IsTargetlessClearsTheWaypointsOfADemonWhoseTargetIsGone) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    EXPECT_TRUE(demon->IsNewlySpawned());
    // A demon that never had a target counts as newly spawned, not as targetless.
    EXPECT_FALSE(demon->IsTargetless());
    AttackedSoldier target;
    target.soldier->GetTransform()->SetPosition({0, 0, 30});
    demon->SetTarget(Point("A", {0, 0, 10}), false, engine::Vector3::Zero(), 0.2f, {});
    demon->SetTarget(target.soldier->GetTransform(), false, engine::Vector3::Zero(), 0.2f, {});
    EXPECT_FALSE(demon->IsTargetless());
    target.soldier->GetSceneObject()->SetActive(false);
    // The question itself changes the demon: it sets the state and empties the queue, so the two
    // checks below depend on this call coming first. The waypoint A still exists, but the inactive
    // soldier at the end decides.
    EXPECT_TRUE(demon->IsTargetless());
    EXPECT_EQ(demon->ActiveState(), Demon::State::TargetLess);
    EXPECT_EQ(demon->QueuedTargetCount(), 0u);

    AttackedSoldier other;
    // A targetless demon takes a new target again. This time the soldier is destroyed, which must
    // count the same as being inactive.
    demon->SetTarget(other.soldier->GetTransform(), false, engine::Vector3::Zero(), 0.2f, {});
    engine::Destroy(other.soldier->GetSceneObject());
    EXPECT_TRUE(demon->IsTargetless());
}

TEST(Demon, AWalkerLeapsOnItsLastStretchInAboutHalfTheCasesAndAFlyerNever) {
    engine::Engine e(Options());
    int walkerLeaps = 0;
    int flyerLeaps = 0;
    for (int i = 0; i < 60; ++i) {
        for (auto movement : {Demon::MovementAnimation::Walk, Demon::MovementAnimation::Fly}) {
            Demon* demon = MakeDemon("Demon");
            demon->PlayMovementAnimation(movement);
            demon->SetTarget(Point("Goal", {0, 0, 5}), true, engine::Vector3::Zero(), 0.2f, {});
            // The leap is decided inside SetTarget when the goal is the last stretch, so it can be
            // read without stepping the engine.
            if (demon->IsJumping()) ++(movement == Demon::MovementAnimation::Walk ? walkerLeaps : flyerLeaps);
        }
    }
    // Sixty tries at about one half give 30 leaps on average. The limits of 15 and 45 are nearly
    // four standard deviations away, so chance alone hardly ever fails the test.
    EXPECT_GT(walkerLeaps, 15);
    EXPECT_LT(walkerLeaps, 45);
    EXPECT_EQ(flyerLeaps, 0);
}

TEST(Demon, ALeapRaisesItByTheCurveAndEndsWithinTheThreshold) {
    engine::Engine e(Options());
    Demon* demon = nullptr;
    // Makes demons until one leaps. At about one half each, fifty tries without a leap are
    // practically ruled out. The earlier demons stay in the scene but do not matter, as only the
    // last one is watched.
    for (int i = 0; i < 50 && !(demon && demon->IsJumping()); ++i) {
        demon = MakeDemon("Demon");
        demon->jumpCurve = engine::AnimationCurve({{0, 0.05f}, {1, 0}});
        demon->SetSpeed(3, engine::Ease::Linear);
        demon->PlayMovementAnimation(Demon::MovementAnimation::Walk);
        demon->SetTarget(Point("Goal", {0, 0, 3}), true, engine::Vector3::Zero(), 0.2f, {});
    }
    ASSERT_TRUE(demon->IsJumping());
    e.Step(3);
    // The curve never goes above 0.05, so a height over 0.1 after three frames means that its
    // values add up frame by frame: three times nearly 0.05 is about 0.15.
    EXPECT_GT(demon->GetTransform()->Position().y, 0.1f);
    int reached = 0;
    demon->OnTargetReached += [&](location::IInteractable*, location::IInteractable*) { ++reached; };
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return reached == 1; }, 400));
    EXPECT_FALSE(demon->IsJumping());
}

TEST(Demon, HideAndShowSwitchItsPartsAndSkipDestroyedOnes) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    auto* body = demon->GetSceneObject()->AddComponent<engine::MeshRenderer>();
    auto* gone = engine::SceneObject::Create("Gone")->AddComponent<engine::MeshRenderer>();
    auto* collider = demon->GetSceneObject()->AddComponent<engine::BoxCollider>();
    demon->Renderers_Geometry = {body, gone};
    demon->Colliders = {collider};
    // The destroyed renderer stays in the demon's list, so hide and show both have to pass over
    // it.
    engine::Destroy(gone->GetSceneObject());
    // Switched off by hand so that the later show has something to switch on.
    collider->SetEnabled(false);
    demon->DoBehavior("hide", nullptr);
    EXPECT_FALSE(body->Enabled());
    EXPECT_FALSE(collider->Enabled());  // hiding leaves the colliders
    demon->DoBehavior("show", nullptr);
    EXPECT_TRUE(body->Enabled());
    EXPECT_TRUE(collider->Enabled());
    demon->DoBehavior("dance", nullptr);  // ignored
}

TEST(Demon, ItsHitPartHandsContactsAndKillsToTheDemonsBehaviours) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    auto* collider = demon->GetSceneObject()->AddComponent<engine::BoxCollider>();
    demon->_collider = collider;
    int kills = 0;
    demon->OnKilled += [&](location::IInteractable*, location::IInteractable*) { ++kills; };
    DemonChild* part = demon->GetDemonChild();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetOwnerMonster(), demon);
    part->KillInteractable(nullptr);  // no behaviour decides so: alive
    EXPECT_EQ(kills, 0);
    // The two calls together must raise OnKilled once, not twice. The contrast is with the part's
    // kill above, which raised nothing.
    demon->DoBehavior("kill", nullptr);
    demon->KillInteractable(nullptr);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(collider->Enabled());
}

TEST(Demon, CirclingKeepsItOnTheCircleAndStoppingLeavesItTargetless) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    demon->SetSpeed(2, engine::Ease::Linear);
    // Starts outside the circle and one unit above it, so the demon first has to glide onto it.
    demon->SetPosition({5, 3, 0});
    engine::Transform* origin = Point("Origin", {0, 0, 0});
    demon->StartCircling(origin, {0, 2, 0}, 3);
    EXPECT_TRUE(demon->IsCircling());
    e.StepSeconds(3);
    const engine::Vector3 p = demon->GetTransform()->Position();
    // The height is replaced by that of the centre, so this measures the flat distance alone; the
    // next check takes the height.
    EXPECT_NEAR(engine::Vector3::Distance({p.x, 2, p.z}, {0, 2, 0}), 3, 0.25f);
    EXPECT_NEAR(p.y, 2, 0.25f);
    // The circle's origin disappears while it is in use, so the demon must go on without reading
    // it.
    engine::Destroy(origin->GetSceneObject());
    e.StepSeconds(1);  // the circle stays where it was
    demon->StopCircling();
    EXPECT_EQ(demon->ActiveState(), Demon::State::TargetLess);
    EXPECT_FALSE(demon->IsMoving());
}

TEST(Demon, TheBodyHoversWithinItsRadiusAndGlidesHomeWhenStopped) {
    engine::Engine e(Options());
    Demon* demon = MakeDemon("Demon");
    demon->PlayMovementAnimation(Demon::MovementAnimation::Fly);
    MovementChild* hover = demon->_movementChild.Get();
    ASSERT_NE(hover, nullptr);
    float farthest = 0;
    for (int i = 0; i < 300; ++i) {
        e.Step();
        // The local position is relative to the demon's root, so this catches the hovering alone.
        // Over 300 frames the largest value must show real movement and still stay inside the
        // radius.
        farthest = std::max(farthest, hover->GetTransform()->LocalPosition().Magnitude());
    }
    EXPECT_GT(farthest, 0.3f);
    EXPECT_LE(farthest, MovementChild::RANDOM_MOVEMENT_RADIUS + 1e-4f);
    hover->StopRandomMovement();
    // The body is not snapped back when the hovering stops, so it gets ample time to glide to the
    // root.
    e.StepSeconds(20);
    EXPECT_LT(hover->GetTransform()->LocalPosition().Magnitude(), MovementChild::TARGET_REACHED_THRESHOLD);
    EXPECT_FALSE(hover->IsMoving());
}

}  // namespace
}  // namespace chapters

namespace chapters {
namespace {

// The Lens as the behaviour reaches it: a target list and the ability's effect.
class FakeLens : public engine::Component {
public:
    std::vector<engine::Transform*> targets;
    void RegisterTarget(engine::Transform* t) { targets.push_back(t); }
    // Removes each equal entry and does nothing when there is none. RegisterTarget keeps
    // duplicates, so a demon registered twice would show up in the list checks below.
    void UnregisterTarget(engine::Transform* t) { std::erase(targets, t); }
};
class FakeLensAbility : public location::Interactable {
public:
    engine::Ref<FakeLens> FXController;
};

TEST(BehaviorSeenByLens, ASecondSightingWithinFifteenSecondsKeepsItVisibleFifteenSecondsMore) {
    engine::Engine e(test::Options());
    engine::SceneObject* o = engine::SceneObject::Create("Demon");
    // The object stays inactive while it is put together, so that the behaviour list is filled
    // before the components come to life.
    o->SetActive(false);
    auto* seen = o->AddComponent<BehaviorSeenByLens>();
    auto* demon = o->AddComponent<Demon>();
    demon->_behaviors._characterBehavior = {seen};
    o->SetActive(true);
    auto* body = o->AddComponent<engine::MeshRenderer>();
    demon->Renderers_Geometry = {body};
    auto* lens = engine::SceneObject::Create("LensFX")->AddComponent<FakeLens>();
    auto* ability = engine::SceneObject::Create("Lens")->AddComponent<FakeLensAbility>();
    ability->FXController = lens;

    // Registering with the lens both hides the demon and puts its transform on the lens's target
    // list. The renderer therefore has to be in place before this call.
    seen->RegisterLens(lens);
    EXPECT_FALSE(body->Enabled());  // spawns hidden
    EXPECT_EQ(lens->targets, std::vector<engine::Transform*>{o->GetTransform()});
    seen->DoSeenByLens(ability);
    EXPECT_TRUE(body->Enabled());
    // Once seen, the demon is no longer something for the lens to look for, so it leaves the list
    // until it is hidden again.
    EXPECT_TRUE(lens->targets.empty());
    e.StepSeconds(10);
    seen->DoSeenByLens(ability);
    // The sightings come at 0 and 10 seconds, so the demon hides at 25. At 24 it is long past the
    // first one's 15 seconds and still visible; at 25.5 it is hidden and back on the list.
    e.StepSeconds(14);
    EXPECT_TRUE(body->Enabled());
    e.StepSeconds(1.5);
    EXPECT_FALSE(body->Enabled());
    EXPECT_EQ(lens->targets, std::vector<engine::Transform*>{o->GetTransform()});
    EXPECT_FALSE(seen->IsRevealing());

    seen->DoSeenByLens(ability);
    seen->AbortSequence();  // keeps what it shows
    // One second longer than a sighting lasts, so a hide that was still pending after the abort
    // would have happened by now.
    e.StepSeconds(16);
    EXPECT_TRUE(body->Enabled());
}

}  // namespace
}  // namespace chapters
