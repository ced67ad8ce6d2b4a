/*
 * Checks that one flag decides whether a group of scene objects is active, and that the
 * performance page's two buttons act on the newest toggler. Each test creates an engine first,
 * builds togglers with their objects inside it, then compares the objects' active states with the
 * static Show value.
 */
#include "devtools/debugconsole/HighPerformanceToggler.h"

#include <gtest/gtest.h>

#include <vector>

#include "devtools/debugconsole/PerformanceTestQATools.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"

namespace devtools {
namespace {

// Plain pointers that own nothing; the toggler pointer can go stale when a newer toggler is made.
struct Costly {
    std::vector<engine::SceneObject*> objects;
    HighPerformanceToggler* toggler = nullptr;
};

// A toggler over two objects, added to an inactive holder so that its settings are in before
// it is created, as a scene sets them.
Costly MakeToggler(const char* name, bool show) {
    Costly c;
    engine::SceneObject* holder = engine::SceneObject::Create(name);
    holder->SetActive(false);
    std::vector<engine::Ref<engine::SceneObject>> refs;
    for (const char* child : {"A", "B"}) {
        engine::SceneObject* o = engine::SceneObject::Create(std::string(name) + child);
        c.objects.push_back(o);
        refs.emplace_back(o);
    }
    c.toggler = holder->AddComponent<HighPerformanceToggler>();
    c.toggler->SetObjects(refs);
    c.toggler->SetShowHighPerformanceObjectsSetting(show);
    // Activation comes last, after the objects and the flag are set.
    holder->SetActive(true);
    return c;
}

std::vector<bool> Active(const Costly& c) {
    std::vector<bool> out;
    for (engine::SceneObject* o : c.objects) out.push_back(o->ActiveSelf());
    return out;
}

TEST(HighPerformanceToggler, StartsWithItsObjectsMatchingTheFlag) {
    for (bool show : {true, false}) {
        // A new engine for each value, so the toggler of the true round is gone before the false
        // round starts.
        engine::Engine e{engine::test::QuietOptions()};
        Costly c = MakeToggler("Toggler", show);
        e.Step();
        EXPECT_EQ(Active(c), std::vector<bool>(2, show)) << show;
        EXPECT_EQ(HighPerformanceToggler::Show(), show);
    }
}

TEST(HighPerformanceToggler, TheNewestTogglerWinsAndThePageDrivesIt) {
    engine::Engine e{engine::test::QuietOptions()};
    Costly first = MakeToggler("First", true);
    // Taken before the second toggler exists. The Ref turns false once the first is replaced,
    // which the raw pointer in first could not tell.
    engine::Ref<HighPerformanceToggler> firstRef(first.toggler);
    Costly second = MakeToggler("Second", true);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(HighPerformanceToggler::Instance(), second.toggler);
    e.Step();

    PerformanceTestQATools page;
    page.HideNotificationBar();
    EXPECT_EQ(Active(second), std::vector<bool>(2, false));
    // The first group outlives its toggler and keeps its state, since the page reaches only the
    // current instance.
    EXPECT_EQ(Active(first), std::vector<bool>(2, true));
    EXPECT_FALSE(HighPerformanceToggler::Show());
    page.ShowNotificationBar();
    EXPECT_EQ(Active(second), std::vector<bool>(2, true));
}

TEST(HighPerformanceToggler, WithoutATogglerThePageChangesNothing) {
    engine::Engine e{engine::test::QuietOptions()};
    PerformanceTestQATools page;
    page.ShowNotificationBar();
    // Asking to show has no lasting effect without a toggler: the flag still reads false.
    EXPECT_FALSE(HighPerformanceToggler::Show());
    page.HideNotificationBar();
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
}  // namespace devtools
