/*
 * Drives a swipe hint through a headless engine by stepping frames and game time, then checks
 * which parts are active, the fade's alpha and the hand's height. The fixture builds the engine,
 * the canvas and one hint, then steps a frame so the hint has started before a test touches it.
 * Tests call Show, Hide or SetAnimationOrigin and step on, since some effects are immediate and
 * others need a frame or a fade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "legacymap/SwipeTossTutorial.h"
#include "legacymap/tests/LegacyTestSupport.h"

namespace swipetosstests {

using legacymap::SwipeTossTutorial;

struct SwipeHint : ::testing::Test {
    engine::Engine e{legacytest::Options()};
    engine::Transform* canvas = legacytest::Canvas();
    // Members initialise in declaration order, so the engine and the canvas must stay above the
    // hint that is built on them.
    SwipeTossTutorial* hint = SwipeTossTutorial::Create(canvas);

    void SetUp() override { e.Step(); }

    // The result of Find is used unchecked, so the path must exist in the hint's layout.
    engine::SceneObject* Part(const char* path) const { return hint->GetTransform()->Find(path)->GetSceneObject(); }
    // Hand, circle and animation root, in that order.
    std::vector<bool> Active() const {
        return {Part("AnimRoot/Hand")->ActiveSelf(), Part("AnimRoot/MoveFrom/Circle")->ActiveSelf(),
                Part("AnimRoot")->ActiveSelf()};
    }
    float HandY() const { return Part("AnimRoot/Hand")->GetTransform()->LocalPosition().y; }
};

TEST_F(SwipeHint, StartsHiddenAndHidingAtOnceDeactivatesItsParts) {
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
    hint->Show();
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, true}));
    e.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(hint->GroupAlpha(), 1);
    // No step follows before the checks, which pins that an immediate hide takes effect inside the
    // call.
    hint->Hide(true);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(hint->IsLooping());
}

TEST_F(SwipeHint, AFadedHideEndsTheLoopWithinACycleAndAThirdOfASecond) {
    hint->Show();
    e.StepSeconds(0.5);
    // A faded hide lets the running cycle finish. The waits below add up to 0.35 + 1.9 = 2.25 s,
    // enough even if a cycle had only just begun.
    hint->Hide(false);
    e.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(hint->GroupAlpha(), 0);
    // One cycle: 0.2 s to the first segment, two more 0.3 s apart, the last one's 1 s pass, 0.1 s.
    e.StepSeconds(1.9);
    EXPECT_FALSE(hint->IsLooping());
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
}

TEST_F(SwipeHint, ShowingAgainRestartsTheCycleAndItsFade) {
    hint->Show();
    e.StepSeconds(0.8);
    ASSERT_FLOAT_EQ(hint->GroupAlpha(), 1);
    // After 0.8 s the hand is well above its starting height, so a lower reading after the second
    // Show proves that the cycle restarted.
    const float risen = HandY();
    hint->Show();
    EXPECT_FLOAT_EQ(hint->GroupAlpha(), 0);
    e.Step();
    EXPECT_LT(HandY(), risen);
    e.StepSeconds(0.2);
    // About 0.2 s into a fade of a third of a second the alpha is near 0.6; a further 0.2 s
    // completes it.
    EXPECT_GT(hint->GroupAlpha(), 0.5f);
    EXPECT_LT(hint->GroupAlpha(), 1);
    e.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(hint->GroupAlpha(), 1);
}

TEST_F(SwipeHint, WithOneSegmentACycleIsHandIntervalSegmentPassAndPause) {
    engine::Transform* trail = hint->GetTransform()->Find("AnimRoot/Segments");
    // The higher index goes first, so that removing it does not shift the child still to be
    // removed.
    engine::DestroyImmediate(trail->GetChild(2)->GetSceneObject());
    engine::DestroyImmediate(trail->GetChild(1)->GetSceneObject());
    // The layout is read at the start: a fresh hint over the trimmed copy.
    auto* fresh = engine::Instantiate(*hint->GetSceneObject(), canvas, false)->GetComponent<SwipeTossTutorial>();
    e.Step();
    // HandY reads through this pointer, so it has to follow the fresh hint.
    hint = fresh;
    hint->Show();
    const double shown = e.GameTime();
    double restarted = 0;
    float last = HandY();
    // The two-second limit ends the loop if the hand never restarts; restarted then stays 0 and
    // the final check fails.
    while (e.GameTime() < shown + 2 && restarted == 0) {
        e.Step();
        // A drop of more than one unit within a frame marks the jump back to the start of the
        // swipe.
        if (HandY() < last - 1) restarted = e.GameTime();
        last = HandY();
    }
    // 0.2 s, the segment's 1 s pass, 0.1 s, and a frame at each wait (three segments: 1.9 s).
    EXPECT_NEAR(restarted - shown, 1.3, 0.06);
}

TEST_F(SwipeHint, TheOriginMovesTheAnimationRootOnTheNextFrame) {
    engine::SceneObject* button = core::PanelLayout::Box(canvas, "Button", {120, -300}, {10, 10});
    engine::Transform* root = hint->GetTransform()->Find("AnimRoot");
    const float z = root->Position().z;
    hint->SetAnimationOrigin(button->GetTransform());
    // The new origin must not apply inside the call, only with the following step.
    EXPECT_NE(root->Position().x, button->GetTransform()->Position().x);
    e.Step();
    EXPECT_FLOAT_EQ(root->Position().x, button->GetTransform()->Position().x);
    EXPECT_FLOAT_EQ(root->Position().y, button->GetTransform()->Position().y);
    // Only x and y follow the button; the root keeps its own depth.
    EXPECT_FLOAT_EQ(root->Position().z, z);
}

TEST_F(SwipeHint, ALayoutWithoutItsPartsIsLoggedAndNeverShows) {
    for (const char* missing : {"AnimRoot/Hand", "AnimRoot/MoveTo", "AnimRoot/MoveFrom/Circle", "AnimRoot/Segments"}) {
        SCOPED_TRACE(missing);
        engine::SceneObject* copy = engine::Instantiate(*hint->GetSceneObject(), canvas, false);
        // The part is removed before the copy's first frame, so the copy already lacks it when it
        // starts.
        engine::DestroyImmediate(copy->GetTransform()->Find(missing)->GetSceneObject());
        // The log may hold errors from earlier turns, so each turn checks for exactly one more
        // than before.
        const size_t errors = engine::test::LoggedErrors(e).size();
        e.Step();
        EXPECT_EQ(engine::test::LoggedErrors(e).size(), errors + 1);
        auto* broken = copy->GetComponent<SwipeTossTutorial>();
        broken->Show();
        e.Step();
        EXPECT_FALSE(broken->IsLooping());
        EXPECT_FALSE(broken->IsShowing());
    }
}

}  // namespace swipetosstests
