/*
 * Checks the two joysticks that move a camera and the gyroscope add-on they put on it. Input is
 * set straight on the on-screen stick or injected as a gyroscope rate, frames are stepped, and the
 * camera's transform is read back. Showing a joystick needs a camera, and for the map joystick
 * also a tagged ground; it adds the add-on, and hiding takes it off again.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "location/ui/CameraJoystickUI.h"
#include "location/ui/GyroCamAddon.h"
#include "location/ui/JoystickManager.h"
#include "location/ui/tests/LocationTestScene.h"

namespace location::test {
namespace {

using CameraControls = LocationScene;

struct Stick {
    CameraJoystickUI* ui;
    engine::Transform* camera;
};

// The camera is set before Show, which refuses to open without one. A null ground is allowed: the
// clamp is on but has nothing to clamp to, so the camera walks freely.
Stick MakeStick(engine::Transform* canvas, engine::Camera* camera, engine::Collider* ground) {
    CameraJoystickUI* ui = CameraJoystickUI::Create(canvas);
    ui->SetClampCameraToGroundPlane(true);
    ui->Setup();
    ui->SetCamera(camera);
    ui->SetCollider(ground);
    ui->Show();
    return {ui, camera->GetTransform()};
}

TEST_F(CameraControls, TheCameraStickHasADeadZoneTurnsPerFrameAndWalksPerSecond) {
    struct Case {
        engine::Vector2 input;
        float yawPerFrame;
        float metresPerSecondForward;
    };
    // Turning is proportional to the deflection, 4° per frame at full: 0.36 × 4 = 1.44. Walking
    // has one speed, 1.5 metres per second, with the sign of the stick.
    const Case cases[] = {
        {{0.3f, 0.35f}, 0, 0},  // both inside (0.35 counts as inside)
        {{0.36f, 0}, 1.44f, 0},
        {{0, -1}, 0, -1.5f},
        {{0, 0.5f}, 0, 1.5f},  // any deflection out of the zone walks at full speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.input.x << ", " << c.input.y);
        engine::Camera* camera = engine::SceneObject::Create("PlayCamera")->AddComponent<engine::Camera>();
        Stick stick = MakeStick(canvas, camera, nullptr);
        stick.ui->Joystick()->SetDirection(c.input);
        // Thirty frames are one second, so the yaw is 30 times the value per frame, 43.2° for
        // 1.44, and the distance equals the speed.
        e.Step(30);
        EXPECT_NEAR(stick.camera->EulerAngles().y, c.yawPerFrame * 30, 1e-2f);
        EXPECT_NEAR(stick.camera->Position().z, c.metresPerSecondForward, 1e-3f);
        EXPECT_NEAR(stick.camera->Position().y, 0, 1e-4f);
        // Stick and camera both go, so the next case starts with a new camera at the origin with
        // no yaw.
        engine::DestroyImmediate(stick.ui->GetSceneObject());
        engine::DestroyImmediate(camera->GetSceneObject());
    }
}

TEST_F(CameraControls, WithTheClampOnAGroundOfTenByTenKeepsTheCameraWithinFive) {
    engine::SceneObject* groundObject = engine::SceneObject::Create("Ground");
    auto* ground = groundObject->AddComponent<engine::BoxCollider>();
    ground->SetSize({10, 0.1f, 10});
    engine::Camera* camera = engine::SceneObject::Create("PlayCamera")->AddComponent<engine::Camera>();
    Stick stick = MakeStick(canvas, camera, ground);
    EXPECT_TRUE(camera->GetSceneObject()->GetComponent<GyroCamAddon>());
    stick.ui->Joystick()->SetDirection({0, 1});
    // Six seconds at 1.5 would reach 9 metres; the clamp stops the camera at half the ground's
    // depth.
    e.StepSeconds(6);
    EXPECT_NEAR(stick.camera->Position().z, 5, 1e-4f);

    stick.ui->Hide();
    // The add-on's removal is checked a frame after Hide, while Show has it in place at once.
    e.Step(1);
    EXPECT_FALSE(camera->GetSceneObject()->GetComponent<GyroCamAddon>());
    EXPECT_EQ(stick.ui->Joystick()->Direction(), (engine::Vector2{0, 0}));
    stick.ui->Show();
    EXPECT_TRUE(camera->GetSceneObject()->GetComponent<GyroCamAddon>());
}

TEST_F(CameraControls, AStickWithoutACameraStaysHidden) {
    CameraJoystickUI* ui = CameraJoystickUI::Create(canvas);
    ui->Setup();
    ui->Show();
    EXPECT_FALSE(ui->IsActive());
    EXPECT_FALSE(ui->GetSceneObject()->ActiveSelf());
    // The list of errors grows over the test: one from the stick here, and a second from the
    // manager below.
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);

    auto* manager = engine::SceneObject::Create("Joystick")->AddComponent<JoystickManager>();
    manager->Show();
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 2u);
}

TEST_F(CameraControls, TheMapJoystickNeedsAGroundPlaneAndAddsOneAddOn) {
    auto* manager = engine::SceneObject::Create("Joystick")->AddComponent<JoystickManager>();
    e.Step(1);  // its start hides it
    engine::SceneObject* pad = engine::SceneObject::CreateWith<engine::RectTransform>("Stick");
    pad->GetTransform()->SetParent(canvas, false);
    manager->SetJoystick(pad->AddComponent<engine::OnScreenStick>());
    manager->SetCamera(mainCamera);
    manager->Show();
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(engine::test::LoggedErrors(e), std::vector<std::string>{"Joystick error: Ground plane not found"});

    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    // The manager is given no collider; it finds the ground by this tag, so the same Show that
    // failed above now works.
    ground->SetTag("GroundPlane");
    ground->AddComponent<engine::BoxCollider>()->SetSize({10, 0.1f, 10});
    manager->Show();
    // Showing twice must not stack add-ons, as the count below checks.
    manager->Show();
    EXPECT_TRUE(manager->IsActive());
    EXPECT_EQ(mainCamera->GetSceneObject()->GetComponents<GyroCamAddon>().size(), 1u);
    // The left turn of 90° reads as 270, since the angles come back between 0 and 360.
    manager->Joystick()->SetDirection({-1, -1});
    e.Step(30);
    // Backward at 1.5 per second while turning left at 90° per second.
    EXPECT_NEAR(mainCamera->GetTransform()->LocalEulerAngles().y, 270, 0.5f);
    manager->Hide();
    manager->Hide();
    e.Step(1);
    EXPECT_FALSE(manager->IsActive());
    EXPECT_TRUE(mainCamera->GetSceneObject()->GetComponents<GyroCamAddon>().empty());
}

TEST_F(CameraControls, TheGyroscopePitchStaysWithinItsLimits) {
    engine::InputInjector::SetGyroRotationRate({-30, 0, 0}, {-30, 0, 0});  // per frame, unscaled
    auto* gyro = mainCamera->GetSceneObject()->AddComponent<GyroCamAddon>();
    // Each frame subtracts the rate from the pitch: three frames of -30 would give 90, held at 80.
    e.Step(3);
    EXPECT_NEAR(gyro->GetTransform()->LocalEulerAngles().x, 80, 1e-3f);
    engine::InputInjector::SetGyroRotationRate({60, 5, 0}, {60, 5, 0});
    // From 80 the frames give 20, -40 and then -100, held at -50. DeltaAngle turns the 310 that is
    // read back into -50.
    e.Step(3);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, gyro->GetTransform()->LocalEulerAngles().x), -50, 1e-3f);
}

}  // namespace
}  // namespace location::test
