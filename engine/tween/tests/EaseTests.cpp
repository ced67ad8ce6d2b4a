/*
 * Checks the easing functions against precomputed values: one table drives a test that samples
 * each listed ease at both ends and at three times between, and a second test covers the fallback
 * for Unset and the other forms of Evaluate. The table holds results rather than formulas, so an
 * error in an implementation cannot repeat itself in the expectation. An ease added before
 * InOutBounce needs its own row, or the count check fails.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/EaseFunctions.h"

using namespace engine;

namespace {
struct EaseCase {
    Ease ease;
    std::array<float, 3> at;  // values at t = 0.25, 0.5, 0.8, worked out from each formula
};

// Rows can be recomputed by hand: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. Some Elastic and
// Back values lie below 0 or above 1, so results must not be clamped to that range.
const std::vector<EaseCase> kCases = {
    {Ease::Linear, {0.25f, 0.5f, 0.8f}},
    {Ease::InSine, {0.07612047f, 0.2928932f, 0.690983f}},
    {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9510565f}},
    {Ease::InOutSine, {0.1464466f, 0.5f, 0.9045085f}},
    {Ease::InQuad, {0.0625f, 0.25f, 0.64f}},
    {Ease::OutQuad, {0.4375f, 0.75f, 0.96f}},
    {Ease::InOutQuad, {0.125f, 0.5f, 0.92f}},
    {Ease::InCubic, {0.015625f, 0.125f, 0.512f}},
    {Ease::OutCubic, {0.578125f, 0.875f, 0.992f}},
    {Ease::InOutCubic, {0.0625f, 0.5f, 0.968f}},
    {Ease::InQuart, {0.00390625f, 0.0625f, 0.4096f}},
    {Ease::OutQuart, {0.6835938f, 0.9375f, 0.9984f}},
    {Ease::InOutQuart, {0.03125f, 0.5f, 0.9872f}},
    {Ease::InQuint, {0.0009765625f, 0.03125f, 0.32768f}},
    {Ease::OutQuint, {0.7626953f, 0.96875f, 0.99968f}},
    {Ease::InOutQuint, {0.015625f, 0.5f, 0.99488f}},
    {Ease::InExpo, {0.005524272f, 0.03125f, 0.25f}},
    {Ease::OutExpo, {0.8232233f, 0.96875f, 0.9960938f}},
    {Ease::InOutExpo, {0.015625f, 0.5f, 0.9921875f}},
    {Ease::InCirc, {0.03175416f, 0.1339746f, 0.4f}},
    {Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9797959f}},
    {Ease::InOutCirc, {0.0669873f, 0.5f, 0.9582576f}},
    {Ease::InElastic, {-0.005524272f, -0.015625f, -0.125f}},
    {Ease::OutElastic, {0.9116117f, 1.015625f, 1.001953f}},
    {Ease::InOutElastic, {0.01196944f, 0.5f, 1.003906f}},
    {Ease::InBack, {-0.06413656f, -0.0876975f, 0.2941978f}},
    {Ease::OutBack, {0.8174097f, 1.087697f, 1.046451f}},
    {Ease::InOutBack, {-0.09968184f, 0.5f, 1.092556f}},
    {Ease::InBounce, {0.02734375f, 0.234375f, 0.6975f}},
    {Ease::OutBounce, {0.4726562f, 0.765625f, 0.94f}},
    {Ease::InOutBounce, {0.1171875f, 0.5f, 0.88625f}},
};
}  // namespace

TEST(Ease, EachEaseMatchesItsFormulaAndRunsFromZeroToOne) {
    // Holds while Unset is 0 and the eases are numbered without gaps up to InOutBounce, which
    // makes it 31, the number of rows.
    ASSERT_EQ(kCases.size(), static_cast<size_t>(Ease::InOutBounce));  // every ease but Unset
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends need their own check: the plain InExpo formula 2^(10 * (t - 1)) still gives
        // about 0.001 at t = 0, far outside this tolerance.
        EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        const float ts[] = {0.25f, 0.5f, 0.8f};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, ts[i]), c.at[i], 2e-6f) << "t=" << ts[i];
    }
}

TEST(Ease, ParametersUnsetElapsedFormAndCurves) {
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::Unset, 0.3f), EaseFunctions::Evaluate(Ease::OutQuad, 0.3f));
    // Back with overshoot 0 is a plain cubic.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InBack, 0.5f, 0.0f, 0.0f), 0.125f, 1e-6f);
    // Three arguments mean elapsed time and duration: 0.5 / 2 = 0.25, and 0.25 squared is 0.0625.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InQuad, 0.5f, 2.0f), 0.0625f, 1e-6f);  // 0.5 s of 2 s
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::InQuad, 1.0f, 0.0f), 1.0f);        // no duration: done
    // A curve over 0..2 is read across its whole key range.
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 10);
    // Halfway through keys 0 to 2 is time 1, where the line stands at 5; taking 0.5 as a raw key
    // time would give 2.5.
    EXPECT_NEAR(EaseFunctions::Evaluate(curve, 0.5f), 5.0f, 1e-5f);
}
