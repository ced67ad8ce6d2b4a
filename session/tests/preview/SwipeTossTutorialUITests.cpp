/*
 * Runs the swipe-toss hint in a small engine with fixed frames and checks its timing, its start
 * and stop rules and its placement. The fixture builds the hint by hand, with child transforms for
 * the hand, circle and trail pieces, and gives it simple curves whose values can be predicted. The
 * first test steps frame by frame and records when each part begins; the others compare state
 * directly before and after a call, with no frame in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "session/states/tutorial/SwipeTossTutorialUI.h"

namespace session {
namespace {

engine::EngineOptions Options() {
    engine::EngineOptions o = engine::test::QuietOptions();
    o.frameSeconds = 1.0 / 32;  // exact in binary: waits end on whole frames
    return o;
}

engine::Transform* Child(const char* name, engine::Transform* parent) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    o->GetTransform()->SetParent(parent, false);
    // The Image gives the child a colour; the first test reads the hand's alpha back from it.
    o->AddComponent<engine::Image>();
    return o->GetTransform();
}

struct SwipeTossTest : ::testing::Test {
    // Declared first, so the engine exists before the constructor body creates scene objects.
    engine::Engine e{Options()};
    SwipeTossTutorialUI* hint = nullptr;

    SwipeTossTest() {
        engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>("SwipeToss");
        o->AddComponent<engine::CanvasGroup>();
        hint = o->AddComponent<SwipeTossTutorialUI>();
        engine::Transform* root = Child("Root", o->GetTransform());
        hint->_animationRoot = root;
        hint->_hand = Child("Hand", root);
        hint->_circle = Child("Circle", root);
        hint->_moveFrom = Child("From", root);
        hint->_moveTo = Child("To", root);
        hint->_moveTo->SetLocalPosition({0, 100, 0});
        for (const char* name : {"S1", "S2", "S3"}) hint->_segments.push_back(Child(name, root));
        hint->HandPosition = engine::AnimationCurve::Linear(0, 0, 1, 1);
        hint->HandScale = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
        hint->HandAlpha = engine::AnimationCurve::Constant(0, 1, 0.5f);
        hint->CircleScale = engine::AnimationCurve::Constant(0, 1, 1);
        hint->CircleAlpha = engine::AnimationCurve::Constant(0, 1, 1);
        // The line is 3t - 1, so after clamping a piece rests at From until t = 1/3 and reaches To
        // at t = 2/3. Several frames therefore sit exactly on 0 and on 100, which the first test
        // expects as its extremes.
        hint->SegmentPosition = engine::AnimationCurve::Linear(0, -1, 1, 2);  // clamped to 0..1
        hint->SegmentYScale = engine::AnimationCurve::Constant(0, 1, 1);
        hint->SegmentAlpha = engine::AnimationCurve::Constant(0, 1, 1);
        // Comes last, when the references and curves are already in place.
        hint->Setup();
    }
};

TEST_F(SwipeTossTest, OneCycleStartsHandThenEachTrailPieceAndPausesBeforeTheNext) {
    hint->Show();
    const double start = e.GameTime();
    // -1 means the piece has not been seen yet; its first frame with a Y scale above zero sets the
    // time.
    std::vector<double> segmentStart(3, -1);
    std::vector<double> handRestart;
    float lastHandScale = hint->_hand->LocalScale().x;
    float maxSegmentY = 0, minSegmentY = 1000;
    // The hand should restart near 0.2 + 0.3 + 0.3 + 1.0 + 0.1 = 1.9 s, so 2.5 s covers one
    // restart but not a second.
    while (e.GameTime() - start < 2.5) {
        e.Step();
        const double t = e.GameTime() - start;
        for (int i = 0; i < 3; ++i) {
            if (segmentStart[i] < 0 && hint->_segments[i]->LocalScale().y > 0) segmentStart[i] = t;
            maxSegmentY = std::max(maxSegmentY, hint->_segments[i]->LocalPosition().y);
            minSegmentY = std::min(minSegmentY, hint->_segments[i]->LocalPosition().y);
        }
        const float handScale = hint->_hand->LocalScale().x;
        // HandScale only climbs, from 0.5 to 1, so a drop means the curve has begun again.
        if (handScale < lastHandScale) handRestart.push_back(t);
        lastHandScale = handScale;
    }
    // Each wait ends on a whole frame, so the gaps hold to within two frames.
    const double frames2 = 2.0 / 32 + 1e-6;
    // 0.2 s is 6.4 frames, so the first whole frame after it is the seventh, at 0.21875 s.
    EXPECT_NEAR(segmentStart[0], 0.2, frames2);
    EXPECT_NEAR(segmentStart[1] - segmentStart[0], 0.3, frames2);
    EXPECT_NEAR(segmentStart[2] - segmentStart[1], 0.3, frames2);
    // The last piece runs its 1 s, then 0.1 s pass before the hand starts again.
    ASSERT_FALSE(handRestart.empty());
    EXPECT_NEAR(handRestart.front() - segmentStart[2], 1.0 + 0.1, frames2);
    EXPECT_FLOAT_EQ(maxSegmentY, 100.0f);
    EXPECT_FLOAT_EQ(minSegmentY, 0.0f);
    // Only opacity changes on the images.
    const engine::Color c = hint->_hand->GetComponent<engine::Image>()->GetColor();
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
}

TEST_F(SwipeTossTest, StartWhileLoopingChangesNothingAndHideStopsTheLoop) {
    hint->Show();
    e.StepSeconds(0.6);
    const engine::Vector3 hand = hint->_hand->LocalScale();
    ASSERT_GT(hand.x, 0.0f);
    // A restart would put the hand back at the beginning of its curve. No frame is stepped, so the
    // scale can be compared exactly.
    hint->StartAnimation();
    EXPECT_EQ(hint->_hand->LocalScale(), hand);
    EXPECT_TRUE(hint->IsLooping());

    // Stopping ends the loop but leaves the hint visible, and it can be started again; Hide ends
    // the loop as well.
    hint->StopAnimation();
    EXPECT_FALSE(hint->IsLooping());
    EXPECT_TRUE(hint->IsVisible());
    hint->StartAnimation();
    EXPECT_TRUE(hint->IsLooping());
    hint->Hide();
    EXPECT_FALSE(hint->IsLooping());
    EXPECT_FALSE(hint->IsAnimating());
}

TEST_F(SwipeTossTest, OriginMovesTheAnimationInXAndYOnly) {
    hint->_animationRoot->SetPosition({1, 2, 7});
    engine::Transform* origin = engine::SceneObject::Create("Origin")->GetTransform();
    origin->SetPosition({30, 40, -5});
    hint->SetAnimationOrigin(origin);
    // X and Y come from the origin, while Z stays at the root's own 7 instead of -5.
    EXPECT_EQ(hint->_animationRoot->Position(), engine::Vector3(30, 40, 7));
}

}  // namespace
}  // namespace session
