/*
 * Sends touches, taps, back presses and host taps into a small canvas and checks which object gets
 * which event. Boxes are laid out in canvas units, and results are read from click counters or
 * from the log that Log() attaches to an object. Injected touches are followed by an engine step
 * before the result is checked, so the number and order of steps are part of each scenario.
 */
#include "engine/core/HostChannel.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/tests/UiTestScene.h"

using namespace engine;
using engine::test::UiScene;

namespace {

// Two overlapping buttons: Back fills the canvas, and Front sits in a panel that carries a canvas
// group. Front covers 200..400 by 200..300 in canvas units, its own offset of 100 added to the
// panel's 100.
struct HitTesting : UiScene {
    Button* back = nullptr;
    Button* front = nullptr;
    CanvasGroup* panelGroup = nullptr;
    RectTransform* panel = nullptr;
    int backClicks = 0, frontClicks = 0;

    void SetUp() override {
        UiScene::SetUp();
        Build();
    }

    // Kept apart from SetUp so that a test can lay out the boxes again on a new canvas.
    void Build() {
        RectTransform* b = Box("Back", CanvasRect(), {0, 0, 1080, 1920});
        back = b->GetSceneObject()->AddComponent<Button>();
        back->onClick += [this] { ++backClicks; };
        panel = Box("Panel", CanvasRect(), {100, 100, 800, 800});
        panelGroup = panel->GetSceneObject()->AddComponent<CanvasGroup>();
        RectTransform* f = Box("Front", panel, {100, 100, 200, 100});
        front = f->GetSceneObject()->AddComponent<Button>();
        front->onClick += [this] { ++frontClicks; };
    }
};

TEST_F(HitTesting, CanvasGroupsDecideWhoGetsTheTap) {
    struct Case {
        const char* what;
        std::function<void(HitTesting&)> arrange;
        int front, back;
    };
    // The two numbers are the expected clicks on Front and Back; 0, 0 means that neither button
    // reacted, whether the tap was swallowed or hit nothing.
    std::vector<Case> cases = {
        {"plain", [](HitTesting&) {}, 1, 0},
        {"group not interactable: the front button swallows the tap",
         [](HitTesting& t) { t.panelGroup->SetInteractable(false); }, 0, 0},
        {"group lets rays through: the back button gets it",
         [](HitTesting& t) { t.panelGroup->SetBlocksRaycasts(false); }, 0, 1},
        {"a child group ignoring its parents blocks again",
         [](HitTesting& t) {
             t.panelGroup->SetBlocksRaycasts(false);
             auto* g = t.front->GetSceneObject()->AddComponent<CanvasGroup>();
             // The panel's group still lets rays through, but this one no longer inherits that, so
             // Front is hit again.
             g->SetIgnoreParentGroups(true);
         },
         1, 0},
        {"front hidden: the panel's own image blocks",
         [](HitTesting& t) { t.front->GetSceneObject()->SetActive(false); }, 0, 0},
        {"raycaster disabled: nothing is hit",
         [](HitTesting& t) { t.canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, 0, 0},
        {"not a raycast target: passes to the panel",
         [](HitTesting& t) { t.front->GetComponent<Image>()->SetRaycastTarget(false); }, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new canvas and boxes, as the rows disable or hide parts of the scene.
        // The counters belong to the fixture and outlive the boxes, so they are zeroed by hand.
        BuildCanvas();
        Build();
        backClicks = frontClicks = 0;
        c.arrange(*this);
        TapAt({300, 250});  // inside Front (panel origin 100 + 100..300, 100 + 100..200)
        EXPECT_EQ(frontClicks, c.front);
        EXPECT_EQ(backClicks, c.back);
    }
}

TEST_F(HitTesting, NonInteractableButtonStillCatchesThePointer) {
    front->SetInteractable(false);
    auto hits = events->RaycastAll(Vector2(300, 250));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().sceneObject.Get(), front->GetSceneObject());
    TapAt({300, 250});
    // The sum covers both ways to fail: Front reacting although disabled, or the tap falling
    // through to Back.
    EXPECT_EQ(frontClicks + backClicks, 0);
}

TEST_F(HitTesting, MasksClipTheirChildren) {
    // The child spans 800..1100 on both axes while the panel ends at 900, so only its 800..900
    // corner remains under the mask.
    RectTransform* child = Box("Child", panel, {700, 700, 300, 300});  // pokes out of the panel
    Log(child->GetSceneObject());
    panel->GetSceneObject()->AddComponent<Mask>();
    TapAt({950, 950});  // inside the child, outside the panel
    EXPECT_EQ(Count("Child:click"), 0);
    // The clipped part must not swallow the tap either; it reaches the button behind.
    EXPECT_EQ(backClicks, 1);
    TapAt({850, 850});  // inside both
    EXPECT_EQ(Count("Child:click"), 1);
}

TEST_F(UiScene, LaterSiblingsAndHigherSortingOrdersAreOnTop) {
    Box("A", CanvasRect(), {0, 0, 500, 500});
    RectTransform* b = Box("B", CanvasRect(), {0, 0, 500, 500});
    // Names of all objects hit at a point, topmost first.
    auto names = [&](Vector2 p) {
        std::vector<std::string> out;
        for (auto& r : events->RaycastAll(p)) out.push_back(r.sceneObject->Name());
        return out;
    };
    EXPECT_EQ(names({10, 10}), (std::vector<std::string>{"B", "A"}));
    // The first sibling is drawn first and so lies beneath the later ones.
    b->SetAsFirstSibling();
    EXPECT_EQ(names({10, 10}), (std::vector<std::string>{"A", "B"}));

    SceneObject* overlay = SceneObject::CreateWith<RectTransform>("Overlay");
    Canvas* top = overlay->AddComponent<Canvas>();
    overlay->AddComponent<GraphicRaycaster>();
    Box("Popup", overlay->GetTransform(), {0, 0, 100, 100});
    // The sorting order moves the whole overlay canvas: at 5 Popup comes before both boxes, at -5
    // it comes after them.
    top->SetSortingOrder(5);
    EXPECT_EQ(names({10, 10}).front(), "Popup");
    top->SetSortingOrder(-5);
    EXPECT_EQ(names({10, 10}).front(), "A");
    EXPECT_EQ(names({10, 10}).back(), "Popup");
}

TEST_F(UiScene, DragOnAButtonMovesTheScrollViewAndDoesNotClick) {
    RectTransform* view = Box("View", CanvasRect(), {0, 0, 1080, 1000});
    auto* scroll = view->GetSceneObject()->AddComponent<ScrollRect>();
    // From -1000 the 2000 high content reaches up to 1000, level with the top of the view, which
    // leaves 1000 units to scroll.
    RectTransform* content = Box("Content", view, {0, -1000, 1080, 2000}, false);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // With inertia the content could glide on after the release and spoil the measured distance.
    scroll->SetInertia(false);
    // 1200 inside content that starts at -1000 puts the item at 200..400 in the view, so the touch
    // at (300, 300) lands on it.
    RectTransform* item = Box("Item", content, {100, 1200, 400, 200});
    int clicks = 0;
    item->GetSceneObject()->AddComponent<Button>()->onClick += [&] { ++clicks; };
    Log(item->GetSceneObject());
    e.Step();

    Vector2 start = content->AnchoredPosition();
    InputInjector::TouchDown(0, {300, 300});
    e.Step();
    for (float y : {330.0f, 360.0f, 400.0f}) {
        InputInjector::TouchMove(0, {300, y});
        e.Step();
    }
    InputInjector::TouchUp(0);
    e.Step(2);
    EXPECT_NEAR(content->AnchoredPosition().y - start.y, 70, 1e-3)
        << "measured from where the drag began (y 330)";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Count("Item:down"), 1);
    EXPECT_EQ(Count("Item:up"), 1) << "the drag takes over the press";

    // The content has moved up by 70, so the item now spans 270..470 and y 400 is still inside it.
    TapAt({300, 400});
    EXPECT_EQ(clicks, 1) << "a tap without movement still clicks";
}

TEST_F(UiScene, EnterExitAndPointerOverFollowTheFinger) {
    RectTransform* a = Box("A", CanvasRect(), {0, 0, 100, 100});
    Log(a->GetSceneObject());
    InputInjector::TouchDown(0, {50, 50});
    e.Step();
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject()) << "no mouse on a phone";
    InputInjector::TouchMove(0, {500, 500});
    e.Step();
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    InputInjector::TouchUp(0);
    e.Step();
    // No click is logged, because the finger had left A before it was lifted.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "A:up"}));

    // An object that takes drags gets them itself; the press stays with it (no up on drag).
    log.clear();
    RectTransform* d = Box("D", CanvasRect(), {200, 0, 100, 100});
    Log<test::DragLog>(d->GetSceneObject());
    InputInjector::TouchDown(0, {250, 50});
    e.Step();
    InputInjector::TouchMove(0, {250, 80});
    e.Step();
    InputInjector::TouchUp(0);
    e.Step();
    // At (250, 80) the finger is still over D, so the release clicks as well; up and click come
    // before the end of the drag.
    EXPECT_EQ(log, (std::vector<std::string>{"D:enter", "D:down", "D:begindrag", "D:drag", "D:up", "D:click",
                                             "D:enddrag", "D:exit"}));
}

TEST_F(UiScene, BackButtonRaisesTheEventSystemDelegate) {
    int backs = 0;
    events->BackButton += [&] { ++backs; };
    InputInjector::BackButton();
    // The extra frames would expose a press that is reported more than once.
    e.Step(3);
    EXPECT_EQ(backs, 1);
}

TEST_F(UiScene, HostTapClicksByPathAndHonoursBlockers) {
    RectTransform* panel = Box("Panel", CanvasRect(), {0, 0, 1080, 1920}, false);
    RectTransform* ok = Box("Ok", panel, {400, 400, 200, 100});
    int clicks = 0;
    ok->GetSceneObject()->AddComponent<Button>()->onClick += [&] { ++clicks; };
    EXPECT_TRUE(e.Host().Tap("Canvas/Panel/Ok"));
    EXPECT_EQ(clicks, 1);

    RectTransform* cover = Box("Cover", CanvasRect(), {0, 0, 1080, 1920});
    Log(cover->GetSceneObject());
    // The result tells whether the named object got the tap, not whether anything did: here it is
    // false although Cover is clicked.
    EXPECT_FALSE(e.Host().Tap("Canvas/Panel/Ok"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Count("Cover:click"), 1) << "the tap lands on what covers the button";
    EXPECT_FALSE(e.Host().Tap("Canvas/Nope"));

    events->SetEnabled(false);
    // With the cover out of the way, only the disabled event system can be what stops the tap.
    cover->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(e.Host().Tap("Canvas/Panel/Ok"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScene, SendClickGoesToTheObjectItself) {
    RectTransform* parent = Box("Parent", CanvasRect(), {0, 0, 100, 100});
    RectTransform* child = Box("Child", parent, {0, 0, 10, 10});
    Log(parent->GetSceneObject());
    // Child has no click handler, and the click must not climb to Parent, whose log would show it.
    EXPECT_FALSE(events->SendClick(*child->GetSceneObject()));
    EXPECT_TRUE(events->SendClick(*parent->GetSceneObject()));
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:click"}));
}

}  // namespace
