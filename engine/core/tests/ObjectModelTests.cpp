/*
 * Checks the scene object model: component lifecycle, destruction, lookups, the transform
 * hierarchy, cloning and templates. Tests build small trees through `SceneObject::Create`,
 * `AddComponent` and `SetParent`, change them, and then compare the state or the events recorded.
 * `Recorder` components write their hook calls into the shared `g_events`, which the fixture
 * clears before each test while giving it a new engine. Some effects are expected at once and
 * others only after `Step`, so where a test steps is part of what it checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;

namespace {
std::vector<std::string> g_events;

// Writes each lifecycle call as "label.event". The label is read when the hook runs, so setting it
// after `AddComponent` affects only the later events, unless creation itself is deferred.
struct Recorder : Component {
    std::string label = "r";
    void WhenCreated() override { g_events.push_back(label + ".created"); }
    void WhenEnabled() override { g_events.push_back(label + ".enabled"); }
    void WhenStarted() override { g_events.push_back(label + ".started"); }
    void WhenDisabled() override { g_events.push_back(label + ".disabled"); }
    void WhenDestroyed() override { g_events.push_back(label + ".destroyed"); }
    // Returns true only for the message it knows.
    bool HandleMessage(std::string_view m, std::string_view) override {
        if (m != "OnSpawn") return false;
        g_events.push_back(label + ".OnSpawn");
        return true;
    }
};

// Holds references in three forms, to an object, to a component and through a bound handler, so
// that a clone can be checked for each. Other tests use it simply as a component to add.
struct Linker : Component {
    Ref<SceneObject> target;
    Ref<Recorder> recorder;
    Delegate<void()> onPing;
};

namespace game {
// The namespace is there for the type name checks, and the two-level inheritance for lookups by
// base type.
struct KingdomGameplay : Component {};
struct DemonChild : Component {};
struct DemonGrandChild : DemonChild {};
}  // namespace game
}  // namespace

class ObjectModel : public ::testing::Test {
protected:
    // Clearing at the start matters because an engine that is torn down calls the hooks of
    // components still alive, which can add events after the previous test's body has ended.
    void SetUp() override { g_events.clear(); }
    Engine engine{test::QuietOptions()};
};

TEST_F(ObjectModel, LifecycleOrderAndDeferredStart) {
    auto* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.created", "r.enabled"}));  // created while adding
    engine.Step();
    EXPECT_EQ(g_events.back(), "r.started");
    o->SetActive(false);
    EXPECT_EQ(g_events.back(), "r.disabled");
    o->SetActive(true);
    r->SetEnabled(false);
    // Turning the object back on repeats "enabled" but neither "created" nor "started". Disabling
    // only the component gives the same "disabled" as deactivating its object.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.created", "r.enabled", "r.started", "r.disabled",
                                                  "r.enabled", "r.disabled"}));
}

TEST_F(ObjectModel, InactiveObjectDefersCreationUntilActivated) {
    auto* o = SceneObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    // On an inactive object the component is added without any hook being called.
    EXPECT_TRUE(g_events.empty());
    o->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.created", "r.enabled"}));
}

TEST_F(ObjectModel, DestroyDetachesAtOnceAndCallsBackAtEndOfFrame) {
    auto* parent = SceneObject::Create("parent");
    auto* child = SceneObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    child->AddComponent<Recorder>();
    Ref<SceneObject> handle = child;
    // Drops the created and enabled events, so the list below holds only those of the destruction.
    g_events.clear();

    Destroy(child);
    EXPECT_FALSE(handle);                                // dead at once
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);  // no longer a child
    EXPECT_EQ(SceneObject::Find("child"), nullptr);      // nor found
    EXPECT_TRUE(g_events.empty());                       // callbacks wait for the end of the frame
    engine.Step();
    // The recorder never started, as no step ran before `Destroy`, yet it still gets its disabled
    // and destroyed calls, in that order.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.disabled", "r.destroyed"}));
}

TEST_F(ObjectModel, DestroyAfterDelayAndSingleComponent) {
    auto* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref = r;
    // Destroying a component clears handles to it and hides it from lookups at once, while its
    // object lives on.
    Destroy(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    engine.Step();
    EXPECT_NE(o->GetTransform(), nullptr);  // the object stays

    Ref<SceneObject> obj = o;
    // With a delay the object stays fully alive until the time is up: after 0.4 s the handle still
    // holds, and after 0.6 s in total, past 0.5, it is empty.
    Destroy(o, 0.5f);
    engine.StepSeconds(0.4);
    EXPECT_TRUE(obj);
    engine.StepSeconds(0.2);
    EXPECT_FALSE(obj);
}

TEST_F(ObjectModel, DestroyingTheTransformIsRefused) {
    auto* o = SceneObject::Create("o");
    // An object cannot be without its transform, so the request is turned down with a logged error
    // and the transform lives on.
    Destroy(o->GetTransform());
    EXPECT_TRUE(Exists(o->GetTransform()));
    EXPECT_FALSE(test::LoggedErrors(engine).empty());
}

TEST_F(ObjectModel, ActiveInHierarchyFollowsParents) {
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b");
    b->GetTransform()->SetParent(a->GetTransform());
    a->SetActive(false);
    // The object's own flag does not change when a parent goes inactive; only the combined state
    // does.
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    // The search by name passes over objects that are inactive through a parent, and finds them
    // again, here by path, once the parent is active.
    EXPECT_EQ(SceneObject::Find("b"), nullptr);
    a->SetActive(true);
    EXPECT_EQ(SceneObject::Find("a/b"), b);
}

TEST_F(ObjectModel, LookupsAndTypeNames) {
    auto* root = SceneObject::Create("Root");
    auto* child = SceneObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform());
    child->SetActive(false);
    auto* d = child->AddComponent<game::DemonGrandChild>();
    root->AddComponent<game::KingdomGameplay>();

    // The child is inactive, so the search skips it unless inactive objects are asked for. A
    // search for the base type also accepts a derived component.
    EXPECT_EQ(root->GetComponentInChildren<game::DemonChild>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<game::DemonChild>(true), d);
    EXPECT_NE(d->GetComponentInParent<game::KingdomGameplay>(true), nullptr);
    // Unlike `SceneObject::Find`, the transform's own search counts inactive children.
    EXPECT_EQ(root->GetTransform()->Find("Child"), child->GetTransform());
    // The short name leaves out the namespace; the full one joins it with a dot instead of "::".
    EXPECT_EQ(root->GetComponent<game::KingdomGameplay>()->TypeName(), "KingdomGameplay");
    EXPECT_EQ(FullTypeName(typeid(game::KingdomGameplay)), "game.KingdomGameplay");
    // `Is` accepts base types, `IsExactly` only the component's own type.
    EXPECT_TRUE(d->Is<game::DemonChild>());
    EXPECT_FALSE(d->IsExactly<game::DemonChild>());
    EXPECT_TRUE(d->IsExactly<game::DemonGrandChild>());
}

TEST_F(ObjectModel, TransformPoseAndReparenting) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    child->GetTransform()->SetPosition({10, 0, 5});
    child->GetTransform()->SetParent(parent->GetTransform(), true);  // keeps the world pose
    EXPECT_TRUE(child->GetTransform()->Position() == Vector3(10, 0, 5));
    // The child lies 5 along world Z from the parent. A turn of 90 degrees about Y takes local X
    // to world -Z, so that offset is -5 on the parent's X axis.
    EXPECT_TRUE(child->GetTransform()->LocalPosition() == Vector3(-5, 0, 0));

    auto* other = SceneObject::Create("o");
    other->GetTransform()->SetLocalPosition({1, 0, 0});
    other->GetTransform()->SetParent(parent->GetTransform(), false);  // keeps the local pose
    // Local (1, 0, 0) turns into world (0, 0, -1), and adding the parent's (10, 0, 0) gives (10,
    // 0, -1).
    EXPECT_TRUE(other->GetTransform()->Position() == Vector3(10, 0, -1));

    other->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(parent->GetTransform()->GetChild(0), other->GetTransform());
    // A transform as its own parent would make a loop that a walk up the hierarchy never leaves.
    // The old parent is kept.
    child->GetTransform()->SetParent(child->GetTransform());  // refused
    EXPECT_EQ(child->GetTransform()->Parent(), parent->GetTransform());
}

namespace {
// World poses worked out afresh from the local ones, to hold the kept ones against.
Matrix4x4 FreshWorld(const Transform* t) {
    // Multiplies parent by local from the root down. The results are compared bit by bit, so the
    // order of the products matters: floating-point multiplication grouped another way may round
    // differently.
    Matrix4x4 local = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    return t->Parent() ? FreshWorld(t->Parent()) * local : local;
}
Quaternion FreshRotation(const Transform* t) {
    return t->Parent() ? FreshRotation(t->Parent()) * t->LocalRotation() : t->LocalRotation();
}
Vector3 FreshScale(const Transform* t) {
    // Scales are multiplied component by component, with no regard to the rotations between them.
    return t->Parent() ? Vector3::Scale(FreshScale(t->Parent()), t->LocalScale()) : t->LocalScale();
}
template <class T>
bool SameBits(const T& a, const T& b) {
    // Compares bytes rather than values, so no rounding tolerance hides a stale result, and even 0
    // and -0 count as different.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// Adds nothing to `Transform`; its being another type lets a test replace an object's transform
// through `AddComponent`.
struct OwnTransform : Transform {};
}  // namespace

// Every change to a local pose, a parent or the transform itself reaches the world poses of
// everything below, however they were read before.
TEST_F(ObjectModel, WorldPosesFollowEveryChangeAtOrAbove) {
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b");
    auto* c = SceneObject::Create("c");
    auto* d = SceneObject::Create("d");
    auto* other = SceneObject::Create("other");
    b->GetTransform()->SetParent(a->GetTransform(), false);
    c->GetTransform()->SetParent(b->GetTransform(), false);
    d->GetTransform()->SetParent(c->GetTransform(), false);
    other->GetTransform()->SetPosition({0, 3, 0});
    // With no turn or scale yet, the chain adds up: `a` is at (1, 2, 3) in the world, `b` at (2,
    // 4, 6) and `d` at (4, 8, 12).
    for (SceneObject* o : {a, b, c, d}) o->GetTransform()->SetLocalPosition({1, 2, 3});
    // Looks the transform up anew on each use. One of the changes below replaces the transform of
    // `b`, and a pointer stored before that would be stale.
    auto T = [](SceneObject* o) { return o->GetTransform(); };
    // The changes build on one another and must run in this order: the step where the old root no
    // longer matters, for example, relies on `b` having been moved under `other` before.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moving the root", [&] { T(a)->SetLocalPosition({5, 0, 0}); }},
        {"turning the root", [&] { T(a)->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
        {"scaling the root", [&] { T(a)->SetLocalScale({2, 2, 2}); }},
        {"placing the middle in the world", [&] { T(b)->SetPosition({0, 0, 7}); }},
        {"turning the middle in the world", [&] { T(b)->SetRotation(Quaternion::Euler(30, 0, 0)); }},
        {"turning a leaf", [&] { T(d)->Rotate({0, 0, 45}); }},
        {"moving the root again after reading only the leaf", [&] { T(a)->Translate({0, 1, 0}); }},
        {"moving the middle under another root, world pose kept", [&] { T(b)->SetParent(T(other), true); }},
        {"moving the other root", [&] { T(other)->SetLocalPosition({0, -4, 0}); }},
        {"the old root moving no longer matters", [&] { T(a)->SetLocalPosition({9, 9, 9}); }},
        {"back under the first root, local pose kept", [&] { T(b)->SetParent(T(a), false); }},
        {"the middle becoming a root", [&] { T(b)->SetParent(nullptr, true); }},
        {"under the root again", [&] { T(b)->SetParent(T(a), true); }},
        {"a new kind of transform for the middle", [&] { b->AddComponent<OwnTransform>(); }},
        {"moving the root over the new transform", [&] { T(a)->SetLocalPosition({-3, 0, 1}); }},
        {"turning about a point", [&] { T(c)->RotateAround({0, 0, 0}, Vector3::Up(), 20); }},
        {"the children let go", [&] { T(c)->DetachChildren(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // Reading every world part of every object here also fills the kept values, so the next
        // change has something to invalidate. `other` is read too, both as a separate root and as
        // a parent.
        for (SceneObject* o : {a, b, c, d, other}) {
            Transform* t = T(o);
            EXPECT_TRUE(SameBits(t->LocalToWorldMatrix(), FreshWorld(t))) << what << ": " << o->Name();
            EXPECT_TRUE(SameBits(t->WorldToLocalMatrix(), FreshWorld(t).Inverse())) << what << ": " << o->Name();
            EXPECT_TRUE(SameBits(t->Rotation(), FreshRotation(t))) << what << ": " << o->Name();
            EXPECT_TRUE(SameBits(t->LossyScale(), FreshScale(t))) << what << ": " << o->Name();
            // Follows the way the position is put together, the parent's matrix applied to the
            // local position, so that the bits can match. For a root the local position is the
            // world position.
            Vector3 position = t->Parent() ? FreshWorld(t->Parent()).MultiplyPoint3x4(t->LocalPosition())
                                           : t->LocalPosition();
            EXPECT_TRUE(SameBits(t->Position(), position)) << what << ": " << o->Name();
        }
    }
}

// The lineage stamp moves on for an object and everything below it when their ancestry changes,
// and stays put for changes elsewhere.
TEST_F(ObjectModel, LineageStampsMoveOnForChangesAtOrAbove) {
    auto* root = SceneObject::Create("root");
    auto* mid = SceneObject::Create("mid");
    auto* leaf = SceneObject::Create("leaf");
    auto* aside = SceneObject::Create("aside");
    mid->GetTransform()->SetParent(root->GetTransform());
    leaf->GetTransform()->SetParent(mid->GetTransform());
    Recorder* onMid = mid->AddComponent<Recorder>();
    // `leafMoves` and `rootMoves` say whether the change is expected to alter the stamp of each
    // end of the chain root, mid, leaf.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool leafMoves, rootMoves;
    };
    // Run in order on one tree. Once `mid` has moved under `aside`, a change to `root` no longer
    // reaches `leaf`, and one to `aside` does. Pose and sibling order are not part of the lineage,
    // so the last two cases expect no movement.
    const Case cases[] = {
        {"a component added above", [&] { root->AddComponent<Linker>(); }, true, true},
        {"a component disabled above", [&] { onMid->SetEnabled(false); }, true, false},
        {"and enabled again", [&] { onMid->SetEnabled(true); }, true, false},
        {"an ancestor deactivated", [&] { root->SetActive(false); }, true, true},
        {"and activated", [&] { root->SetActive(true); }, true, true},
        {"a component removed above", [&] { Destroy(onMid); }, true, false},
        {"a component destroyed at once", [&] { DestroyImmediate(root->AddComponent<Recorder>()); }, true, true},
        {"an ancestor moved under another", [&] { mid->GetTransform()->SetParent(aside->GetTransform()); }, true, false},
        {"a transform replaced above", [&] { mid->AddComponent<OwnTransform>(); }, true, false},
        {"a component added to the new parent", [&] { aside->AddComponent<Linker>(); }, true, false},
        {"a component added to the old root", [&] { root->AddComponent<Linker>(); }, false, true},
        {"a component added below", [&] { leaf->AddComponent<Linker>(); }, true, false},
        {"a move of the pose", [&] { mid->GetTransform()->SetLocalPosition({1, 1, 1}); }, false, false},
        {"a sibling order change", [&] { leaf->GetTransform()->SetAsFirstSibling(); }, false, false},
    };
    for (const Case& c : cases) {
        // Read again for each case, so that only this change is measured. The stamps are tested
        // for being different, not for any particular value.
        uint64_t leafBefore = leaf->LineageStamp(), rootBefore = root->LineageStamp();
        c.change();
        EXPECT_EQ(leaf->LineageStamp() != leafBefore, c.leafMoves) << c.what;
        EXPECT_EQ(root->LineageStamp() != rootBefore, c.rootMoves) << c.what;
    }
    // A destroyed object's subtree moves on too: nothing cached about it outlives it.
    uint64_t leafBefore = leaf->LineageStamp();
    Destroy(aside);
    // `leaf` hangs below `aside` through `mid` and is destroyed with it. Its stamp can still be
    // read because destroyed objects are not freed until a later step.
    EXPECT_NE(leaf->LineageStamp(), leafBefore);
}

TEST_F(ObjectModel, CloneRemapsInternalReferences) {
    auto* root = SceneObject::Create("Root");
    auto* inner = SceneObject::Create("Inner");
    inner->GetTransform()->SetParent(root->GetTransform());
    auto* outside = SceneObject::Create("Outside");
    auto* rec = inner->AddComponent<Recorder>();
    auto* link = root->AddComponent<Linker>();
    link->target = inner;
    link->recorder = rec;
    int outsidePings = 0;
    struct Pinger : Component {
        // A raw pointer, which the clone copies as it is: the original pinger and its copy both
        // count into the same variable.
        int* count = nullptr;
        void Ping() { ++*count; }
    };
    auto* pinger = inner->AddComponent<Pinger>();
    pinger->count = &outsidePings;
    link->onPing += Bind(pinger, &Pinger::Ping);
    auto* farLink = outside->AddComponent<Linker>();
    (void)farLink;

    SceneObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Root");
    auto* copiedLink = copy->GetComponent<Linker>();
    SceneObject* copiedInner = copy->GetTransform()->GetChild(0)->GetSceneObject();
    EXPECT_EQ(copiedLink->target.Get(), copiedInner);
    EXPECT_EQ(copiedLink->recorder.Get(), copiedInner->GetComponent<Recorder>());
    // With the original pinger gone, a handler still bound to it would be dropped and the count
    // would stay 0. Reaching 1 proves that the copied handler was bound anew to the pinger inside
    // the clone.
    Destroy(pinger);
    copiedLink->onPing();  // bound to the copy's pinger, which is alive
    EXPECT_EQ(outsidePings, 1);
}

// Handles stored anywhere in a copy remap: elements of a vector that grows while the copy
// constructor fills it, map values, optionals, members set by assignment, handles to an
// interface (also one converted from a handle whose copy is not made yet); handles to objects
// outside the clone keep their targets.
TEST_F(ObjectModel, CloneRemapsHandlesWhereverTheyLive) {
    struct IPing {
        virtual ~IPing() = default;
        virtual int Ping() = 0;
    };
    // Has two bases, so its `IPing` part can have another address than its `Component` part; a
    // remapped handle to the interface must point at the right one.
    struct Pinger : Component, IPing {
        int Ping() override { return 1; }
    };
    struct Holder : Component {
        std::vector<Ref<Recorder>> grown;
        std::map<std::string, Ref<SceneObject>> byName;
        std::optional<Ref<IPing>> maybe;
        Ref<SceneObject> assigned;
        Ref<Pinger> pinger;
        Ref<IPing> face;
        Holder() = default;
        // Fills the members in different ways on purpose: `byName` and `maybe` are
        // copy-constructed, `grown` is filled one by one, and the rest are assigned in the body.
        Holder(const Holder& other) : Component(other), byName(other.byName), maybe(other.maybe) {
            for (const auto& r : other.grown) grown.push_back(r);  // reallocates as it grows
            assigned = other.assigned;
            pinger = other.pinger;
            // Converted from a handle while the clone is still being built, so the interface
            // handle has to be remapped as well.
            face = pinger;
        }
    };
    auto* root = SceneObject::Create("Root");
    auto* outside = SceneObject::Create("Outside");
    auto* outsideRec = outside->AddComponent<Recorder>();
    auto* holder = root->AddComponent<Holder>();
    std::vector<Recorder*> inside;
    // Each round adds one child and two handles, so even places in `grown` point inside the tree
    // and odd ones to `outsideRec`: 18 in all.
    for (int i = 0; i < 9; ++i) {
        auto* child = SceneObject::Create("Child" + std::to_string(i));
        child->GetTransform()->SetParent(root->GetTransform());
        inside.push_back(child->AddComponent<Recorder>());
        holder->grown.emplace_back(inside.back());
        holder->grown.emplace_back(outsideRec);
    }
    // Takes children 4, 2 and 7 rather than the first, so that a handle remapped to the wrong
    // child shows up.
    auto* pinger = inside[4]->GetSceneObject()->AddComponent<Pinger>();
    holder->byName["inner"] = inside[2]->GetSceneObject();
    holder->byName["outer"] = outside;
    holder->maybe = Ref<IPing>(pinger);
    holder->assigned = inside[7]->GetSceneObject();
    holder->pinger = pinger;

    SceneObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Holder>();
    // Finds a child's counterpart by its index, which relies on the clone keeping the order of the
    // children.
    auto copiedRecorder = [&](int i) {
        return copy->GetTransform()->GetChild(i)->GetSceneObject()->GetComponent<Recorder>();
    };
    ASSERT_EQ(copied->grown.size(), 18u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(copied->grown[2 * i].Get(), copiedRecorder(i)) << i;
        EXPECT_EQ(copied->grown[2 * i + 1].Get(), outsideRec) << i;
        // Remapping must write only to the copy; the source handles still point at the source
        // tree.
        EXPECT_EQ(holder->grown[2 * i].Get(), inside[i]) << i;  // the original keeps its own
    }
    EXPECT_EQ(copied->byName["inner"].Get(), copiedRecorder(2)->GetSceneObject());
    EXPECT_EQ(copied->byName["outer"].Get(), outside);
    ASSERT_TRUE(copied->maybe.has_value());
    // Converted to `IPing*` here, so that the handles are compared with the interface part of the
    // copied pinger.
    IPing* copiedPinger = copiedRecorder(4)->GetComponent<Pinger>();
    EXPECT_EQ(copied->maybe->Get(), copiedPinger);
    EXPECT_EQ((*copied->maybe)->Ping(), 1);
    EXPECT_EQ(copied->face.Get(), copiedPinger);
    EXPECT_EQ(copied->assigned.Get(), copiedRecorder(7)->GetSceneObject());
    EXPECT_EQ(holder->assigned.Get(), inside[7]->GetSceneObject());
}

TEST_F(ObjectModel, TemplatesBuildWholeTreeBeforeCreation) {
    engine.GetTemplates().Register("Coin", [](SceneObject& root) {
        auto* child = SceneObject::Create("Sparkle");
        child->GetTransform()->SetParent(root.GetTransform());
        auto* r = child->AddComponent<Recorder>();
        // Set after `AddComponent`, yet the created event below already carries it: hooks are held
        // back until the builder has returned. On an active object outside a template, "created"
        // would have been recorded under the default label "r".
        r->label = "sparkle";
        EXPECT_TRUE(g_events.empty());  // nothing wakes while building
    });
    auto* holder = SceneObject::Create("Holder");
    SceneObject* coin = InstantiateTemplate("Coin", holder->GetTransform());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "Coin");
    EXPECT_EQ(g_events, (std::vector<std::string>{"sparkle.created", "sparkle.enabled"}));
    // Sent to the root, the broadcast also reaches the recorder on the child.
    coin->BroadcastMessage("OnSpawn");
    EXPECT_EQ(g_events.back(), "sparkle.OnSpawn");
    coin->SendMessage("Unknown");  // nobody handles it: no error
    EXPECT_TRUE(test::LoggedErrors(engine).empty());
    // A name that was never registered gives null rather than an empty object.
    EXPECT_EQ(InstantiateTemplate("Nope"), nullptr);
}

TEST_F(ObjectModel, TeardownCallsDestroyedOnEveryLiveComponent) {
    {
        // A second engine with its own scope, so that its teardown happens inside the test and its
        // events can be read afterwards.
        Engine local(test::QuietOptions());
        auto* o = SceneObject::Create("o");
        o->AddComponent<Recorder>();
        g_events.clear();
    }
    // Nothing was destroyed by hand and no step ran; leaving the scope alone brings the disabled
    // and destroyed calls, in the same order as `Destroy` does.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.disabled", "r.destroyed"}));
}
