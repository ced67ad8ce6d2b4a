/*
 * Steps a whole engine frame by frame to check the AR session, plane tracking, raycasts and camera
 * frames, with static calls on the session playing the device. Each test builds its own engine and
 * sets device support before it uses the session. A change on the device side shows only after a
 * step, since results arrive at the end of a frame.
 */
#include <gtest/gtest.h>

#include "engine/ar/ARCameraManager.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARSession.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/DeviceSupport.h"

namespace {

TEST(ARSession, AvailabilityFollowsTheDeviceSettingAtTheEndOfTheNextFrame) {
    for (bool supported : {false, true}) {
        engine::Engine e(engine::test::QuietOptions());
        engine::DeviceSupport::SetIsARSupported(supported);
        EXPECT_EQ(engine::ARSession::State(), engine::ARSessionState::None);
        engine::ARSession::CheckAvailability();
        EXPECT_EQ(engine::ARSession::State(), engine::ARSessionState::CheckingAvailability);
        e.Step(1);
        EXPECT_EQ(engine::ARSession::State(),
                  supported ? engine::ARSessionState::Ready : engine::ARSessionState::Unsupported);
    }
}

TEST(ARSession, PlanesAreTrackedWhileDetectionIsOnAndRaycastsMeetTheirBounds) {
    engine::Engine e(engine::test::QuietOptions());
    engine::DeviceSupport::SetIsARSupported(true);
    engine::SceneObject* origin = engine::SceneObject::Create("Origin");
    auto* planes = origin->AddComponent<engine::ARPlaneManager>();
    auto* raycaster = origin->AddComponent<engine::ARRaycastManager>();
    auto* session = engine::SceneObject::Create("Session")->AddComponent<engine::ARSession>();
    EXPECT_EQ(engine::ARSession::State(), engine::ARSessionState::SessionInitializing);

    // The plane is announced while detection is off, and two frames pass without it being tracked.
    // It stays pending on the device side, so the single step after detection is turned on is
    // enough to find it.
    planes->SetEnabled(false);
    engine::ARSession::AddDevicePlane({0, -1, 2}, engine::PlaneAlignment::HorizontalUp, {2, 2});
    e.Step(2);
    EXPECT_EQ(planes->TrackableCount(), 0);  // detection off
    EXPECT_EQ(engine::ARSession::State(), engine::ARSessionState::SessionTracking);
    planes->SetEnabled(true);
    e.Step(1);
    ASSERT_EQ(planes->TrackableCount(), 1);

    // The plane lies at y = -1, centred on z = 2 and 2 deep, so it covers z from 1 to 3. The first
    // ray reaches that height at z = 1.9, the second at z = 3.5.
    std::vector<engine::ARRaycastHit> hits;
    ASSERT_TRUE(raycaster->Raycast(engine::Ray({0, 0, 0}, {0, -1, 1.9f}), hits));
    EXPECT_NEAR(hits[0].pose.position.z, 1.9f, 1e-4f);
    EXPECT_EQ(hits[0].trackableId, planes->Trackables()[0]->GetTrackableId());
    EXPECT_FALSE(raycaster->Raycast(engine::Ray({0, 0, 0}, {0, -1, 3.5f}), hits));  // beyond its edge

    // The planes must be gone at once, without another step.
    session->Reset();
    EXPECT_EQ(planes->TrackableCount(), 0);
}

TEST(ARSession, CameraFramesCarryTheLightEstimateWhileASessionRuns) {
    engine::Engine e(engine::test::QuietOptions());
    engine::DeviceSupport::SetIsARSupported(true);
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::ARCameraManager>();
    std::vector<std::optional<float>> seen;
    camera->frameReceived += [&](const engine::ARCameraFrameEventArgs& a) { seen.push_back(a.averageBrightness); };
    e.Step(1);
    EXPECT_TRUE(seen.empty());
    engine::SceneObject::Create("Session")->AddComponent<engine::ARSession>();
    engine::ARSession::SetLightEstimate(0.4f);
    e.Step(1);
    // Clearing the estimate does not stop the frames: the next one still arrives, carrying no
    // brightness.
    engine::ARSession::SetLightEstimate(std::nullopt);
    e.Step(1);
    EXPECT_EQ(seen, (std::vector<std::optional<float>>{0.4f, std::nullopt}));
}

}  // namespace
