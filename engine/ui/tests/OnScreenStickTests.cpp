/*
 * Drives an on-screen stick with injected touches and by direct calls, checking the direction it
 * reports.
 */
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/tests/UiTestScene.h"

namespace engine::test {
namespace {

using OnScreenStickTest = UiScene;

TEST_F(OnScreenStickTest, ADragSetsTheDirectionPerAxisClampedAndTheLiftReleasesIt) {
    RectTransform* pad = Box("Stick", CanvasRect(), Rect(100, 100, 400, 400));
    auto* stick = pad->GetSceneObject()->AddComponent<OnScreenStick>();
    stick->movementRange = 100;
    // The pad's centre is (300, 300).
    InputInjector::TouchDown(0, {300, 300});
    e.Step(1);
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
    // The move is (50, 180) from the centre; divided by the range of 100 that is 0.5 and 1.8.
    InputInjector::TouchMove(0, {350, 480});
    e.Step(1);
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f);
    EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-4f);  // 1.8 clamped
    InputInjector::TouchUp(0);
    e.Step(1);
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));

    // A direction set in code is clamped to -1..1 per axis as well.
    stick->SetDirection({-3, 0.25f});
    EXPECT_EQ(stick->Direction(), (Vector2{-1, 0.25f}));
    stick->Release();
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace engine::test
