/*
 * Checks how a delegate stores, compares, raises and drops its handlers. The tests add handlers to
 * a `Delegate`, raise it by calling it, and compare what the handlers recorded with the calls
 * expected. Since the records are kept in call order, they show both which handlers ran and when.
 * Tests that use components or read logged errors set up an engine first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;

namespace {
// Free functions carry no state of their own, so `FreeA` and `FreeB` record through this pointer,
// which must be aimed at a live vector before a raise.
std::vector<std::string>* g_calls = nullptr;
void FreeA(int) {
    g_calls->push_back("A");
}
void FreeB(int) {
    g_calls->push_back("B");
}

struct Plain {
    std::vector<std::string>* calls;
    void On(int v) { calls->push_back("plain" + std::to_string(v)); }
};

// Records under its object's name, so a raise with 1 on the object "a" gives "a1".
struct Listener : Component {
    std::vector<std::string>* calls = nullptr;
    void On(int v) { calls->push_back(Name() + std::to_string(v)); }
};

// An engine with two listeners, "a" and "b", that record into `calls`.
struct TwoListeners {
    // Members are initialised from the top down: the engine must be running before `Make` creates
    // scene objects for `a` and `b`.
    Engine engine{test::QuietOptions()};
    std::vector<std::string> calls;
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* Make(const char* name) {
        auto* l = SceneObject::Create(name)->AddComponent<Listener>();
        l->calls = &calls;
        return l;
    }
};
}  // namespace

TEST(Delegate, AddRemoveAssignSemantics) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*act)(Delegate<void(int)>&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"added twice runs twice",
         [](auto& d) {
             d += FreeA;
             d += FreeA;
         },
         {"A", "A"}},
        {"remove drops one equal handler",
         [](auto& d) {
             d += FreeA;
             d += FreeB;
             d += FreeA;
             // From A, B, A the last equal handler goes, leaving A, B; dropping the first would
             // leave B, A.
             d -= FreeA;
         },
         {"A", "B"}},
        {"remove of absent handler is a no-op",
         [](auto& d) {
             d += FreeA;
             d -= FreeB;
         },
         {"A"}},
        {"assign replaces all",
         [](auto& d) {
             d += FreeA;
             d += FreeB;
             d = FreeB;
         },
         {"B"}},
        {"null clears",
         [](auto& d) {
             d += FreeA;
             d = nullptr;
         },
         {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        g_calls = &calls;
        Delegate<void(int)> d;
        c.act(d);
        // A cleared delegate tests false, so the "null clears" case makes no call and its list
        // stays empty.
        if (d) d(1);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST(Delegate, BoundMembersCompareByObjectAndMember) {
    std::vector<std::string> calls;
    Plain p1{&calls}, p2{&calls};
    Delegate<void(int)> d;
    d += Bind(&p1, &Plain::On);
    d += Bind(&p2, &Plain::On);
    // This is a newly made handler, not the one added above; it matches because object and member
    // are the same. `p2` shares the member but not the object, so it stays.
    d -= Bind(&p1, &Plain::On);
    d(7);
    EXPECT_EQ(calls, std::vector<std::string>{"plain7"});
    EXPECT_TRUE(d.Contains(Bind(&p2, &Plain::On)));
    EXPECT_FALSE(d.Contains(Bind(&p1, &Plain::On)));
}

TEST(Delegate, AddOnceKeepsOneOfEachHandler) {
    TwoListeners t;
    Delegate<void(int)> d;
    for (int setups = 0; setups < 3; ++setups) {
        AddOnce(d, Bind(t.a, &Listener::On));
        AddOnce(d, Bind(t.b, &Listener::On));
    }
    d += Bind(t.a, &Listener::On);  // an added handler still adds
    d(1);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST(Delegate, LambdaHandlersAreRemovedThroughTheirHandle) {
    int hits = 0;
    // Two lambdas cannot be compared, so removal needs the named handler that was added. The first
    // raise adds 1 + 10, the second only 10, which makes 21.
    Handler<void()> h = [&] { ++hits; };
    Delegate<void()> d;
    d += h;
    d += [&] { hits += 10; };
    d();
    d -= h;
    d();
    EXPECT_EQ(hits, 21);
}

TEST(Delegate, RaiseWalksASnapshot) {
    Delegate<void()> d;
    std::vector<std::string> calls;
    Handler<void()> second = [&] { calls.push_back("second"); };
    Handler<void()> added = [&] { calls.push_back("added"); };
    Handler<void()> self;
    // `self` is declared before it is assigned so that the lambda can capture it by reference and
    // remove the very handler that is running.
    self = Handler<void()>([&] {
        calls.push_back("first");
        d -= self;    // removes itself while running
        d -= second;  // a handler removed during the raise is not called
        d += added;   // a handler added during the raise waits for the next one
    });
    d += self;
    d += second;
    d();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    d();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(Delegate, ThrowingHandlerIsLoggedAndEndsTheRaise) {
    Engine e(test::QuietOptions());
    Delegate<int(int)> d;
    d += [](int v) { return v + 1; };
    d += [](int) -> int { throw std::runtime_error("boom"); };
    d += [](int v) { return v * 100; };
    // The first handler returns 1 + 1 = 2 and the second throws, so the last result reached is
    // handed back. Had the third run, the answer would be 100.
    EXPECT_EQ(d(1), 2);
    auto errors = test::LoggedErrors(e);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST(Delegate, HandlerOfDestroyedComponentIsDropped) {
    TwoListeners t;
    Delegate<void(int)> d;
    d += Bind(t.a, &Listener::On);
    d += Bind(t.b, &Listener::On);
    // There is no `Step` before the raise: the handler must already be skipped while its component
    // waits to be freed.
    Destroy(t.a->GetSceneObject());
    d(1);
    EXPECT_EQ(t.calls, std::vector<std::string>{"b1"});
    EXPECT_EQ(d.Count(), 1u);
}

// A lambda bound to an owner lives and dies with it: never called once the owner is destroyed
// (the lambda would read freed memory), and dropped from the count.
TEST(Delegate, OwnedLambdaOfDestroyedOwnerIsDropped) {
    TwoListeners t;
    Delegate<void(int)> d;
    d += Bind(t.a, [a = t.a](int v) { a->On(v); });
    d += Bind(t.b, [b = t.b](int v) { b->On(v); });
    Destroy(t.a->GetSceneObject());
    t.engine.Step();  // frees `a`
    d(1);
    EXPECT_EQ(t.calls, std::vector<std::string>{"b1"});
    EXPECT_EQ(d.Count(), 1u);
}

TEST(Delegate, OwnedHandlersAreRemovedByOwnerOrByHandle) {
    TwoListeners t;
    auto& calls = t.calls;
    Delegate<void(int)> d;
    d += Bind(t.a, [&calls](int) { calls.push_back("a-lambda"); });
    d += Bind(t.a, &Listener::On);
    auto kept = Bind(t.b, [&calls](int) { calls.push_back("b-kept"); });
    d += kept;
    d += Bind(t.b, [&calls](int) { calls.push_back("b-other"); });
    // Removal by owner takes both kinds of handler bound to `a`, the lambda and the member, and
    // returns how many went. Asking again finds none and returns 0.
    EXPECT_EQ(d.RemoveAll(t.a), 2u);
    // Only this handler goes; the other lambda owned by `b` stays, so owner alone does not make
    // two handlers equal.
    d -= kept;
    d(1);
    EXPECT_EQ(calls, std::vector<std::string>{"b-other"});
    EXPECT_EQ(d.RemoveAll(t.a), 0u);
}

// A delegate copied with a hierarchy keeps the original owner of an owned lambda: the lambda's
// captures point at the original, so the copy's handler dies with the original, not the copy.
TEST(Delegate, ClonedOwnedLambdaKeepsItsOriginalOwner) {
    Engine e(test::QuietOptions());
    struct Counter : Component {
        Delegate<void()> onPing;
        int hits = 0;
        void Subscribe() {
            // The lambda captures `this` as a raw pointer. Copying the component copies that
            // pointer unchanged, so a raise on the copy still counts in the original.
            onPing += Bind(this, [this] { ++hits; });
        }
    };
    auto* original = SceneObject::Create("o")->AddComponent<Counter>();
    original->Subscribe();
    auto* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    copy->onPing();
    EXPECT_EQ(original->hits, 1);
    EXPECT_EQ(copy->hits, 0);
    Destroy(original->GetSceneObject());
    e.Step();  // frees the original
    copy->onPing();
    // Raising the copy's delegate after the original is gone drops the dead handler instead of
    // calling into freed memory.
    EXPECT_EQ(copy->onPing.Count(), 0u);
}
