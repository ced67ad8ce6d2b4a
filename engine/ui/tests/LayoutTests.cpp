/*
 * Lays out small groups of boxes and compares the resulting rects with values worked out by hand.
 * MakeGroup gives each child a preferred size, a rebuild follows from a frame step or an explicit
 * call, and InParent converts the outcome for ExpectRect. Positions count up from the lower-left
 * corner while top padding and stacking count down from the top, so many expected y values are the
 * group's height minus something.
 */
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/tests/UiTestScene.h"

using namespace engine;
using engine::test::UiScene;

namespace {

// A child's rect in its parent's space, measured from the parent's lower-left corner.
Rect InParent(RectTransform* child) {
    auto* parent = static_cast<RectTransform*>(child->Parent());
    Rect r = child->Rect();
    Vector3 p = child->LocalPosition();
    Rect pr = parent->Rect();
    // LocalPosition is measured between pivots, and each rect's x and y lead from its pivot to its
    // lower-left corner, so this cancels both pivots. With centred pivots, a 200 wide child at 0
    // in a 400 wide parent gives 0 - 100 + 200 = 100.
    return {p.x + r.x - pr.x, p.y + r.y - pr.y, r.width, r.height};
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

struct Layouts : UiScene {
    RectTransform* group = nullptr;
    std::vector<RectTransform*> children;

    template <class G>
    G* MakeGroup(Vector2 size, std::vector<Vector2> preferred) {
        group = Box("Group", CanvasRect(), {0, 0, size.x, size.y}, false);
        G* g = group->GetSceneObject()->template AddComponent<G>();
        for (size_t i = 0; i < preferred.size(); ++i) {
            // The 10 x 10 start size shows through on an axis the group does not control.
            RectTransform* c = Box("Child" + std::to_string(i), group, {0, 0, 10, 10});
            auto* le = c->GetSceneObject()->AddComponent<LayoutElement>();
            le->SetPreferredWidth(preferred[i].x);
            le->SetPreferredHeight(preferred[i].y);
            children.push_back(c);
        }
        return g;
    }
};

TEST_F(Layouts, HorizontalGroupPlacesChildrenWithPaddingAndSpacing) {
    auto* g = MakeGroup<HorizontalLayoutGroup>({400, 200}, {{100, 40}, {50, 60}, {30, 20}});
    g->SetPadding(RectOffset(10, 20, 5, 5));
    g->SetSpacing(4);
    // Children keep their preferred widths, so x runs 10, 10 + 100 + 4 = 114, 114 + 50 + 4 = 168.
    // Heights are still stretched to 200 - 5 - 5 = 190.
    g->SetChildForceExpandWidth(false);
    e.Step();  // rebuilt in the frame's canvas update
    ExpectRect(InParent(children[0]), {10, 5, 100, 190}, "first");
    ExpectRect(InParent(children[1]), {114, 5, 50, 190}, "second");
    ExpectRect(InParent(children[2]), {168, 5, 30, 190}, "third");

    g->SetChildAlignment(TextAnchor::MiddleRight);
    g->SetChildForceExpandHeight(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // Content 100+50+30+2*4 = 188 wide, right-aligned inside 400-20.
    ExpectRect(InParent(children[0]), {192, 80, 100, 40}, "first, right-aligned");
    // x is 192 + 100 + 4 + 50 + 4 = 350, and y is (200 - 20) / 2 = 90.
    ExpectRect(InParent(children[2]), {350, 90, 30, 20}, "third, centred vertically");
}

TEST_F(Layouts, VerticalGroupStacksFromTheTop) {
    auto* g = MakeGroup<VerticalLayoutGroup>({300, 300}, {{100, 40}, {80, 60}});
    g->SetPadding(RectOffset(0, 0, 10, 0));
    g->SetSpacing(5);
    g->SetChildForceExpandHeight(false);
    // Widths stay at the boxes' own 10 instead of the preferred 100 and 80.
    g->SetChildControlWidth(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // The first child's lower edge is 300 - 10 - 40 = 250, the second's 250 - 5 - 60 = 185.
    ExpectRect(InParent(children[0]), {0, 250, 10, 40}, "first");
    ExpectRect(InParent(children[1]), {0, 185, 10, 60}, "second");

    children[0]->GetSceneObject()->SetActive(false);
    e.Step();
    // The second child moves up into the first place: 300 - 10 - 60 = 230, with no spacing left
    // over.
    ExpectRect(InParent(children[1]), {0, 230, 10, 60}, "an inactive child leaves the layout");
}

TEST_F(Layouts, GridFillsRowsOfCells) {
    // The tiny preferred sizes would show up in the rects if the grid used them instead of the
    // cell size.
    auto* g = MakeGroup<GridLayoutGroup>({400, 400}, std::vector<Vector2>(5, {1, 1}));
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    g->SetPadding(RectOffset(7, 0, 3, 0));
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    for (int i = 0; i < 5; ++i) {
        // Cell 3 is in column 1 of row 1: x = 7 + 110 = 117, top = 3 + 55 = 58, and so y = 400 -
        // 58 - 50 = 292.
        float x = 7 + 110.0f * (i % 2);
        float top = 3 + 55.0f * (i / 2);
        ExpectRect(InParent(children[i]), {x, 400 - top - 50, 100, 50}, "cell " + std::to_string(i));
    }
    // Five cells in two columns make three rows; the last one has no spacing after it, hence the -
    // 5.
    EXPECT_NEAR(g->PreferredHeight(), 3 + 3 * 55 - 5, 1e-4);
}

TEST_F(Layouts, ContentSizeFitterTakesThePreferredSize) {
    auto* g = MakeGroup<VerticalLayoutGroup>({300, 10}, {{100, 40}, {80, 60}});
    g->SetPadding(RectOffset(0, 0, 10, 20));
    g->SetSpacing(5);
    auto* fitter = group->GetSceneObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    e.Step();
    // Both paddings, both preferred heights and one gap add up to 135, whatever the starting
    // height of 10.
    EXPECT_NEAR(group->Rect().height, 10 + 40 + 5 + 60 + 20, 1e-4);

    RectTransform* label = Box("Label", CanvasRect(), {0, 0, 100, 10}, false);
    auto* text = label->GetSceneObject()->AddComponent<Text>();
    text->SetFontSize(20);  // 10 per character, 24 per line: 10 characters to a line
    text->SetText("<b>hello</b> world foo");
    label->GetSceneObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    e.Step();
    EXPECT_NEAR(label->Rect().height, 48, 1e-4) << "\"hello\" / \"world foo\"; tags take no room";
    // The preferred width ignores wrapping: 15 visible characters of 10 each.
    EXPECT_NEAR(text->PreferredWidth(), 150, 1e-4);
    text->SetText("hello world foo bar baz qux");
    e.Step();
    // A space counts as a character, so "bar baz qux" with 11 does not fit on one line; four lines
    // of 24 make 96.
    EXPECT_NEAR(label->Rect().height, 96, 1e-4) << "hello / world foo / bar baz / qux";
}

TEST_F(Layouts, AspectRatioFitterFitsInsideItsParent) {
    RectTransform* parent = Box("Parent", CanvasRect(), {0, 0, 400, 200}, false);
    RectTransform* child = Box("Child", parent, {0, 0, 10, 10});
    child->SetPivot({0.5f, 0.5f});
    auto* f = child->GetSceneObject()->AddComponent<AspectRatioFitter>();
    f->SetAspectRatio(1);
    f->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    // No step comes before this check, so setting the mode must resize the child at once. The
    // parent's height limits the square to 200, centred at (400 - 200) / 2 = 100.
    ExpectRect(InParent(child), {100, 0, 200, 200}, "fit");
    f->SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    // Now the parent's width decides: the square is 400 high and sticks out by 100 below and
    // above.
    ExpectRect(InParent(child), {0, -100, 400, 400}, "envelope");
}

}  // namespace
