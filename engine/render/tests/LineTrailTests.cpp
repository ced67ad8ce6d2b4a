/*
 * Checks how a line's points turn into bounds and how a trail gathers and drops points as its
 * object moves. Both tests start a fresh engine before creating any object. The trail test relies
 * on the order of its steps, because its counts follow from the frames already run.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

TEST(LineRenderer, BoundsCoverPointsInTheirSpace) {
    Engine e(test::QuietOptions());
    auto* o = SceneObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    o->GetTransform()->SetPosition(Vector3(10, 0, 0));
    line->SetPositions({Vector3(0, 0, 0), Vector3(4, 2, 0)});
    line->SetStartWidth(0.0f);
    line->SetEndWidth(0.0f);
    EXPECT_EQ(line->GetBounds().Min(), Vector3(0, 0, 0));  // world space ignores the transform
    line->SetUseWorldSpace(false);
    EXPECT_EQ(line->GetBounds().Max(), Vector3(14, 2, 0));
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 0));
    line->SetPosition(3, Vector3(1, 1, 1));
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);
}

TEST(TrailRenderer, PointsFollowMovementAndExpire) {
    Engine e(test::QuietOptions());
    auto* o = SceneObject::Create("Trail");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    for (int i = 0; i < 10; ++i) {
        o->GetTransform()->SetPosition(Vector3(static_cast<float>(i), 0, 0));
        e.Step();
    }
    // At 30 frames a second the 0.5 s life is 15 frames, and the oldest point is only 9 frames old
    // here. The later 5 + 15 still frames carry even the newest one past it.
    EXPECT_EQ(trail->PositionCount(), 10);
    e.Step(5);  // standing still adds nothing
    EXPECT_EQ(trail->PositionCount(), 10);
    e.Step(15);
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->SetEmitting(false);
    o->GetTransform()->SetPosition(Vector3(50, 0, 0));
    e.Step();
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->SetEmitting(true);
    e.Step();
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace
