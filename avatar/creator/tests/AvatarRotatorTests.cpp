/*
 * Checks how a drag turns the avatar and how the turntable returns to its start angle, at once or
 * over several frames. `Turntable` builds the camera, the avatar and the drag area, and `Drag`
 * passes pointer events straight to the rotator without an event system. Angles depend on the
 * frame's delta time, so a frame is stepped before a drag is measured.
 */
#include <gtest/gtest.h>

#include "avatar/creator/AvatarRotator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

namespace avatar {
namespace {

// An avatar root with a box collider 5 m in front of a camera, and the turntable over it.
struct Turntable {
    engine::Engine engine{engine::test::QuietOptions()};
    engine::Transform* root = nullptr;
    AvatarRotator* rotator = nullptr;
    engine::Camera* camera = nullptr;

    // `startY` is set before the rotator becomes active and is the angle a reset returns to, even
    // after a test has turned the root by hand.
    explicit Turntable(float startY = 10) {
        engine::Screen::SetResolution(1080, 1920);
        engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        engine::SceneObject* avatar = engine::SceneObject::Create("Avatar");
        avatar->GetTransform()->SetPosition({0, 0, 5});
        avatar->GetTransform()->SetLocalEulerAngles({0, startY, 0});
        avatar->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        root = avatar->GetTransform();
        engine::SceneObject* area = engine::SceneObject::Create("DragArea");
        // The area is off while the rotator is added and given its references, so both are in
        // place when it is activated.
        area->SetActive(false);
        rotator = area->AddComponent<AvatarRotator>();
        rotator->_rootAvatar = root;
        rotator->_camera = camera;
        area->SetActive(true);
    }

    float Y() const { return root->LocalEulerAngles().y; }

    // One whole drag with a single move. The distance is carried by `delta` alone; `position`
    // stays at the press point.
    void Drag(engine::Vector2 press, float dx) {
        engine::PointerEventData data;
        data.pressPosition = press;
        data.position = press;
        rotator->OnBeginDrag(data);
        data.delta = {dx, 0};
        rotator->OnDrag(data);
        rotator->OnEndDrag(data);
    }
};

// Brings an angle into [0, 360), so that -10 and 350, the same direction, compare as equal.
float Wrapped(float angle) {
    while (angle < 0) angle += 360;
    while (angle >= 360) angle -= 360;
    return angle;
}

TEST(AvatarRotatorTests, DragTurnsByFrameTimeDeltaAndSensitivity) {
    Turntable t(90);
    t.engine.Step();  // a frame of 1/30 s
    ASSERT_NEAR(engine::Time::DeltaTime(), 1.0f / 30, 1e-6f);
    t.Drag({0, 0}, 60);
    EXPECT_NEAR(t.Y(), 80, 1e-3f);  // 60 px right at 5 deg/px/s for 1/30 s: -10 deg
    t.Drag({0, 0}, -30);
    EXPECT_NEAR(t.Y(), 85, 1e-3f);
}

TEST(AvatarRotatorTests, PreventRotationOnAvatarDragTable) {
    struct Case {
        const char* name;
        bool prevent;
        engine::Vector2 press;
        bool turns;
    };
    // (540, 960) is the centre of the 1080 x 1920 screen, where the avatar's box stands; (20, 20)
    // is near a corner, clear of it.
    const Case cases[] = {
        {"free, on the avatar", false, {540, 960}, true},
        {"prevented, on the avatar", true, {540, 960}, false},
        {"prevented, beside the avatar", true, {20, 20}, true},
    };
    for (const Case& c : cases) {
        Turntable t(90);
        t.engine.Step();
        t.rotator->preventRotationOnAvatarDrag = c.prevent;
        t.Drag(c.press, 60);
        // A drag that turns goes from 90 to about 80, so 89 separates it from one that was
        // ignored.
        EXPECT_EQ(t.Y() < 89, c.turns) << c.name;
    }
}

TEST(AvatarRotatorTests, TweenedResetTakesTheShorterArcThroughZero) {
    Turntable t(10);
    // From 350 to 10 is 20 degrees through zero but 340 the other way, so a plain interpolation of
    // the numbers would pass 180.
    t.root->SetLocalEulerAngles({0, 350, 0});
    t.rotator->ResetOrientation(false);
    EXPECT_TRUE(t.rotator->_isResetting());
    int frames = 0;
    // The cap of 100 frames ends the loop should the reset not finish; the frame check below then
    // fails.
    while (t.rotator->_isResetting() && frames < 100) {
        const float y = Wrapped(t.Y());
        // Never through 180: every angle on the way stays within 20 deg of 0.
        EXPECT_TRUE(y >= 349.9f || y <= 10.1f) << y;
        t.engine.Step();
        ++frames;
    }
    EXPECT_NEAR(Wrapped(t.Y()), 10, 1e-3f);
    EXPECT_LE(frames, 12);  // about a third of a second at 30 frames a second
}

TEST(AvatarRotatorTests, ResetWhileResettingAndDragsDuringIt) {
    Turntable t(10);
    t.root->SetLocalEulerAngles({0, 100, 0});
    t.rotator->ResetOrientation(false);
    t.engine.Step();
    const float during = t.Y();
    t.rotator->ResetOrientation(false);  // left to go on, not restarted
    t.engine.Step();
    EXPECT_LT(t.Y(), during);
    const float before = t.Y();
    // At 5 deg/px/s and 1/30 s this would turn the avatar by 100 degrees, so a drag that got
    // through could not be missed.
    t.Drag({0, 0}, 600);  // ignored while resetting
    EXPECT_NEAR(t.Y(), before, 1e-3f);
    t.rotator->ResetOrientation(true);  // stops it and sets the start angle at once
    EXPECT_FALSE(t.rotator->_isResetting());
    EXPECT_NEAR(t.Y(), 10, 1e-3f);
    // A further frame shows that the stopped tween no longer writes to the angle.
    t.engine.Step();
    EXPECT_NEAR(t.Y(), 10, 1e-3f);
}

}  // namespace
}  // namespace avatar
