/*
 * Checks how a target is picked inside a view cone and how indicators for targets outside the
 * screen are placed, animated and ordered. The finder tests put colliders along one fixed view ray
 * and compare the object that comes back. The indicator tests first check the placement arithmetic
 * and a single item's animation without an engine, then run the manager with a camera and a
 * canvas. Expected screen positions assume a portrait screen of 1080 by 1920, whose half size is
 * 540 by 960.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "location/core/Character.h"
#include "location/core/OffscreenIndicatorManager.h"
#include "location/core/TargetFinder.h"
#include "location/core/tests/IndicatorCanvas.h"

namespace location {
namespace {

// A target gets both the tag and an `Enemy` component; without the flag the ball is a bare
// collider.
engine::SphereCollider* Ball(const std::string& name, engine::Vector3 at, bool target) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetPosition(at);
    if (target) {
        o->SetTag("Target");
        o->AddComponent<Enemy>();
    }
    return o->AddComponent<engine::SphereCollider>();
}

// Starts at the origin and looks along +z, so an object's z is its distance along the view.
const engine::Ray kView({0, 0, 0}, {0, 0, 1});

TEST(TargetFinderTest, TheConeRadiusIsHalfTheTangentTimesTheRange) {
    // tan(15°) is about 0.268; half of it times 10 gives 1.34.
    EXPECT_NEAR(TargetFinder::ConeRadius(15, 10), 1.34f, 0.005f);
}

TEST(TargetFinderTest, TheFartherOfTwoVisibleTargetsWins) {
    engine::Engine e(engine::test::QuietOptions());
    Ball("Near", {0, 0, 4}, true);
    // Set 0.6 to the side so that the near ball does not hide it, yet well inside the cone.
    Ball("Far", {0.6f, 0, 8}, true);
    e.Step(1);
    auto hit = TargetFinder::FindTargetInCone(10, 10, kView, engine::Physics::AllLayers, 15);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Transform()->GetSceneObject()->Name(), "Far");
    EXPECT_TRUE(hit->IsTarget());
}

TEST(TargetFinderTest, ATargetBehindAWallGivesTheWallWithinTheShortRangeOrNothing) {
    struct Case {
        float nonTargetRange;
        const char* expected;  // null: none
    };
    // The wall is centred at 3 and 0.2 thick, so its front face lies at 2.9: within a range of 5,
    // beyond one of 2. The demon at 7 is inside the target range of 10 in both cases, so only the
    // wall keeps it from being found.
    for (Case c : {Case{5, "Wall"}, Case{2, nullptr}}) {
        // A new engine for each case, so the second starts without the first one's wall and demon.
        engine::Engine e(engine::test::QuietOptions());
        engine::SceneObject* wall = engine::SceneObject::Create("Wall");
        wall->GetTransform()->SetPosition({0, 0, 3});
        wall->AddComponent<engine::BoxCollider>()->SetSize({6, 6, 0.2f});
        Ball("Demon", {0, 0, 7}, true);
        e.Step(1);
        auto hit = TargetFinder::FindTargetInCone(10, c.nonTargetRange, kView, engine::Physics::AllLayers, 15);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.nonTargetRange;
            continue;
        }
        ASSERT_TRUE(hit) << c.nonTargetRange;
        EXPECT_EQ(hit->Transform()->GetSceneObject()->Name(), c.expected);
        EXPECT_FALSE(hit->IsTarget());
    }
}

TEST(OffscreenIndicators, ADirectionOfOneOneOnAPortraitScreenMeetsTheSideEdge) {
    // The side edge is reached at 540 / 300 = 1.8 times the direction, the top only at 960 / 300 =
    // 3.2. The smaller factor wins and gives (540, 540). The arrow's angle is not the direction's
    // own 45 degrees, as the expectation below shows.
    OffscreenPlacement p = OffscreenPlacement::For({300, 300, 0}, {540, 960, 0});
    EXPECT_NEAR(p.edgeOffset.x, 540, 1e-3f);
    EXPECT_NEAR(p.edgeOffset.y, 540, 1e-3f);
    EXPECT_NEAR(p.arrowDegrees, std::atan2(540.0f, 960.0f) * 57.29578f, 1e-3f);  // about 29.4
    EXPECT_NEAR(p.arrowDegrees, 29.36f, 0.01f);
}

TEST(OffscreenIndicators, AnItemPopsPastFullSizeAndSettles) {
    OffscreenIndicatorItem item;
    item.Init();
    const float dt = 1.0f / 60;
    // Grows at 5 per second past full size; from the pop target (1.333, about 0.27 s) it falls back
    // and rests at 1.
    float previous = 0, peak = 0;
    // Frames count from 1, so 0 can mean "not seen yet" for both.
    int fallsFrom = 0, settlesAt = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        item.SetVisibility(true, dt);
        const float phase = item.VisibilityPhase();
        peak = std::max(peak, phase);
        if (!fallsFrom && phase < previous) fallsFrom = frame;
        // The exact comparison needs the phase to be set to 1 at the end of its fall, not merely
        // to come near it.
        if (fallsFrom && !settlesAt && phase == 1.0f) settlesAt = frame;
        previous = phase;
    }
    EXPECT_GT(peak, 1.2f);
    EXPECT_LE(peak, 1.333f);
    // 1.333 / 5 is 0.267 s, or 16 frames; with this tolerance frames 15 and 17 both fail.
    EXPECT_NEAR(fallsFrom * dt, 0.27f, 0.01f);
    EXPECT_GT(settlesAt, fallsFrom);
    // Allows at most 4 frames, the time 0.333 takes at 5 per second.
    EXPECT_LE((settlesAt - fallsFrom) * dt, 0.07f);
    EXPECT_EQ(item.VisibilityPhase(), 1.0f);
    // Thirteen frames, about 0.22 s, must take the phase from 1 to exactly 0 and not below.
    for (int i = 0; i < 13; ++i) item.SetVisibility(false, dt);
    EXPECT_EQ(item.VisibilityPhase(), 0.0f);
}

class IndicatorScene : public ::testing::Test {
public:
    // Declared first, so the engine runs before the constructor makes its objects. The manager
    // belongs to the scene; the pointer only refers to it.
    engine::Engine e{engine::test::QuietOptions()};
    OffscreenIndicatorManager* manager = nullptr;

    IndicatorScene() {
        engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        manager = test::MakeIndicatorCanvas();
    }
};

TEST_F(IndicatorScene, AnOffscreenTargetIsShownAtTheEdgeTurnedTowardsIt) {
    EXPECT_EQ(OffscreenIndicatorManager::Instance(), manager);
    EXPECT_EQ(manager->ArrowWidth(), 60);
    engine::Transform* target = engine::SceneObject::Create("Demon")->GetTransform();
    target->SetPosition({50, 50, 10});  // up and to the right, equally in pixels
    manager->AddTransformToTrack(target, OffscreenIndicatorItem::IndicatorClassification::Neutral);
    // Tracking the same transform again must not add a second item.
    manager->AddTransformToTrack(target, OffscreenIndicatorItem::IndicatorClassification::Neutral);
    ASSERT_EQ(manager->Items().size(), 1u);
    e.Step(20);
    OffscreenIndicatorItem* item = manager->ItemFor(target);
    ASSERT_TRUE(item && item->IsVisible());
    // The centre (540, 960) plus the edge offset (540, 540) gives (1080, 1500); x is then drawn in
    // by the arrow's width of 60, while y stays.
    EXPECT_NEAR(item->Root->Position().x, 1080 - 60, 1e-2f);
    EXPECT_NEAR(item->Root->Position().y, 960 + 540, 1e-2f);
    EXPECT_NEAR(item->Arrow->LocalEulerAngles().z, 29.36f, 0.01f);

    target->SetPosition({0, 0, 10});  // in view: it shrinks away
    e.Step(10);
    EXPECT_FALSE(item->IsVisible());
    // The manager drops the item of a destroyed target without being told, so `item` must not be
    // used from here on.
    engine::Destroy(target->GetSceneObject());
    e.Step(2);
    EXPECT_TRUE(manager->Items().empty());
}

TEST_F(IndicatorScene, HigherPrioritiesAreDrawnOnTop) {
    std::vector<engine::Transform*> targets;
    // Added out of order on purpose: positions 0, 1 and 2 in `targets` hold priorities 0, 100 and
    // 5.
    for (int priority : {0, 100, 5}) {
        engine::Transform* t = engine::SceneObject::Create("P" + std::to_string(priority))->GetTransform();
        manager->AddTransformToTrack(t, OffscreenIndicatorItem::IndicatorClassification::Neutral, nullptr, priority);
        targets.push_back(t);
    }
    auto index = [&](int i) { return manager->ItemFor(targets[static_cast<size_t>(i)])->Root->GetSiblingIndex(); };
    EXPECT_LT(index(0), index(2));  // 0, 5, 100 from first to last sibling
    EXPECT_LT(index(2), index(1));
    // A null transform is ignored, so the count stays at 3.
    manager->AddTransformToTrack(nullptr, OffscreenIndicatorItem::IndicatorClassification::Hostile);
    EXPECT_EQ(manager->Items().size(), 3u);
}

}  // namespace
}  // namespace location
