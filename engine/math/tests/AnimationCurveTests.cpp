/*
 * Checks how AnimationCurve evaluates between and beyond its keys, keeps them in time order, and
 * writes and reads them as JSON. Expected values are worked out by hand from the cubic Hermite
 * formula, and parse failures are also checked through the logger.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, ClampedEndsAndDegenerateCurves) {
    AnimationCurve c = AnimationCurve::Linear(1, 5, 3, 9);
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 5.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 5.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 9.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(100), 9.0f);
    // A NaN time must yield the first key's value instead of spreading NaN to the caller.
    EXPECT_FLOAT_EQ(c.Evaluate(std::nanf("")), 5.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-3), 7.0f);
    // Both keys would share time 1, so only one is kept.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 3).Length(), 1);
}

TEST(AnimationCurve, HermiteSegments) {
    struct Row {
        const char* name;
        AnimationCurve curve;
        float t, expected;
    };
    // "ease quarter" is a quarter of the way along: 3 * 0.0625 - 2 * 0.015625 = 0.15625, times 10.
    // In "tangent scale" each tangent adds 0.125 * 2 = 0.25. An infinite tangent holds the left
    // value up to the next key.
    const Row rows[] = {
        {"linear mid", AnimationCurve::Linear(0, 0, 2, 10), 1, 5},
        {"linear quarter", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"ease mid", AnimationCurve::EaseInOut(0, 0, 2, 10), 1, 5},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 2, 10), 0.5f, 1.5625f},
        {"constant", AnimationCurve::Constant(0, 1, 4), 0.3f, 4},
        // Tangents are per unit time, so they scale with the key spacing (2 here).
        {"tangent scale", AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(2, 0, -1, 0)}), 1, 0.5f},
        {"step", AnimationCurve({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 3)}), 0.9f, 1},
    };
    for (const auto& r : rows) EXPECT_NEAR(r.curve.Evaluate(r.t), r.expected, 1e-5f) << r.name;
}

TEST(AnimationCurve, KeysStaySorted) {
    AnimationCurve c({Keyframe(2, 20), Keyframe(0, 0)});
    EXPECT_FLOAT_EQ(c[0].time, 0.0f);
    EXPECT_EQ(c.AddKey(1, 4), 1);
    // (20 - 0) / (2 - 0) = 10; the new key's own value of 4 plays no part.
    EXPECT_FLOAT_EQ(c[1].inTangent, 10.0f);  // slope between its neighbours
    EXPECT_EQ(c.AddKey(1, 99), -1);          // time taken
    EXPECT_EQ(c.AddKey(Keyframe(3, 30, 1, 1)), 3);
    EXPECT_EQ(c.Length(), 4);
    // The key at time 0 moves to time 5 and so ends up last; MoveKey returns its new index.
    EXPECT_EQ(c.MoveKey(0, Keyframe(5, 50)), 3);
    EXPECT_FLOAT_EQ(c.Keys().front().time, 1.0f);
    c.RemoveKey(0);
    EXPECT_EQ(c.Length(), 3);
}

TEST(AnimationCurve, JsonRoundTrip) {
    EXPECT_EQ(AnimationCurve::Linear(0, 0, 1, 1).ToJson(),
              R"({"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":1},)"
              R"({"time":1,"value":1,"inTangent":1,"outTangent":0}]})");

    // Infinite tangents are included because JSON has no number for infinity, yet they must
    // survive the trip.
    AnimationCurve c({Keyframe(0.1f, -3.25f, 0.3f, 1e-7f), Keyframe(0.7f, 1.0f / 3.0f, 2, INFINITY),
                      Keyframe(12, 4, -INFINITY, 0)});
    std::string json = c.ToJson();
    EXPECT_NE(json.find("\"time\":0.1,"), std::string::npos) << json;  // shortest float text
    auto back = AnimationCurve::FromJson(json);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == c);
}

TEST(AnimationCurve, JsonMissingTangentsDefaultToZero) {
    // The keys are out of time order, the second lists its members in reverse, and the unknown
    // "extra" has to be ignored.
    auto c = AnimationCurve::FromJson(R"({"keys":[{"time":1,"value":2},{"value":5,"time":0,"extra":true}]})");
    ASSERT_TRUE(c.has_value());
    ASSERT_EQ(c->Length(), 2);
    EXPECT_TRUE((*c)[0] == Keyframe(0, 5, 0, 0));
    EXPECT_TRUE((*c)[1] == Keyframe(1, 2, 0, 0));
}

TEST(AnimationCurve, MalformedJsonLogsAndGivesNone) {
    const char* bad[] = {"", "{", "[]", R"({"keys":5})", R"({"keys":[3]})", R"({"keys":[{"time":"soon"}]})"};
    for (const char* text : bad) {
        // Clearing on each pass ensures the error found below comes from this text and not an
        // earlier one.
        CurrentLogger().ClearRecent();
        EXPECT_FALSE(AnimationCurve::FromJson(text).has_value()) << text;
        auto recent = CurrentLogger().Recent();
        // Must be an ASSERT, since calling back() on an empty container is undefined.
        ASSERT_FALSE(recent.empty()) << text;
        EXPECT_EQ(recent.back().first, LogType::Error) << text;
    }
}

}  // namespace
}  // namespace engine
