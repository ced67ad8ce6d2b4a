#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "location/ui/tests/LocationTestScene.h"

namespace location::test {
namespace {

using ARPlacement = LocationScene;
using State = ARController::State;

TEST_F(ARPlacement, APlaneFoundAndTappedOrTheDefaultPoseAfterFourSeconds) {
    for (bool withPlane : {false, true}) {  // a device plane stays for the rest of the test
        SCOPED_TRACE(withPlane ? "plane" : "no plane");
        AR ar = MakeAR();
        std::vector<std::string> calls;
        ar.controller->StartAR(
            ar.root, {0, -0.75f, 1.5f},
            [&](ARPlane* plane, const ARRaycastHit&) { calls.push_back(plane ? "spawned on plane" : "spawned"); },
            [&] { calls.push_back("start"); });
        EXPECT_EQ(ar.controller->CurrentState(), State::Scanning);
        EXPECT_EQ(GuideText(*ar.controller), "AR_GUIDE_SCAN");
        // MakeAR puts the root at (1, 2, 3). While scanning only its height changes, to 10000,
        // which takes it out of view. StopAR has to bring the old height back, as the end of the
        // pass checks.
        EXPECT_EQ(ar.root->Position(), (engine::Vector3{1, 10000, 3}));
        EXPECT_TRUE(ar.controller->PlaneDetection());

        if (withPlane) {
            engine::ARSession::AddDevicePlane({0, -1, 2});
            e.Step(2);  // tracked at the end of the first frame, seen in the second
            EXPECT_EQ(ar.controller->CurrentState(), State::ScanComplete);
            // The wait after a found plane is about two seconds: 1.9 is still ScanComplete, 0.2
            // more is ReadyToSpawn.
            e.StepSeconds(1.9);
            EXPECT_EQ(ar.controller->CurrentState(), State::ScanComplete);
            e.StepSeconds(0.2);
        } else {
            // Without a plane the scan itself runs out: 3.9 seconds is still Scanning, 4.1 is
            // ReadyToSpawn, and ScanComplete is not seen at either check.
            e.StepSeconds(3.9);
            EXPECT_EQ(ar.controller->CurrentState(), State::Scanning);
            e.StepSeconds(0.2);
        }
        ASSERT_EQ(ar.controller->CurrentState(), State::ReadyToSpawn);
        EXPECT_EQ(GuideText(*ar.controller), "AR_GUIDE_PLACE");

        Tap({540, 300});  // low on the screen: the floor a metre down
        ASSERT_EQ(ar.controller->CurrentState(), State::Spawned);
        EXPECT_FALSE(ar.controller->PlaneDetection());
        if (withPlane) {
            // Comparing the whole list also proves that the start callback has not run yet: it
            // waits for the button, not for the placement.
            EXPECT_EQ(calls, std::vector<std::string>{"spawned on plane"});
            EXPECT_EQ(ar.root->Position(), (engine::Vector3{0, -1, 2}));
        } else {
            EXPECT_EQ(calls, std::vector<std::string>{"spawned"});
            // The camera's height (0) is the direction's middle part; z 1.5 ahead, 0.75 down.
            EXPECT_EQ(ar.root->Position(), (engine::Vector3{0, -0.75f, 1.5f}));
        }

        ar.controller->ShowStartButton();
        EXPECT_EQ(GuideText(*ar.controller), "AR_GUIDE_START");
        EXPECT_TRUE(ar.controller->Dragger()->Enabled());
        // The click is raised directly on the button's delegate, so no touch is involved that the
        // dragger, enabled at this point, could take for a drag.
        ar.controller->GuidePanel()->GroupForGuide(ARGuidePanel::Guide::Start).button->onClick();
        EXPECT_EQ(ar.controller->CurrentState(), State::Started);
        EXPECT_FALSE(ar.controller->Dragger()->Enabled());
        EXPECT_EQ(calls.back(), "start");

        ar.controller->StopAR();
        EXPECT_FALSE(ar.controller->IsRunning());
        EXPECT_EQ(ar.root->Position(), (engine::Vector3{1, 2, 3}));
        EXPECT_FALSE(ar.origin->GetSceneObject()->ActiveSelf());
        ar.controller->StopAR();  // nothing running: nothing
        // The next pass builds its own controller and root, so the ones of this pass go first.
        engine::DestroyImmediate(ar.controller->GetSceneObject());
        engine::DestroyImmediate(ar.root->GetSceneObject());
    }
}

TEST_F(ARPlacement, LowLightBelowPointTwoPausesScanningAndBlocksTheTap) {
    AR ar = MakeAR();
    std::vector<bool> brightness;
    ar.controller->StartAR(ar.root, {0, 0, 1}, {}, {});
    // Subscribed after StartAR and dropped by StopAR, so a listener has to be added again for each
    // run.
    ar.controller->OnChangedBrightness += [&](bool ok) { brightness.push_back(ok); };
    engine::ARSession::SetLightEstimate(0.19f);
    e.Step(2);
    EXPECT_TRUE(ar.controller->IsLowLight());
    EXPECT_EQ(GuideText(*ar.controller), "AR_GUIDE_LIGHTS");
    EXPECT_FALSE(ar.controller->PlaneDetection());
    // Time spent in the dark still counts towards the four seconds. The guide keeps asking for
    // light although the state is ready, and the tap below is refused because of the light, not
    // the state.
    e.StepSeconds(4.2);  // the scan ends meanwhile: only the state moves on
    EXPECT_EQ(ar.controller->CurrentState(), State::ReadyToSpawn);
    EXPECT_EQ(GuideText(*ar.controller), "AR_GUIDE_LIGHTS");
    Tap({540, 300});
    EXPECT_EQ(ar.controller->CurrentState(), State::ReadyToSpawn);

    // The limit itself is bright enough: 0.19 is low light, 0.2 is not.
    engine::ARSession::SetLightEstimate(0.2f);
    e.Step(2);
    EXPECT_FALSE(ar.controller->IsLowLight());
    EXPECT_EQ(GuideText(*ar.controller), "AR_GUIDE_PLACE");
    EXPECT_TRUE(ar.controller->PlaneDetection());
    // One call per change, not per frame: more than four seconds of darkness gave a single false.
    EXPECT_EQ(brightness, (std::vector<bool>{false, true}));

    ar.controller->StopAR();
    engine::ARSession::SetLightEstimate(0.1f);
    e.Step(2);
    EXPECT_EQ(brightness.size(), 2u);  // the stop dropped the listeners
}

TEST_F(ARPlacement, AStopAfterThePlacedObjectIsGoneStillEndsThePlacement) {
    AR ar = MakeAR();
    // Both callbacks are empty; the placement must get through the spawn without them.
    ar.controller->StartAR(ar.root, {0, 0, 1}, {}, {});
    e.StepSeconds(4.2);
    Tap({540, 300});
    ASSERT_EQ(ar.controller->CurrentState(), State::Spawned);
    // The root's pose can no longer be restored, but the stop still has to end the run and switch
    // the origin off.
    engine::DestroyImmediate(ar.root->GetSceneObject());
    e.Step(1);
    ar.controller->StopAR();
    EXPECT_FALSE(ar.controller->IsRunning());
    EXPECT_FALSE(ar.origin->GetSceneObject()->ActiveSelf());
}

TEST_F(ARPlacement, APressOnAButtonSelectsItAndPlacesNothing) {
    AR ar = MakeAR();
    ar.controller->StartAR(ar.root, {0, 0, 1}, {}, {});
    engine::Button* other = core::PanelLayout::AddButton(canvas, "Other", "", "Other", {0, 0}, {300, 300});
    int clicks = 0;
    other->onClick += [&] { ++clicks; };
    e.StepSeconds(4.2);
    ASSERT_EQ(ar.controller->CurrentState(), State::ReadyToSpawn);
    // The button lies under this point, so the event system takes the press and the placement
    // leaves it alone although it is ready. The later tap at height 300 falls outside the 300 by
    // 300 button.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ar.controller->CurrentState(), State::ReadyToSpawn);
    Tap({540, 300});  // a press on nothing clears the selection
    EXPECT_EQ(ar.controller->CurrentState(), State::Spawned);
}

TEST_F(ARPlacement, APinchScalesWithinTheScalersBoundsAndADragMovesTheObject) {
    AR ar = MakeAR();
    ar.controller->StartAR(ar.root, {0, 0, 2}, {}, {});
    e.StepSeconds(4.2);
    Tap({540, 960});
    // The object can be scaled and dragged from here on. MakeAR leaves both the scaler and the
    // dragger disabled.
    ar.controller->ShowStartButton();
    engine::InputInjector::TouchDown(0, {440, 960});
    engine::InputInjector::TouchDown(1, {540, 960});
    e.Step(1);
    // The fingers start 100 apart and are now 300 apart. A factor of 3 is cut to the upper bound
    // of 2.
    engine::InputInjector::TouchMove(1, {740, 960});  // three times the starting distance
    e.Step(1);
    EXPECT_EQ(ar.root->LocalScale(), (engine::Vector3{2, 2, 2}));
    // Now 25 apart, measured against the 100 at the start and not against the last move: 0.25 is
    // raised to the lower bound of 0.5.
    engine::InputInjector::TouchMove(1, {465, 960});  // a quarter of it
    e.Step(1);
    EXPECT_EQ(ar.root->LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    // Both fingers must be up before the drag, or its single touch would still count as part of
    // the pinch.
    engine::InputInjector::TouchUp(0);
    engine::InputInjector::TouchUp(1);
    e.Step(2);

    const engine::Vector3 before = ar.root->Position();
    engine::InputInjector::TouchDown(0, {540, 960});
    e.Step(1);
    engine::InputInjector::TouchMove(0, {640, 960});
    e.Step(1);
    engine::InputInjector::TouchUp(0);
    e.Step(1);
    // A sideways drag of 100 pixels moves the object to the right and keeps its depth.
    EXPECT_GT(ar.root->Position().x, before.x + 0.1f);
    EXPECT_NEAR(ar.root->Position().z, before.z, 1e-3f);
}

TEST_F(ARPlacement, SupportFollowsTheSessionsAvailabilityCheck) {
    for (bool supported : {false, true}) {
        // Each case runs on an engine of its own. The answer is read through a static method, so
        // the true case also shows that a new check replaces the earlier result.
        engine::Engine fresh(engine::test::QuietOptions());
        engine::DeviceSupport::SetIsARSupported(supported);
        int done = 0;
        auto* runner = engine::SceneObject::Create("Runner")->AddComponent<engine::Component>();
        runner->StartRoutine(ARController::CheckSupport([&] { ++done; }));
        // The check is a routine: its callback does not come from within StartRoutine but in one
        // of the next two frames.
        EXPECT_EQ(done, 0);
        fresh.Step(2);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(ARController::IsARSupported(), supported);
    }
}

}  // namespace
}  // namespace location::test
