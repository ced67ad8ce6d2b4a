// The legacy game's panels on the phone's reference screen: shown, every graphic lies on the
// screen and every text is legible.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LegibilityCheck.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "legacymap/BadgesSequence.h"
#include "legacymap/ComicPanel.h"
#include "legacymap/InsufficientTokensPanel.h"
#include "legacymap/ItemInfoPanel.h"
#include "legacymap/ItemsCollectionPanel.h"
#include "legacymap/PreviewModeParts.h"
#include "legacymap/QuickRecapPanel.h"
#include "legacymap/RightBarPanel.h"
#include "legacymap/TokenThrowPanel.h"
#include "legacymap/tests/LegacyTestSupport.h"

namespace legacyscreenlayouttests {

using namespace legacymap;

// Axis-aligned bounds in world coordinates. Inside counts touching edges as inside, and slack
// widens the outer box by that much on each of its four sides, so a positive slack forgives small
// overhangs.
struct Box {
    float left, bottom, right, top;
    bool Inside(const Box& outer, float slack) const {
        return left >= outer.left - slack && right <= outer.right + slack && bottom >= outer.bottom - slack &&
               top <= outer.top + slack;
    }
};

// Takes corner 0 as bottom left and corner 2 as top right, the two ends of the diagonal. That
// gives the true bounds for an upright rect; a turned or mirrored one would yield a box that is
// not its extent.
Box WorldBox(const engine::RectTransform& rect) {
    std::array<engine::Vector3, 4> c;
    rect.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Whether a rect mask above `object` (below `root`) clips it: a scrolled strip's pages beside
// the window are hidden by design.
bool UnderMask(engine::SceneObject* object, engine::SceneObject* root) {
    // The walk begins at the parent and ends before root is examined, so neither a mask on the
    // object itself nor one on the panel's root excuses a graphic from the screen check.
    for (engine::Transform* t = object->GetTransform()->Parent(); t && t->GetSceneObject() != root; t = t->Parent())
        if (t->GetSceneObject()->GetComponent<engine::RectMask2D>()) return true;
    return false;
}

// One row of the parameter table. The name becomes the test's suffix, so it must be unique and
// made of characters GoogleTest accepts in names; create returns the base Component so that
// unrelated panel classes fit one table.
struct PanelCase {
    const char* name;
    std::function<engine::Component*(engine::Transform*)> create;
};

// Members are initialised in declaration order: the engine has to exist before the canvas object
// is created in it, and the constructor body then turns that object into a canvas.
struct LegacyScreenLayout : ::testing::TestWithParam<PanelCase> {
    engine::Engine e{legacytest::Options()};
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
    LegacyScreenLayout() { core::PanelLayout::MakeCanvas(*canvas, 0); }
};

TEST_P(LegacyScreenLayout, ThePanelShownLiesOnTheScreenWithLegibleTexts) {
    engine::Component* panel = GetParam().create(canvas->GetTransform());
    ASSERT_NE(panel, nullptr);
    engine::SceneObject* root = panel->GetSceneObject();
    // One frame runs on the panel as its builder left it, before the test forces it visible.
    e.Step(1);
    // Shown: faded in (the groups the builder made; the parts a panel keeps hidden stay hidden).
    root->SetActive(true);
    // Raising the alpha does not activate anything, so a part switched off through its active flag
    // is unaffected by this loop.
    for (engine::CanvasGroup* group : root->GetComponentsInChildren<engine::CanvasGroup>()) group->SetAlpha(1);
    e.Step(1);
    // Rebuilds pending layout now, because the corners read below would otherwise be those from
    // before the panel was shown.
    engine::Canvas::ForceUpdateCanvases();

    const Box screen = WorldBox(*core::PanelLayout::RectOf(canvas));
    // One 750th of the canvas width in world units, used as the slack. If the canvas spans 1500
    // world units, a graphic may overhang by 2.
    const float pixel = (screen.right - screen.left) / 750;
    for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) {
        auto* rect = core::PanelLayout::RectOf(g->GetSceneObject());
        // A rect without width covers nothing and is skipped, as is a graphic clipped by a mask
        // inside the panel. Height is not looked at here, so a flat but wide rect is still
        // checked.
        if (!rect || rect->Rect().width <= 0 || UnderMask(g->GetSceneObject(), root)) continue;
        EXPECT_TRUE(WorldBox(*rect).Inside(screen, pixel)) << g->GetSceneObject()->Name() << " leaves the screen";
    }
    // Each problem is added as a failure of its own, so one run names all the texts to correct
    // instead of stopping at the first.
    for (const engine::LegibilityProblem& p : engine::FindLegibilityProblems()) ADD_FAILURE() << p.path << ": " << p.what;
}

// The panels the legacy game shows over its map and camera view.
INSTANTIATE_TEST_SUITE_P(
    Panels, LegacyScreenLayout,
    ::testing::Values(PanelCase{"Comic", [](engine::Transform* p) -> engine::Component* { return ComicPanel::Create(p); }},
                      PanelCase{"ItemInfo", [](engine::Transform* p) -> engine::Component* { return ItemInfoPanel::Create(p); }},
                      PanelCase{"QuickRecap",
                                [](engine::Transform* p) -> engine::Component* { return QuickRecapPanel::Create(p); }},
                      PanelCase{"TokenThrow",
                                [](engine::Transform* p) -> engine::Component* { return TokenThrowPanel::Create(p); }},
                      PanelCase{"InsufficientTokens",
                                [](engine::Transform* p) -> engine::Component* {
                                    // This panel is put into a concrete state through Show,
                                    // whereas the other rows hand back what Create returns. The
                                    // call happens before the test's first frame.
                                    InsufficientTokensPanel* panel = InsufficientTokensPanel::Create(p);
                                    panel->Show(true, true, false);
                                    return panel;
                                }},
                      PanelCase{"Badges", [](engine::Transform* p) -> engine::Component* { return BadgesSequence::Create(p); }},
                      PanelCase{"ItemsCollection",
                                [](engine::Transform* p) -> engine::Component* { return ItemsCollectionPanel::Create(p); }},
                      PanelCase{"RightBar", [](engine::Transform* p) -> engine::Component* { return RightBarPanel::Create(p); }},
                      PanelCase{"PreviewMode",
                                [](engine::Transform* p) -> engine::Component* { return PreviewModeParts::Create(p); }}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

}  // namespace legacyscreenlayouttests
