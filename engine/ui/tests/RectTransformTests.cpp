/*
 * Checks how rects follow their anchors, how a canvas scales and places itself, how screen points
 * map to local ones, and which canvas counts as root. Results are read straight after a change,
 * with no frame stepped in between, so the getters have to give current values. Box puts anchors
 * and pivot at the parent's lower-left, which makes many expected positions plain sums of offsets.
 */
#include <functional>
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/tests/UiTestScene.h"

using namespace engine;
using engine::test::UiScene;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST_F(UiScene, StretchedAnchorsFollowTheParent) {
    RectTransform* parent = Box("Parent", CanvasRect(), {0, 0, 400, 200}, false);
    RectTransform* child = Box("Child", parent, {0, 0, 10, 10}, false);
    // The anchors span half of the parent's 400 and all of its 200. The size delta is added to
    // that span: 200 - 20 = 180 wide and 200 high. Rect() is measured from the pivot, here the
    // centre, hence -90 and -100.
    child->Set({0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    EXPECT_EQ(child->Rect(), Rect(-90, -100, 180, 200));
    ExpectNear(child->LocalPosition(), {200, 100}, "pivot at the middle of the anchors");

    // The size delta becomes the wanted size minus the anchor span, 300 - 200 = 100. It is kept
    // when the parent widens to 800, giving 400 + 100 = 500.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(child->SizeDelta().x, 100, 1e-4);
    EXPECT_NEAR(child->Rect().width, 300, 1e-4);

    parent->SetSizeDelta({800, 200});
    EXPECT_NEAR(child->Rect().width, 500, 1e-4) << "the span of the anchors grows with the parent";
    ExpectNear(child->LocalPosition(), {400, 100});

    // The parent's top is at 200, so an inset of 10 and a size of 50 put the edges at 190 and 140.
    // Corner 0 is the lower-left and corner 1 the upper-left.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    std::array<Vector3, 4> corners;
    child->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 190, 1e-3) << "top edge 10 below the parent's";
    EXPECT_NEAR(corners[0].y, 140, 1e-3);

    // Both offsets are read before either is written, because the setters change the position and
    // size they derive from. Moving only the left edge by 5 takes the width from 500 to 495.
    Vector2 offsetMin = child->OffsetMin(), offsetMax = child->OffsetMax();
    child->SetOffsetMin(offsetMin + Vector2(5, 0));
    child->SetOffsetMax(offsetMax);
    EXPECT_NEAR(child->Rect().width, 495, 1e-3);
    ExpectNear(child->OffsetMax(), offsetMax);
}

TEST_F(UiScene, LocalPositionWrittenDirectlyReadsBackAsAnchoredPosition) {
    RectTransform* parent = Box("Parent", CanvasRect(), {100, 100, 400, 200}, false);
    RectTransform* child = Box("Child", parent, {10, 20, 50, 50}, false);
    ExpectNear(child->AnchoredPosition(), {10, 20});
    child->SetLocalPosition(Vector3(30, 40, 0));  // anchors and pivot at the parent's lower-left
    ExpectNear(child->AnchoredPosition(), {30, 40});

    Vector3 world = child->Position();
    // The child's pivot is at (100 + 30, 100 + 40) in the canvas, so its anchored position has to
    // be rewritten to (130, 140) for it to stay in place.
    child->SetParent(CanvasRect(), true);
    EXPECT_TRUE(child->Position() == world) << "re-parenting keeps the world position";
    ExpectNear(child->AnchoredPosition(), {130, 140});
    child->SetParent(parent, false);
    ExpectNear(child->AnchoredPosition(), {130, 140},
               "without keeping world position the anchored values stay");
}

TEST_F(UiScene, ScalerSizesTheRootCanvas) {
    Screen::SetResolution(1080, 2160);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});
    struct Case {
        float match, scale;
    };
    // The screen is 2 times the reference in width and 2.25 times in height. Match 0 takes the
    // width's ratio, 1 the height's, and 0.5 their geometric mean, about 2.12.
    for (Case c : {Case{0, 2.0f}, Case{1, 2.25f}, Case{0.5f, std::sqrt(2.0f * 2.25f)}}) {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4) << c.match;
        EXPECT_NEAR(CanvasRect()->Rect().height, 2160 / c.scale, 1e-2);
        EXPECT_NEAR(CanvasRect()->LocalScale().x, c.scale, 1e-5);
    }
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(1.5f);
    EXPECT_NEAR(canvas->ScaleFactor(), 1.5f, 1e-6);
}

TEST_F(UiScene, WorldCornersAndScreenPointsInAScaledCanvas) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});  // scale 2 on the 1080 x 1920 screen
    RectTransform* box = Box("Box", CanvasRect(), {0, 0, 1, 1});
    // The canvas is 540 x 960 units, so its centre is (270, 480). The box spans x 230 to 330 and y
    // 455 to 505, which scale 2 turns into pixels 460 to 660 and 910 to 1010.
    box->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50});
    std::array<Vector3, 4> corners;
    box->GetWorldCorners(corners);
    ExpectNear(corners[0], {460, 910}, "lower-left");
    ExpectNear(corners[2], {660, 1010}, "upper-right");

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {660, 1010}, nullptr, local));
    ExpectNear(local, {50, 25});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {461, 911}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {459, 911}));
    ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, box->TransformPoint(Vector3(-50, 25, 0))),
               {460, 1010});
}

TEST_F(UiScene, CameraSpaceCanvasFillsTheCameraView) {
    SceneObject* camObject = SceneObject::Create("Camera");
    auto* cam = camObject->AddComponent<Camera>();
    // A camera away from the origin shows whether the canvas is placed relative to it.
    camObject->GetTransform()->SetPosition(Vector3(3, 4, -10));
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(5);
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetPlaneDistance(20);
        canvas->SetWorldCamera(cam);
        RectTransform* box = Box("Box", CanvasRect(), {0, 0, 1, 1});
        // With no scaler a canvas unit is a pixel, so the box covers 980 to 1080 by 1820 to 1920
        // and (1030, 1870) is its middle.
        box->Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});  // the screen's top-right corner

        Vector2 local;
        ASSERT_TRUE(
            RectTransformUtility::ScreenPointToLocalPointInRectangle(CanvasRect(), {540, 960}, cam, local));
        ExpectNear(local, {0, 0}, "the screen centre is the canvas centre");
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {1080, 1920}, cam, local));
        ExpectNear(local, {0, 0}, "the screen corner is the box's pivot");
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {1030, 1870}, cam));
        ExpectNear(RectTransformUtility::WorldToScreenPoint(cam, box->Position()), {1080, 1920});
        ASSERT_FALSE(events->RaycastAll(Vector2(1030, 1870)).empty());
        EXPECT_EQ(events->RaycastAll(Vector2(1030, 1870)).front().sceneObject.Get(), box->GetSceneObject());
        // The canvas is reused for the perspective pass, whose raycast must not find this box.
        DestroyImmediate(box->GetSceneObject());
    }
}

// The canvas above a canvas, the root canvas and a graphic's canvas are kept between frames; each
// change of the hierarchy, of the canvases on it or of their enabled flags shows at once.
TEST_F(UiScene, NestedCanvasesFollowEveryChangeAbove) {
    RectTransform* mid = Box("Mid", CanvasRect(), {0, 0, 500, 500}, false);
    RectTransform* leaf = Box("Leaf", mid, {0, 0, 100, 100});
    Canvas* midCanvas = mid->GetSceneObject()->AddComponent<Canvas>();
    Canvas* leafCanvas = leaf->GetSceneObject()->AddComponent<Canvas>();
    auto* image = leaf->GetSceneObject()->GetComponent<Image>();
    SceneObject* elsewhere = SceneObject::CreateWith<RectTransform>("Elsewhere");
    Canvas* elsewhereCanvas = elsewhere->AddComponent<Canvas>();
    struct Case {
        const char* what;
        std::function<void()> change;
        // A pointer to the variable rather than the canvas itself: elsewhereCanvas is destroyed
        // and assigned anew while the table runs, and a value copied when the table was built
        // would be out of date.
        Canvas** root;  // read after the change
        bool leafIsRoot;
    };
    // The order matters, as each change starts from the hierarchy the one before left. With the
    // root disabled, mid's canvas becomes the root, since a disabled canvas is passed over; an
    // inactive one still counts.
    const std::vector<Case> cases = {
        {"as built", [] {}, &canvas, false},
        {"the root canvas disabled", [&] { canvas->SetEnabled(false); }, &midCanvas, false},
        {"and enabled again", [&] { canvas->SetEnabled(true); }, &canvas, false},
        {"the middle moved under another root", [&] { mid->SetParent(elsewhere->GetTransform(), false); },
         &elsewhereCanvas, false},
        {"that root deactivated (canvases count while inactive)", [&] { elsewhere->SetActive(false); },
         &elsewhereCanvas, false},
        {"and activated", [&] { elsewhere->SetActive(true); }, &elsewhereCanvas, false},
        {"the leaf let go", [&] { leaf->SetParent(nullptr, false); }, &leafCanvas, true},
        {"the leaf back under the middle", [&] { leaf->SetParent(mid, false); }, &elsewhereCanvas, false},
        {"a canvas removed above", [&] { DestroyImmediate(elsewhereCanvas); }, &midCanvas, false},
        {"a canvas added above", [&] { elsewhereCanvas = elsewhere->AddComponent<Canvas>(); }, &elsewhereCanvas,
         false},
        {"the object above destroyed", [&] {
             // The middle is moved out first; destroying elsewhere with it still inside would also
             // destroy the leaf that the checks go on to read.
             mid->SetParent(CanvasRect(), false);
             DestroyImmediate(elsewhere);
         }, &canvas, false},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(leafCanvas->RootCanvas(), *c.root) << c.what;
        EXPECT_EQ(leafCanvas->IsRootCanvas(), c.leafIsRoot) << c.what;
        EXPECT_EQ(image->GetCanvas(), leafCanvas) << c.what;
        e.Step();  // and the frame's placement runs on the kept answers
    }
    // The graphic's own canvas going makes it draw with the one above.
    DestroyImmediate(leafCanvas);
    EXPECT_EQ(image->GetCanvas(), midCanvas);
    midCanvas->SetEnabled(false);
    EXPECT_EQ(image->GetCanvas(), canvas);
}

}  // namespace
