/*
 * CloneElement is tested on a nested screen hierarchy. It rebuilds under the overlay the chain of
 * ancestors leading to an element, together with the element's own subtree, and returns the copied
 * element. The tests check which nodes survive, that removed components and hooks affect the copy
 * and not the screen, that DestroyElement takes the copied branch away again, and that an element
 * without a canvas yields null and a logged error.
 */
#include <functional>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "tutorials/tests/OverlayTestSupport.h"
#include "tutorials/PointedRenderer.h"
#include "tutorials/TutorialRenderer.h"

namespace tutorials::test {
namespace {

// Counts the node itself plus all its descendants, so a leaf gives 1.
int CountNodes(engine::Transform* t) {
    int n = 1;
    for (engine::Transform* child : t->Children()) n += CountNodes(child);
    return n;
}

class TutorialCopy : public OverlayTest {
protected:
    // Screen > A > B > C > Element > Inner, with siblings off the path at every level.
    void SetUp() override {
        OverlayTest::SetUp();
        Box(screen, "Header", {0, 600});
        a = Box(screen, "A", {100, 200}, {400, 400});
        Box(a, "A0", {-100, 0});
        b = Box(a, "B", {-30, 40}, {300, 300});
        // Gives the purge test a component on an ancestor of the element, not on the element
        // itself.
        b->AddComponent<engine::CanvasGroup>();
        Box(b, "B0", {0, 100});
        Box(b, "B1", {0, -100});
        c = Box(b, "C", {10, -10}, {250, 250});
        element = Element(c, {5, 5});
        Box(c, "C1", {0, -100});
        engine::SceneObject* inner = Box(element->GetSceneObject(), "Inner", {0, 0}, {50, 50});
        innerButton = inner->AddComponent<engine::Button>();
        // Counts clicks that reach the screen's own button; a click on the copy must leave it at
        // zero.
        innerButton->onClick += [this] { ++screenTaps; };
        renderer = Overlay<PointedRenderer>();
        ASSERT_NE(renderer, nullptr);
    }

    engine::SceneObject *a = nullptr, *b = nullptr, *c = nullptr;
    TestElement* element = nullptr;
    engine::Button* innerButton = nullptr;
    PointedRenderer* renderer = nullptr;
    int screenTaps = 0;
};

TEST_F(TutorialCopy, KeepsOnlyThePathAndTheSubjectSubtreeWhereTheElementStands) {
    engine::Transform* overlay = renderer->GetTransform();
    // Taken before cloning, so the later check shows that exactly one branch was added.
    int overlayChildren = overlay->ChildCount();
    TutorialElement* copy = TutorialRenderer::CloneElement(element, renderer->GetComponent<engine::Canvas>());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, element);

    // The copied branch is expected as the second child of the overlay, not appended at the end.
    engine::Transform* root = overlay->GetChild(1);
    EXPECT_EQ(root->Name(), "A");
    EXPECT_EQ(overlay->ChildCount(), overlayChildren + 1);
    // The original branch has nine nodes; A0, B0, B1 and C1 are dropped because they are off the
    // path.
    EXPECT_EQ(CountNodes(root), 5);  // A, B, C, Element, Inner
    // Three steps up from the copied element, through C and B, lead to the copied A.
    EXPECT_EQ(copy->GetTransform()->Parent()->Parent()->Parent(), root);
    EXPECT_TRUE(copy->GetSceneObject()->ActiveInHierarchy());
    ExpectNear(copy->GetTransform()->Position(), element->GetTransform()->Position());

    // The screen is untouched.
    EXPECT_EQ(screen->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(a->GetTransform()->ChildCount(), 2);
    // B0, B1 and C are all still there, although the copy lost the first two.
    EXPECT_EQ(b->GetTransform()->ChildCount(), 3);
    EXPECT_EQ(c->GetTransform()->ChildCount(), 2);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST_F(TutorialCopy, PurgesTheListedComponentsOnTheCopyOnly) {
    // The list names a component of the original hierarchy; cloning has to find its counterpart in
    // the copy and remove that one.
    element->Purge().push_back(b->GetComponent<engine::CanvasGroup>());
    TutorialElement* copy = TutorialRenderer::CloneElement(element, renderer->GetComponent<engine::Canvas>());
    ASSERT_NE(copy, nullptr);
    // Two parents up from the copied element: first C, then B.
    engine::SceneObject* copyB = copy->GetTransform()->Parent()->Parent()->GetSceneObject();
    EXPECT_EQ(copyB->Name(), "B");
    EXPECT_EQ(copyB->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_NE(b->GetComponent<engine::CanvasGroup>(), nullptr);
}

TEST_F(TutorialCopy, HooksRunOnTheCopyAndItsButtonsDoNothing) {
    TutorialElement* copy = TutorialRenderer::CloneElement(element, renderer->GetComponent<engine::Canvas>());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(element->IsPresenting());
    EXPECT_TRUE(copy->IsPresenting());
    EXPECT_EQ(element->counts->presents, 1);  // shared with the copy: only the copy presented

    auto* copyButton = copy->GetComponentInChildren<engine::Button>();
    ASSERT_NE(copyButton, nullptr);
    // Makes sure the click below goes to the copied button and not to the screen's.
    ASSERT_NE(copyButton, innerButton);
    copyButton->onClick();
    EXPECT_EQ(screenTaps, 0);

    engine::Transform* overlay = renderer->GetTransform();
    int withCopy = overlay->ChildCount();
    TutorialRenderer::DestroyElement(copy);
    // The branch leaves the overlay at once, before any step; the dismissal count is read one step
    // later.
    EXPECT_EQ(overlay->ChildCount(), withCopy - 1);
    e.Step(1);
    EXPECT_EQ(element->counts->dismisses, 1);
    // Destroying the copy must not take the original with it.
    EXPECT_TRUE(element->IsAlive());
}

TEST_F(TutorialCopy, AnElementUnderNoCanvasGivesNoCopy) {
    engine::SceneObject* loose = engine::SceneObject::CreateWith<engine::RectTransform>("Loose");
    // A root with a rect but no canvas above the element, unlike the fixture's screen.
    auto* orphan = Element(loose, {0, 0});
    EXPECT_EQ(TutorialRenderer::CloneElement(orphan, renderer->GetComponent<engine::Canvas>()), nullptr);
    EXPECT_FALSE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
}  // namespace tutorials::test
