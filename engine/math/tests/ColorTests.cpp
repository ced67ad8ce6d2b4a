/*
 * Checks colour conversion and arithmetic through fixed inputs with hand-computed results. Colours
 * go from RGB to hue, saturation and value and back, then between float and byte form, and finally
 * through blending and operators. Hue is a fraction of a full turn, not degrees. Comparisons after
 * trigonometry-free but rounded arithmetic use a tolerance, while simple cases use equality.
 */
#include <gtest/gtest.h>

#include "engine/math/tests/MathTestUtil.h"

namespace engine {
namespace {

TEST(Color, HsvRoundTrip) {
    const Color colors[] = {Color::Red(),
                            Color::Green(),
                            Color::Blue(),
                            Color::Yellow(),
                            Color(0.2f, 0.4f, 0.9f),
                            Color(0.9f, 0.1f, 0.5f),
                            Color(0.3f, 0.3f, 0.3f),
                            Color::Black(),
                            Color::White()};
    for (const Color& c : colors) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        // Hue must stay in the half-open range from 0 to 1, even for greys and black, which have
        // no hue of their own.
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }
}

TEST(Color, HsvKnownValues) {
    float h, s, v;
    Color::RGBToHSV(Color::Cyan(), h, s, v);
    EXPECT_FLOAT_EQ(h, 0.5f);
    Color::RGBToHSV(Color(0.9f, 0.1f, 0.5f), h, s, v);  // magenta-red side: hue wraps to near 1
    // Red is the maximum, so hue is (0.1 - 0.5) / 0.8 / 6 = -1/12, which wraps to 11/12.
    EXPECT_NEAR(h, 11.0f / 12.0f, 1e-5f);
    EXPECT_NEAR(s, 0.8f / 0.9f, 1e-5f);
    EXPECT_EQ(Color::HSVToRGB(2.0f / 3.0f, 1, 1), Color::Blue());
    EXPECT_EQ(Color::HSVToRGB(1, 1, 1), Color::Red());  // hue wraps
    // The last argument decides whether a value above 1 survives: true keeps 2, false clamps it to
    // 1.
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2, true), Color(2, 2, 2));
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2, false), Color::White());
}

TEST(Color, Color32Conversions) {
    // Channels are clamped before scaling to bytes, so 1.2 gives 255 and -0.1 gives 0. Alpha 0.002
    // * 255 = 0.51 rounds up to 1.
    Color32 c = Color(0.5f, 1.2f, -0.1f, 0.002f);
    EXPECT_EQ(c, Color32(128, 255, 0, 1));  // 127.5 rounds half to even: 128
    Color back = Color32(51, 255, 0, 102);
    EXPECT_EQ(back, Color(0.2f, 1, 0, 0.4f));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 2),
              Color32(255, 255, 255, 255));
}

TEST(Color, LerpAndOperators) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 3), Color::White());
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color(1, 1, 1, 1), 2), Color(2, 2, 2, 2));
    EXPECT_EQ(Color::Red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace engine
