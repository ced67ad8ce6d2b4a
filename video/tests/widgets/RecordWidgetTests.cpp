/*
 * Drives the recording widgets directly, by sending pointer events or calling their methods, then
 * steps engine time and counts the callbacks. Times are chosen a little before or after a limit,
 * not on it, because the widgets react in whole frames. The tests mostly cover what happens when
 * actions overlap: a second press, a reset during a fill, a restarted countdown, an early release.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/WebCamTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "video/panels/ManualRecordButton.h"
#include "video/widgets/ReactionCountdown.h"
#include "video/widgets/ReactionRecordButton.h"
#include "video/widgets/SelfieCamera.h"

namespace video {
namespace {

using State = ManualRecordButton::ButtonState;

TEST(ReactionRecordButton, AQuickReleaseStillRecordsTheFullDuration) {
    engine::Engine e(engine::test::QuietOptions());
    engine::SceneObject* root = engine::SceneObject::Create("Button");
    auto* fill = root->AddComponent<engine::Image>();
    auto* button = root->AddComponent<ReactionRecordButton>();
    button->fillImage = fill;
    button->recordingDuration = 1;
    int downs = 0, ups = 0;
    button->onButtonDown += [&] { ++downs; };
    button->onButtonUp += [&] { ++ups; };
    engine::PointerEventData pointer;
    // No release event is sent at all; time alone ends the fill.
    button->OnPointerDown(pointer);
    button->OnPointerDown(pointer);  // a second press while filling does nothing
    EXPECT_EQ(downs, 1);
    e.StepSeconds(0.5f);
    // Half of the one-second fill has passed. The lower bound of 0.3 leaves room for the length of
    // a frame.
    EXPECT_GT(fill->FillAmount(), 0.3f);
    EXPECT_EQ(ups, 0);
    // Now 1.2 s after the press, which is past the duration of 1 s.
    e.StepSeconds(0.7f);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(fill->FillAmount(), 0);
    EXPECT_FALSE(button->IsFilling());
}

TEST(ReactionRecordButton, ResetForgetsTheFillWithoutStoppingIt) {
    engine::Engine e(engine::test::QuietOptions());
    engine::SceneObject* root = engine::SceneObject::Create("Button");
    // No fill image is assigned, so this also runs the fill without one.
    auto* button = root->AddComponent<ReactionRecordButton>();
    button->recordingDuration = 1;
    int downs = 0, ups = 0;
    button->onButtonDown += [&] { ++downs; };
    button->onButtonUp += [&] { ++ups; };
    engine::PointerEventData pointer;
    button->OnPointerDown(pointer);
    e.StepSeconds(0.5f);
    button->Reset();
    button->OnPointerDown(pointer);  // a second fill may start meanwhile
    EXPECT_EQ(downs, 2);
    // The first press was at 0 and the second at 0.5. At 1.2 the first fill is over, while the
    // second has run for only 0.7 s.
    e.StepSeconds(0.7f);
    EXPECT_EQ(ups, 1);  // the first fill still ends
    // The end of the first fill must not clear the handle that belongs to the second.
    EXPECT_TRUE(button->IsFilling());
    // At 1.8 the second fill has run for 1.3 s and is over too.
    e.StepSeconds(0.6f);
    EXPECT_EQ(ups, 2);
    EXPECT_FALSE(button->IsFilling());
}

TEST(ReactionCountdown, RestartingCountsFromTheNewTimeAndDropsTheOldCallback) {
    engine::Engine e(engine::test::QuietOptions());
    e.BeginBuild();
    engine::SceneObject* root = engine::SceneObject::Create("Countdown");
    auto* countdown = root->AddComponent<ReactionCountdown>();
    auto* label = root->AddComponent<engine::Text>();
    countdown->text = label;
    e.EndBuild({root});
    // The component hides its object on creation, which has happened by the end of the build.
    EXPECT_FALSE(root->ActiveSelf());
    int first = 0, second = 0;
    countdown->StartCountdown(3, [&] { ++first; });
    // The label is set before StartCountdown returns, as the routine runs up to its first wait at
    // once.
    EXPECT_EQ(label->GetText(), "3");
    e.StepSeconds(1.5f);
    // The 3 shows for the first second and the 2 for the next, so 1.5 s falls within the 2.
    EXPECT_EQ(label->GetText(), "2");
    countdown->StartCountdown(3, [&] { ++second; });
    EXPECT_EQ(label->GetText(), "3");
    // Counted from the restart, 2.5 s falls within the 1. Had the old countdown gone on, it would
    // have ended by now.
    e.StepSeconds(2.5f);
    EXPECT_EQ(label->GetText(), "1");
    EXPECT_EQ(second, 0);
    // Now 3.5 s after the restart, past its end at 3 s.
    e.StepSeconds(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(root->ActiveSelf());
    int zero = 0;
    countdown->StartCountdown(0, [&] { ++zero; });
    // With 0 there is no wait, so the callback has run by the time the call returns.
    EXPECT_EQ(zero, 1);
}

TEST(ManualRecordButton, AnEarlyReleaseWaitsForTheMinimumPress) {
    engine::Engine e(engine::test::QuietOptions());
    engine::SceneObject* root = engine::SceneObject::Create("Record");
    auto* button = root->AddComponent<ManualRecordButton>();
    e.Step();  // started: enabled
    ASSERT_EQ(button->CurrentButtonState(), State::Enabled);
    int pressed = 0, released = 0;
    button->OnButtonPressed += [&] { ++pressed; };
    button->OnButtonReleased += [&] { ++released; };
    engine::PointerEventData pointer;
    button->OnPointerDown(pointer);
    EXPECT_EQ(pressed, 1);
    // The press only raised the event; the test sets the state itself.
    button->SetButtonState(State::Pressed);
    e.StepSeconds(0.4f);
    button->OnPointerUp(pointer);
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(button->HasPendingRelease());
    // The release at 0.4 s is held back. It is still pending at 0.9 s and has come by 1.1 s, so
    // the minimum is counted from the press.
    e.StepSeconds(0.5f);
    EXPECT_EQ(released, 0);
    e.StepSeconds(0.2f);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(button->HasPendingRelease());
    // A forced release comes on the next frame.
    button->ForceRelease = true;
    e.Step();
    EXPECT_EQ(released, 2);
    // The flag is cleared when it is used, so one request gives one release.
    EXPECT_FALSE(button->ForceRelease);
}

TEST(SelfieCamera, StartsOnlyAMatchingStoppedCamera) {
    struct Case {
        std::vector<engine::WebCamDevice> devices;
        bool front;
        bool starts;
    };
    // The middle case lists the back camera first, so the front one must be found by its flag and
    // not by its position.
    const Case cases[] = {
        {{engine::WebCamDevice("Back", false)}, true, false},
        {{engine::WebCamDevice("Back", false), engine::WebCamDevice("Front", true, 90, true)}, true, true},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        engine::Engine e(engine::test::QuietOptions());
        engine::WebCamTexture::SetDevices(c.devices);
        e.BeginBuild();
        engine::SceneObject* root = engine::SceneObject::Create("Selfie");
        engine::SceneObject* view = engine::SceneObject::Create("View");
        view->GetTransform()->SetParent(root->GetTransform(), false);
        auto* image = view->AddComponent<engine::RawImage>();
        auto* selfie = root->AddComponent<SelfieCamera>();
        selfie->targeTexture = image;
        selfie->useFrontCamera = c.front;
        e.EndBuild({root});
        int started = 0;
        selfie->StartCamera([&] { ++started; });
        // The result is ignored on purpose: where no camera may start, running into the limit is
        // the expected outcome.
        engine::test::StepUntil(e, [&] { return started > 0; }, 30);
        EXPECT_EQ(started, c.starts ? 1 : 0);
        EXPECT_EQ(view->ActiveSelf(), c.starts);
        if (!c.starts) continue;
        EXPECT_TRUE(selfie->IsMirrored());
        selfie->StartCamera([&] { ++started; });  // already started: nothing
        // Gives an unwanted second start time to show before the counter is checked.
        e.StepSeconds(0.3f);
        EXPECT_EQ(started, 1);
        selfie->StopCamera();
        EXPECT_EQ(selfie->GetTexture(), nullptr);
        // After a stop the same component must be able to start again.
        selfie->StartCamera([&] { ++started; });
        engine::test::StepUntil(e, [&] { return started > 1; }, 30);
        EXPECT_EQ(started, 2);
    }
}

}  // namespace
}  // namespace video
