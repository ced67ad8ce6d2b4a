/*
 * Drives the interactable, behaviour and touch code inside a running engine and checks what it
 * reports. The relay test goes through physics, while the behaviour tests call the collision or
 * kill methods directly. A recording demon turns each requested action into a string, so the order
 * and number of reactions can be compared as one list. Each test constructs its engine before any
 * scene object, and timed rules such as hit buffers and stun durations are crossed by stepping
 * that engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/PointerEventData.h"
#include "location/core/BehaviorOneHitKill.h"
#include "location/core/BehaviorStunnedByWeapon.h"
#include "location/core/Character.h"
#include "location/core/ChildOfIInteractable.h"
#include "location/core/DetectTouch.h"
#include "location/core/InteractableDetector.h"

namespace location {
namespace {

// Weapons are known by class name, so the test's stand-ins carry the abilities' names.
class Fireball : public Interactable {};
class Iceball : public Interactable {};

// Keeps enters and exits in one log, so a test can check their order as well as their number.
class Recorder : public Interactable {
public:
    std::vector<std::string> log;
    void OnEnterCollision(IInteractable* other) override { log.push_back("enter " + Name(other)); }
    void OnExitCollision(IInteractable* other) override { log.push_back("exit " + Name(other)); }
    // Joins type and object name, as in "Environment:Body"; a null partner gives "none" instead of
    // being dereferenced.
    static std::string Name(IInteractable* i) {
        return i ? i->TypeName() + ":" + i->GetSceneObjectName() : "none";
    }
};

// Records the name of each requested action instead of carrying it out, and drops the second
// argument. Behaviours can then be checked without animations or movement.
class Demon : public Enemy {
public:
    std::vector<std::string> actions;
    void DoBehavior(const std::string& action, IInteractable*) override { actions.push_back(action); }
};

engine::EngineOptions Options() { return engine::test::QuietOptions(); }

// The two ends of one contact name different partners: the enter carries the parent, the exit the
// relay itself. The relay sits on "Arm" yet is logged as "Body", so its object name is the
// parent's.
TEST(Interactables, AContactThroughAChildRelayReachesTheParentOnEnterAndTheRelayOnExit) {
    engine::Engine e(Options());
    engine::SceneObject* sensor = engine::SceneObject::Create("Sensor");
    sensor->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    sensor->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* recorder = sensor->AddComponent<Recorder>();

    engine::SceneObject* body = engine::SceneObject::Create("Body");
    body->GetTransform()->SetPosition({10, 0, 0});
    auto* parent = body->AddComponent<Environment>();
    engine::SceneObject* arm = engine::SceneObject::Create("Arm");
    arm->GetTransform()->SetParent(body->GetTransform(), false);
    arm->AddComponent<engine::SphereCollider>();
    arm->AddComponent<ChildOfIInteractable>()->SetParent(parent);

    // The first steps run with the bodies 10 units apart, so the logged enter comes from the move
    // to 0.5 and the exit from the move back.
    e.Step(2);
    body->GetTransform()->SetPosition({0.5f, 0, 0});
    e.StepSeconds(0.2);
    body->GetTransform()->SetPosition({10, 0, 0});
    e.StepSeconds(0.2);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"enter Environment:Body", "exit ChildOfIInteractable:Body"}));
}

TEST(Interactables, ASecondAnimationWaitCancelsTheFirst) {
    engine::Engine e(Options());
    auto* it = engine::SceneObject::Create("It")->AddComponent<Environment>();
    std::vector<std::string> calls;
    it->OnAnimationFinished("Attack", true, [&] { calls.push_back("attack"); });  // waits for a start
    it->OnAnimationFinished("Run", false, [&] { calls.push_back("run"); });      // not playing: done
    // Several steps give the replaced wait time to fire if it were still held; only "run" may
    // appear.
    e.Step(5);
    EXPECT_EQ(calls, std::vector<std::string>{"run"});
}

TEST(Interactables, TypeNamesAreClassNamesAndExactDiffersFromIsA) {
    engine::Engine e(Options());
    engine::SceneObject* o = engine::SceneObject::Create("Demon");
    IInteractable* demon = o->AddComponent<Demon>();
    // The name comes from the object's real class, though the pointer is to the interface, and
    // carries no namespace. Weapon matching by class name depends on this.
    EXPECT_EQ(demon->TypeName(), "Demon");
    EXPECT_TRUE(IsExactly<Demon>(demon));
    EXPECT_FALSE(IsExactly<Enemy>(demon));  // exactly is not is-a
    EXPECT_TRUE(dynamic_cast<Enemy*>(demon));
    // Adding the detector to a fresh object is enough to give that object a scale of 8 on each
    // axis.
    EXPECT_EQ(engine::SceneObject::Create("D")->AddComponent<InteractableDetector>()->GetTransform()->LocalScale(),
              (engine::Vector3{8, 8, 8}));
}

// A demon built inactive, so its behaviours are configured before it wires them.
struct DemonWithBehaviours {
    Demon* demon = nullptr;
    BehaviorMultiHitKill* damage = nullptr;
    BehaviorStunnedByWeapon* stun = nullptr;
};
// Returns an active demon that loses 2 points to a Fireball and is stunned for 1.5 seconds by an
// Iceball. Tests may change the behaviours' fields afterwards through the returned pointers.
DemonWithBehaviours MakeDemon() {
    DemonWithBehaviours d;
    engine::SceneObject* o = engine::SceneObject::Create("Demon");
    o->SetActive(false);
    d.damage = o->AddComponent<BehaviorMultiHitKill>();
    d.damage->_susceptibleTo = {{CharacterBehavior::WeaponTypes::Fireball, 2}};
    d.stun = o->AddComponent<BehaviorStunnedByWeapon>();
    // The stun needs the damage behaviour because it raises that behaviour's hit scalar, here to
    // 2, while the demon is stunned.
    d.stun->_behaviorDamage = d.damage;
    d.stun->_DamageScalarStunned = 2;
    d.stun->_susceptibleTo = {{CharacterBehavior::WeaponTypes::Iceball, 1.5f}};
    // Put in the list on purpose: wiring must log one error for it and still accept the two real
    // behaviours.
    auto* notABehaviour = o->AddComponent<engine::BoxCollider>();
    d.demon = o->AddComponent<Demon>();
    // Behaviours react in list order, so with the stun first an Iceball gives "stun_start" before
    // "blowback".
    d.demon->_behaviors._characterBehavior = {d.stun, d.damage, notABehaviour};
    o->SetActive(true);
    return d;
}

TEST(Behaviours, MultiHitKillCountsEachHitterOncePerHalfSecondAndClearRestoresALife) {
    engine::Engine e(Options());
    DemonWithBehaviours d = MakeDemon();
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);  // the collider in the list: left out
    EXPECT_EQ(d.demon->_behaviors.Count(), 2);
    auto* first = engine::SceneObject::Create("Fireball1")->AddComponent<Fireball>();
    auto* second = engine::SceneObject::Create("Fireball2")->AddComponent<Fireball>();
    auto* neutral = engine::SceneObject::Create("Rock")->AddComponent<Environment>();

    struct Hit {
        double at;
        IInteractable* by;
        const char* action;  // null: ignored
        float healthAfter;
    };
    // Health starts at 5 and each counted Fireball takes 2: 5, 3, 1, -1. The buffer belongs to the
    // hitter, so the second Fireball counts at 0.2 while the first is ignored. The ignored hit
    // does not restart the buffer: at 0.6 the first Fireball is 0.6 past its counted hit, though
    // only 0.4 past the ignored one.
    const Hit hits[] = {
        {0.0, first, "blowback", 3},  {0.2, first, nullptr, 3},     // within its buffer
        {0.2, second, "blowback", 1}, {0.3, neutral, nullptr, 1},   // not a weapon
        {0.6, first, "kill", -1},
    };
    const double start = e.GameTime();
    for (const Hit& h : hits) {
        // Two hits share the time 0.2, so the clock is stepped only when the next hit still lies
        // ahead.
        if (start + h.at > e.GameTime()) e.StepSeconds(start + h.at - e.GameTime());
        const size_t before = d.demon->actions.size();
        d.demon->OnEnterCollision(h.by);
        if (h.action) {
            ASSERT_EQ(d.demon->actions.size(), before + 1) << h.at;
            EXPECT_EQ(d.demon->actions.back(), h.action) << h.at;
        } else {
            EXPECT_EQ(d.demon->actions.size(), before) << h.at;
        }
        EXPECT_FLOAT_EQ(d.damage->CurrentHealthPoints(), h.healthAfter) << h.at;
    }

    // A stun leaves the scalar stunned; a pool handing the demon out again restores both.
    auto* ice = engine::SceneObject::Create("Ice")->AddComponent<Iceball>();
    // The last hit left health at -1, and a dead demon refuses a stun, so it needs a positive
    // value again.
    d.damage->_totalHealth = 1;
    d.demon->actions.clear();
    d.demon->OnEnterCollision(ice);  // the stun first, then the damage behaviour's knock-back
    EXPECT_EQ(d.demon->actions, (std::vector<std::string>{"stun_start", "blowback"}));
    EXPECT_FLOAT_EQ(d.damage->HitScalar(), 2);
    d.demon->Clear();
    // Clear brings back the 5 points of a new life, not the 1 written above.
    EXPECT_FLOAT_EQ(d.damage->CurrentHealthPoints(), 5);
    EXPECT_FLOAT_EQ(d.damage->HitScalar(), 1);
    // Two seconds outlast the 1.5 second stun, so a routine still running would have added its end
    // by now.
    e.StepSeconds(2);
    EXPECT_EQ(d.demon->actions.size(), 2u);  // the stopped stun never reports its end
}

TEST(Behaviours, OneHitKillKillsOnASusceptibleWeaponAndKnocksBackOnOthersWhenAsked) {
    engine::Engine e(Options());
    auto* fire = engine::SceneObject::Create("Fire")->AddComponent<Fireball>();
    auto* ice = engine::SceneObject::Create("Ice")->AddComponent<Iceball>();
    auto* rock = engine::SceneObject::Create("Rock")->AddComponent<Environment>();
    struct Case {
        IInteractable* by;
        bool blowbackIfImmune;
        std::vector<std::string> actions;
    };
    // The flag matters only for weapons: an Iceball knocks back or does nothing depending on it,
    // while the rock has no effect even with it set.
    const Case cases[] = {
        {fire, true, {"kill"}}, {ice, true, {"blowback"}}, {ice, false, {}}, {rock, true, {}},
    };
    // Each case builds its own demon, so no earlier kill or hit can affect the next one.
    for (const Case& c : cases) {
        engine::SceneObject* o = engine::SceneObject::Create("Demon");
        o->SetActive(false);
        auto* behaviour = o->AddComponent<BehaviorOneHitKill>();
        behaviour->_susceptibleTo = {CharacterBehavior::WeaponTypes::Fireball};
        behaviour->_blowbackIfImmune = c.blowbackIfImmune;
        auto* demon = o->AddComponent<Demon>();
        demon->_behaviors._characterBehavior = {behaviour};
        o->SetActive(true);
        demon->OnEnterCollision(c.by);
        EXPECT_EQ(demon->actions, c.actions) << c.by->TypeName() << " " << c.blowbackIfImmune;
    }
}

TEST(Behaviours, StunEndsOnAZeroDurationHitIsRefusedWhenDeadAndDisablingKeepsTheStunnedScalar) {
    engine::Engine e(Options());
    DemonWithBehaviours d = MakeDemon();
    auto* ice = engine::SceneObject::Create("Ice")->AddComponent<Iceball>();
    auto* ice2 = engine::SceneObject::Create("Ice2")->AddComponent<Iceball>();
    auto* ice3 = engine::SceneObject::Create("Ice3")->AddComponent<Iceball>();
    // Empties the action log and silences the damage behaviour's knock-back, so the lists below
    // hold stun actions alone.
    const auto stunOnly = [&] {
        d.demon->actions.clear();
        d.damage->_blowbackIfImmune = false;
    };
    stunOnly();

    // A zero duration ends a running stun at once, with its end.
    d.stun->StunSequence(3);
    EXPECT_TRUE(d.stun->IsStunned());
    // The zero-length hit adds no second "stun_start"; it only closes the running stun and returns
    // the scalar to 1.
    d.stun->_susceptibleTo = {{CharacterBehavior::WeaponTypes::Iceball, 0}};
    d.demon->OnEnterCollision(ice);
    EXPECT_FALSE(d.stun->IsStunned());
    EXPECT_EQ(d.demon->actions, (std::vector<std::string>{"stun_start", "stun_done"}));
    EXPECT_FLOAT_EQ(d.damage->HitScalar(), 1);

    // Dead: a stunning hit shows nothing and stops a running stun without its end.
    stunOnly();
    d.stun->_susceptibleTo = {{CharacterBehavior::WeaponTypes::Iceball, 2}};
    d.stun->StunSequence(3);
    d.damage->_totalHealth = 0;
    d.demon->OnEnterCollision(ice2);
    EXPECT_FALSE(d.stun->IsStunned());
    // Four seconds pass both the 3 second stun and the 2 second hit, so a late "stun_done" would
    // show.
    e.StepSeconds(4);
    EXPECT_EQ(d.demon->actions, (std::vector<std::string>{"stun_start"}));

    // Disabled while stunned: the routine stops and the scalar stays stunned.
    stunOnly();
    d.damage->_totalHealth = 5;
    d.demon->OnEnterCollision(ice3);
    ASSERT_TRUE(d.stun->IsStunned());
    d.stun->SetEnabled(false);
    e.StepSeconds(3);
    EXPECT_EQ(d.demon->actions, (std::vector<std::string>{"stun_start"}));
    EXPECT_FLOAT_EQ(d.damage->HitScalar(), 2);
}

TEST(Behaviours, AKillCountsOnceEvenFromInsideAKillHandler) {
    engine::Engine e(Options());
    auto* demon = engine::SceneObject::Create("Demon")->AddComponent<Demon>();
    auto* hitter = engine::SceneObject::Create("Fireball")->AddComponent<Fireball>();
    int killed = 0;
    // The handler kills its own demon again while the first kill is still being reported. The kill
    // must already be marked by then, or the calls would nest without end.
    demon->OnKilled += [&](IInteractable* self, IInteractable* by) {
        ++killed;
        self->KillInteractable(by);
    };
    demon->KillInteractable(hitter);
    demon->KillInteractable(hitter);
    EXPECT_EQ(killed, 1);
    // Clear starts a new life, so the next kill counts once more and the total becomes 2.
    demon->Clear();
    demon->KillInteractable(hitter);
    EXPECT_EQ(killed, 2);
}

TEST(DetectTouchTest, TapsAndSwipesOnTheReferenceScreen) {
    struct Case {
        engine::Vector2 delta;  // reference pixels
        bool taps;
        const char* expected;
    };
    // A move of 70 reference pixels is still a tap and 71 is a swipe. In the diagonal case neither
    // axis passes 70, but the length is about 84.9, so it is a swipe. With taps off, even no
    // movement is reported, and the tie between axes falls to "down".
    const Case cases[] = {
        {{70, 0}, true, "tap"},     {{71, 0}, true, "right"},  {{-71, 0}, true, "left"},
        {{0, 71}, true, "up"},      {{60, -60}, true, "down"},  // |dx| = |dy|: vertical
        {{0, 0}, false, "down"},
    };
    for (const Case& c : cases) {
        engine::Engine e(Options());
        auto* touch = engine::SceneObject::Create("Touch")->AddComponent<DetectTouch>();
        e.Step(1);
        ASSERT_FLOAT_EQ(touch->ScreenRatio().x, 1080.0f / 1440.0f);
        touch->SetInteractable(true);
        touch->_detectTaps = c.taps;
        std::string got;
        touch->OnTap() += [&] { got = "tap"; };
        touch->OnSwipeRight() += [&] { got = "right"; };
        touch->OnSwipeLeft() += [&] { got = "left"; };
        touch->OnSwipeUp() += [&] { got = "up"; };
        touch->OnSwipeDown() += [&] { got = "down"; };
        engine::PointerEventData down;
        down.position = {300, 600};
        touch->OnPointerDown(down);
        engine::PointerEventData up;
        // Reference pixels become screen pixels through the 0.75 ratio: a delta of 70 moves the
        // pointer 52.5, from x 300 to 352.5.
        up.position = down.position + engine::Vector2{c.delta.x * 0.75f, c.delta.y * 0.75f};
        touch->OnPointerUp(up);
        EXPECT_EQ(got, c.expected) << c.delta.x << ", " << c.delta.y;
    }
}

}  // namespace
}  // namespace location
