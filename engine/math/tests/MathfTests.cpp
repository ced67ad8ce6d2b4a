/*
 * Pins down the scalar helpers with literal expected values, then runs the damping functions as
 * small simulations. Most single-call cases sit in one table that shares a tolerance; integer
 * results are compared exactly. The simulations feed each result and the velocity back into the
 * next call, so they test behaviour over many frames rather than a single step.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <type_traits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// One table row. The call under test runs while the table is being built, so the name is what
// identifies a failing row.
struct Case {
    const char* name;
    float actual;
    float expected;
};

// Angle differences lie above -180 and up to +180 inclusive: 0 to 540 reduces to 180, and 0 to
// -190 becomes 170. Interpolated angles are not wrapped afterwards, so halfway from 350 to 10 is
// 350 + 20 * 0.5 = 360, not 0.
TEST(Mathf, ScalarTable) {
    // SmoothStep at 0.25 weighs 3 * 0.0625 - 2 * 0.015625 = 0.15625, which gives 1.5625 over a
    // span of 10. Halves round to the even neighbour, so 1.5 and 2.5 both give 2. An InverseLerp
    // over an empty range gives 0 instead of dividing by zero.
    const Case cases[] = {
        {"DeltaAngle(10,350)", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle(350,10)", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle(0,540)", Mathf::DeltaAngle(0, 540), 180},
        {"DeltaAngle(0,-190)", Mathf::DeltaAngle(0, -190), 170},
        {"LerpAngle(350,10,.5)", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle(0,270,.5)", Mathf::LerpAngle(0, 270, 0.5f), -45},
        {"LerpAngle clamps t", Mathf::LerpAngle(0, 90, 2), 90},
        {"MoveTowardsAngle(350,10,5)", Mathf::MoveTowardsAngle(350, 10, 5), 355},
        {"MoveTowardsAngle(350,10,50)", Mathf::MoveTowardsAngle(350, 10, 50), 10},
        {"PingPong(1.5,2)", Mathf::PingPong(1.5f, 2), 1.5f},
        {"PingPong(3,2)", Mathf::PingPong(3, 2), 1},
        {"PingPong(-1,2)", Mathf::PingPong(-1, 2), 1},
        {"Repeat(-1,3)", Mathf::Repeat(-1, 3), 2},
        {"Repeat(7.5,2.5)", Mathf::Repeat(7.5f, 2.5f), 0},
        {"InverseLerp(2,2,5)", Mathf::InverseLerp(2, 2, 5), 0},
        {"InverseLerp(10,0,2.5)", Mathf::InverseLerp(10, 0, 2.5f), 0.75f},
        {"InverseLerp(0,10,20)", Mathf::InverseLerp(0, 10, 20), 1},
        {"Lerp clamps", Mathf::Lerp(0, 10, -1), 0},
        {"LerpUnclamped", Mathf::LerpUnclamped(0, 10, 1.5f), 15},
        {"MoveTowards(0,10,3)", Mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards(0,1,3)", Mathf::MoveTowards(0, 1, 3), 1},
        {"SmoothStep(0,10,.25)", Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
        {"Sign(0)", Mathf::Sign(0), 1},
        {"Sign(-0.1)", Mathf::Sign(-0.1f), -1},
        {"Round(0.5)", Mathf::Round(0.5f), 0},
        {"Round(1.5)", Mathf::Round(1.5f), 2},
        {"Round(2.5)", Mathf::Round(2.5f), 2},
        {"Round(-2.5)", Mathf::Round(-2.5f), -2},
        {"Round(-1.5)", Mathf::Round(-1.5f), -2},
        {"Round(2.51)", Mathf::Round(2.51f), 3},
        {"Round(-0.49)", Mathf::Round(-0.49f), 0},
        {"GammaToLinear(0.5)", Mathf::GammaToLinearSpace(0.5f), 0.21404114f},
        {"Gamma round trip", Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(0.7f)), 0.7f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.name;
}

TEST(Mathf, IntegerConversions) {
    EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
    EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Out of range saturates and NaN gives 0 instead of undefined behaviour.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(1025), 2048);
    // 5 is 1 away from 4 and 3 away from 8; for 7 the distances are reversed.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
}

TEST(Mathf, MixedArgumentsResolveLikeCSharp) {
    // These are checked at compile time: mixing int and float must yield float, while two ints
    // stay int.
    static_assert(std::is_same_v<decltype(Mathf::Max(0, 1.5f)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(2.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Max(1, 2)), int>);
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);  // not truncated to an int
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.5f}), 7.5f);
    // An empty list has no minimum, and the agreed result is 0.
    EXPECT_EQ(Mathf::Min(std::initializer_list<int>{}), 0);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    const float dts[] = {1.0f / 60, 1.0f / 30, 0.5f};  // the last is larger than smoothTime
    for (float dt : dts) {
        float x = 0, v = 0;
        // Stops early once the target is hit exactly. Otherwise 3000 steps cover at least 50
        // seconds, far beyond the 0.3 smoothing time.
        for (int i = 0; i < 3000 && x != 10.0f; ++i) {
            float next = Mathf::SmoothDamp(x, 10, v, 0.3f, Mathf::Infinity, dt);
            // Position may never move backwards or pass the target, and a fatal assertion avoids
            // repeating the failure for thousands of steps.
            ASSERT_GE(next, x) << "dt " << dt;
            ASSERT_LE(next, 10.0f) << "dt " << dt;
            x = next;
        }
        EXPECT_NEAR(x, 10.0f, 1e-3f) << "dt " << dt;
    }
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    const float dt = 1.0f / 30, maxSpeed = 2.0f;
    float x = 0, v = 0, fastest = 0;
    // 600 steps of 1/30 s last 20 seconds. At speed 2 that covers at most about 40 of the 100
    // units, so the run never reaches the final slowdown.
    for (int i = 0; i < 600; ++i) {
        float next = Mathf::SmoothDamp(x, 100, v, 0.5f, maxSpeed, dt);
        fastest = Mathf::Max(fastest, (next - x) / dt);
        x = next;
    }
    EXPECT_LE(fastest, maxSpeed * 1.001f);
    EXPECT_GT(fastest, maxSpeed * 0.95f);  // and it does get up to speed
}

TEST(Mathf, SmoothDampAngleTakesShortWay) {
    float a = 350, v = 0;
    for (int i = 0; i < 300; ++i) a = Mathf::SmoothDampAngle(a, 10, v, 0.2f, Mathf::Infinity, 1.0f / 30);
    // The short way from 350 to 10 is +20 degrees, so the angle climbs towards 370 instead of
    // falling. DeltaAngle then treats 370 and 10 as equal.
    EXPECT_GT(a, 350.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(a, 10), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
