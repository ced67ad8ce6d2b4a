/*
 * Exercises scripted input from end to end: events go in through InputInjector, a Step of the
 * engine runs one frame, and results are read back through Input. The fixture builds a new Engine
 * for each test, so touches, keys, screen settings and logged errors do not leak between tests.
 * Queued events need a Step before they can be checked, while sensor readings and screen settings
 * are checked at once.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/TestEngine.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/Screen.h"

using namespace engine;

namespace {

struct InputTest : ::testing::Test {
    Engine e{test::QuietOptions()};
};

TEST_F(InputTest, TouchPhasesFollowTheFingerAcrossFrames) {
    InputInjector::TouchDown(3, {100, 200});
    EXPECT_EQ(Input::TouchCount(), 0) << "queued input waits for the next frame";

    struct Frame {
        const char* what;
        std::function<void()> inject;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // Row order matters, since a row starts from the position the one before it left. Deltas are
    // per frame: the move gives 130 - 100 = 30 and 190 - 200 = -10, the lift 135 - 130 = 5. The
    // first row injects nothing because the touch queued above is still waiting.
    std::vector<Frame> frames = {
        {"down", [] {}, TouchPhase::Began, {100, 200}, {0, 0}},
        {"held", [] {}, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {"moved",
         [] {
             InputInjector::TouchMove(3, {130, 190});
         },
         TouchPhase::Moved,
         {130, 190},
         {30, -10}},
        {"held again", [] {}, TouchPhase::Stationary, {130, 190}, {0, 0}},
        {"lifted",
         [] {
             InputInjector::TouchUp(3, {135, 190});
         },
         TouchPhase::Ended,
         {135, 190},
         {5, 0}},
    };
    for (auto& f : frames) {
        f.inject();
        e.Step();
        // ASSERT rather than EXPECT, because reading touch 0 from an empty list would only add a
        // misleading second failure.
        ASSERT_EQ(Input::TouchCount(), 1) << f.what;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3) << f.what;
        EXPECT_EQ(t.phase, f.phase) << f.what;
        EXPECT_TRUE(t.position.Equals(f.position)) << f.what;
        EXPECT_TRUE(t.deltaPosition.Equals(f.delta)) << f.what;
    }
    // An ended touch is reported for one frame and then dropped.
    e.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ReleaseInTheSameFrameAsThePressIsSeenOneFrameLater) {
    InputInjector::Tap(0, {10, 10});
    InputInjector::PressKey(KeyCode::Escape);
    e.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::AnyKeyDown());

    // Nothing new is injected here: this frame applies the two releases carried over from the
    // first one.
    e.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    e.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputTest, FirstFingerDrivesTheMouseUntilARealMouseAppears) {
    // The two positions differ widely, so the mouse check below shows which finger is being
    // followed.
    InputInjector::TouchDown(0, {50, 60});
    InputInjector::TouchDown(1, {500, 600});
    e.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::MousePosition() == Vector3(50, 60, 0));
    // A mouse driven by a finger does not count as present.
    EXPECT_FALSE(Input::MousePresent());

    InputInjector::TouchUp(1);
    e.Step();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the second finger does not release the mouse";
    InputInjector::TouchUp(0);
    e.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Mouse0));

    // MouseClick queues the press and the release together; the release is carried over, which is
    // why button 1 goes up in the same step that applies the touch of finger 2.
    InputInjector::MouseClick(1, {7, 8});
    e.Step();
    EXPECT_TRUE(Input::MousePresent());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::MousePosition() == Vector3(7, 8, 0));
    InputInjector::TouchDown(2, {1, 1});
    e.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(0)) << "touches no longer drive a real mouse";
}

TEST_F(InputTest, AxesScrollAndMultiTouch) {
    InputInjector::KeyDown(KeyCode::LeftArrow);
    InputInjector::KeyDown(KeyCode::W);
    InputInjector::Scroll({0, 2});
    InputInjector::TouchDown(0, {1, 1});
    InputInjector::TouchDown(1, {2, 2});
    // Set before the step, so the limit already holds when the two queued touches are applied and
    // one of them is left out.
    Input::SetMultiTouchEnabled(false);
    e.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetAxis("Nope"), 0);
    // The one error comes from the unknown axis name, so the three known axes logged nothing.
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);
    e.Step();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0) << "scroll lasts one frame";
    // Unlike the scroll, a key stays held across frames until it is released.
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
}

TEST_F(InputTest, OutOfRangeTouchLogsAndReturnsDefault) {
    // No finger is down, so any index is out of range; 0 is the default fingerId of Touch.
    Touch t = Input::GetTouch(2);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);
}

TEST_F(InputTest, SensorsReadZeroUntilEnabled) {
    // The plain and unbiased rates differ, as do the true and magnetic headings, so a mix-up
    // between them would show.
    InputInjector::SetGyroRotationRate({1, 2, 3}, {0.5f, 0, 0});
    InputInjector::SetCompassHeading(90, 80);
    EXPECT_TRUE(Input::Gyro().RotationRateUnbiased() == Vector3::Zero());
    EXPECT_EQ(Input::GetCompass().TrueHeading(), 0);
    // Enabling reveals the readings injected earlier; they are kept while the sensor is off and
    // need no second injection.
    Input::Gyro().SetEnabled(true);
    Input::GetCompass().SetEnabled(true);
    EXPECT_TRUE(Input::Gyro().RotationRateUnbiased() == Vector3(0.5f, 0, 0));
    EXPECT_EQ(Input::GetCompass().TrueHeading(), 90);
    // Being unavailable wins over being enabled: the rate reads zero again although the gyroscope
    // was never switched off.
    InputInjector::SetGyroAvailable(false);
    EXPECT_FALSE(Input::Gyro().Available());
    EXPECT_TRUE(Input::Gyro().RotationRate() == Vector3::Zero());
}

TEST_F(InputTest, LocationServiceStartsOnALaterFrame) {
    struct Case {
        bool enabledByUser, fails;
        LocationServiceStatus outcome;
    };
    // Either cause alone, location turned off by the user or a device failure, is enough to end in
    // Failed.
    for (Case c : {Case{true, false, LocationServiceStatus::Running},
                   Case{false, false, LocationServiceStatus::Failed},
                   Case{true, true, LocationServiceStatus::Failed}}) {
        InputInjector::SetLocationEnabledByUser(c.enabledByUser);
        InputInjector::SetLocationStartOutcome(c.fails, 2);
        auto& loc = Input::Location();
        // Start returns early on a running service, and the first case leaves it running, so each
        // case stops it first.
        loc.Stop();
        loc.Start(5, 5);
        EXPECT_EQ(loc.Status(), LocationServiceStatus::Initializing);
        // With two frames to start, the first step only lowers the count to 1; the second settles
        // the status.
        e.Step();
        EXPECT_EQ(loc.Status(), LocationServiceStatus::Initializing);
        e.Step();
        EXPECT_EQ(loc.Status(), c.outcome);
    }
    InputInjector::SetLocation({51.5f, -0.12f, 10, 5, 5, 1000});
    EXPECT_FLOAT_EQ(Input::Location().LastData().latitude, 51.5f);
}

TEST_F(InputTest, ScreenDefaultsAndOrientation) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
    // Portrait to landscape swaps the sides, and the safe area follows because none was set
    // explicitly.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1920, 1080));
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(e.SleepTimeout(), -1);
}

}  // namespace
