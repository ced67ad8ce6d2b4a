/*
 * Each test renders elements at chosen places, steps the engine once so that the layout is
 * applied, and compares where the overlay's parts ended up: arrow, dialog, skip button and avatar
 * image. One renderer serves all cases of a test, so each case ends with Dismiss and anything
 * moved by the previous one must be reset or placed anew.
 */
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "tutorials/AvatarPointedRenderer.h"
#include "tutorials/PointedRenderer.h"
#include "tutorials/TopicRenderer.h"
#include "tutorials/tests/OverlayTestSupport.h"

namespace tutorials::test {
namespace {

using RendererPlacement = OverlayTest;

// Corners run from bottom left at 0 to top right at 2. The index is not checked, so callers must
// handle the -1 of the case table themselves.
engine::Vector3 Corner(const engine::RectTransform* rect, int index) {
    std::array<engine::Vector3, 4> c;
    rect->GetWorldCorners(c);
    return c[static_cast<size_t>(index)];
}

TEST_F(RendererPlacement, PointedArrowAtTheAnchorAndDialogAttachedToIt) {
    struct Case {
        AnchorPosition anchor;
        ArrowOrientation orientation;
        int corner;  // -1: the centre
        float arrowZ;
        engine::Vector2 dialogPivot;
    };
    const Case cases[] = {
        {AnchorPosition::TopRight, ArrowOrientation::UpRight, 2, 135, {0.5f, 1}},
        {AnchorPosition::Center, ArrowOrientation::Unspecified, -1, 0, {0.5f, 0.5f}},
    };
    auto* renderer = Overlay<PointedRenderer>();
    ASSERT_NE(renderer, nullptr);
    for (const Case& c : cases) {
        TestElement* element = Element(screen, {-120, 150});
        element->SetAnchor(c.anchor);
        element->SetArrowOrientation(c.orientation);
        renderer->Render(element, nullptr, true);
        e.Step(1);
        engine::RectTransform* rect = RectOf(element);
        // The centre is the midpoint of two opposite corners. For a 200 x 100 element at (-120,
        // 150) these are (-220, 100) and (-20, 200) in the screen's own units, giving (-120, 150)
        // again.
        engine::Vector3 expected = c.corner < 0 ? (Corner(rect, 0) + Corner(rect, 2)) * 0.5f : Corner(rect, c.corner);
        engine::RectTransform* arrow = renderer->_rectArrow.Get();
        ExpectNear(arrow->Position(), {expected.x, expected.y, 0});
        // Turned vectors are compared instead of angles, because one rotation has several angles:
        // 135 and -225 degrees both turn right into about (-0.71, 0.71).
        engine::Vector3 turned = arrow->Rotation() * engine::Vector3::Right();
        engine::Vector3 wanted = engine::Quaternion::Euler(0, 0, c.arrowZ) * engine::Vector3::Right();
        ExpectNear(turned, wanted);
        engine::RectTransform* dialog = renderer->_rectDialog.Get();
        EXPECT_EQ(dialog->Pivot(), c.dialogPivot);
        // With the pivot checked above, this pins the dialog: its pivot point lies on the anchor.
        ExpectNear(dialog->Position(), renderer->_rectAnchor->Position());
        renderer->Dismiss();
    }
}

TEST_F(RendererPlacement, SkipButtonGivesWayOnlyToAnElementUnderItsUsualPlace) {
    auto* renderer = Overlay<PointedRenderer>();
    ASSERT_NE(renderer, nullptr);
    engine::RectTransform* skip = RectOf(renderer->_buttonSkip.Get());
    engine::Vector3 usual = renderer->_skipPosition->Position();
    engine::Vector3 backup = renderer->_skipBackupPosition->Position();
    // If the two places coincided, the cases below could not tell them apart.
    ASSERT_NE(usual, backup);
    // The skip button stands at its usual place, (260, 600) sized 180 x 70.
    struct Case {
        engine::Vector2 elementPosition;
        bool skippable;
        engine::Vector3 expected;
    };
    // The skip button spans 565 to 635 vertically. An element 100 high at y 685 starts at 635, so
    // the edges meet without overlapping and the button keeps its place. At (260, 600) the element
    // shares the button's centre.
    const Case cases[] = {
        {{260, 600}, true, backup},   // under the usual place
        {{260, 685}, false, usual},   // 100 high, bottom edge touching the skip button's top
    };
    for (const Case& c : cases) {
        // The first case leaves the button at its backup place, so it is put back before the next.
        skip->SetPosition(usual);
        TestElement* element = Element(screen, c.elementPosition, {100, 100});
        renderer->Render(element, nullptr, c.skippable);
        e.Step(1);
        ExpectNear(skip->Position(), c.expected);
        EXPECT_EQ(skip->GetSceneObject()->ActiveSelf(), c.skippable);
        renderer->Dismiss();
    }
}

TEST_F(RendererPlacement, TopicDialogStandsAtItsFixedPlace) {
    auto* renderer = Overlay<TopicRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The two elements lie in opposite parts of the screen, yet the dialog must sit on the
    // renderer's own anchor for both.
    for (engine::Vector2 position : {engine::Vector2{-200, 400}, engine::Vector2{150, -300}}) {
        TestElement* element = Element(screen, position);
        renderer->Render(element, nullptr, false);
        e.Step(1);
        ExpectNear(renderer->_rectDialog->Position(), renderer->_rectAnchor->Position());
        EXPECT_FALSE(renderer->_buttonSkip->GetSceneObject()->ActiveSelf());
        renderer->Dismiss();
    }
}

TEST_F(RendererPlacement, AvatarImageHiddenWhenItWouldCoverTheElementOrDialog) {
    auto* renderer = Overlay<AvatarPointedRenderer>();
    ASSERT_NE(renderer, nullptr);
    engine::RectTransform* avatar = RectOf(renderer->_imageAvatar.Get());
    // Read before any render; the shared geometry lets this local position serve as an element
    // position in the first case.
    engine::Vector3 avatarPlace = avatar->LocalPosition();  // screen and overlay share their geometry
    struct Case {
        engine::Vector2 elementPosition;
        bool shown;
    };
    // The dialog hangs to the right of an element's right midpoint, clear of the avatar.
    const Case cases[] = {{{avatarPlace.x, avatarPlace.y}, false}, {{-200, 300}, true}};
    // The hidden case comes first, so the second also proves that the avatar is switched on again.
    // There the element is 120 wide at x -200, which puts its right midpoint at x -140.
    for (const Case& c : cases) {
        TestElement* element = Element(screen, c.elementPosition, {120, 120});
        element->SetAnchor(AnchorPosition::RightMidpoint);
        element->SetArrowOrientation(ArrowOrientation::LeftUp);
        renderer->Render(element, nullptr, false);
        e.Step(1);
        EXPECT_EQ(avatar->GetSceneObject()->ActiveSelf(), c.shown);
        renderer->Dismiss();
    }
}

}  // namespace
}  // namespace tutorials::test
