/*
 * Checks that one cleanup call on the legacy bridge ends a running placement and hides a shown map
 * joystick.
 */
#include "engine/physics/BoxCollider.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "location/ui/GyroCamAddon.h"
#include "location/ui/JoystickManager.h"
#include "location/ui/tests/LocationTestScene.h"

namespace location::test {
namespace {

using LegacyCleanup = LocationScene;

// The legacy bridge finds the placement and the map joystick through its interfaces.
TEST_F(LegacyCleanup, TheBridgesGameCleanupStopsTheARAndHidesTheJoystick) {
    AR ar = MakeAR();
    auto* joystick = engine::SceneObject::Create("Joystick")->AddComponent<JoystickManager>();
    // The joystick's start hides it, so that frame has to pass before Show.
    e.Step(1);
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    ground->SetTag("GroundPlane");
    ground->AddComponent<engine::BoxCollider>();
    joystick->SetCamera(mainCamera);
    joystick->Show();
    ar.controller->StartAR(ar.root, {0, 0, 1}, {}, {});
    ASSERT_TRUE(ar.controller->IsRunning());
    ASSERT_TRUE(joystick->IsActive());

    // The bridge is handed neither object; it has to find both by itself.
    auto* bridge = engine::SceneObject::Create("Bridge")->AddComponent<host::SwiftEventManager>();
    bridge->CleanupGame();
    EXPECT_FALSE(ar.controller->IsRunning());
    // StartAR had moved the root away, so this pose proves a full stop.
    EXPECT_EQ(ar.root->Position(), (engine::Vector3{1, 2, 3}));
    EXPECT_FALSE(joystick->IsActive());
    // The add-on is gone a frame after the hide.
    e.Step(1);
    EXPECT_FALSE(mainCamera->GetSceneObject()->GetComponent<GyroCamAddon>());
}

}  // namespace
}  // namespace location::test
