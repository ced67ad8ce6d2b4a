/*
 * Checks rounding of doubles and floats, then the TryParse functions for bool, integers and
 * floating point. The parsers are held to one contract: on success they return true and store the
 * value, on failure they return false and store false or zero. To prove that the output is really
 * written, the loops start it at a value that differs from the expected one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/compat/NumberFormat.h"
#include "engine/compat/Parse.h"
#include "engine/compat/Rounding.h"
#include "engine/compat/tests/LogCapture.h"

using namespace engine::compat;
using engine::compat::testing::LogCapture;

TEST(Rounding, HalfToEvenAndDigits) {
    // 1e16 + 2 lies above 2^53, where a double has no fraction left, and must come back as it is.
    const std::pair<double, double> halfEven[] = {{0.5, 0},    {1.5, 2},     {2.5, 2},
                                                  {-2.5, -2},  {-0.5, -0.0}, {2.4999, 2},
                                                  {2.5001, 3}, {-3.5, -4},   {1e16 + 2, 1e16 + 2}};
    for (auto [in, out] : halfEven) {
        EXPECT_EQ(RoundHalfToEven(in), out) << in;
        EXPECT_EQ(RoundHalfToEven(static_cast<float>(in)), static_cast<float>(out)) << in;
    }
    // EXPECT_EQ cannot tell -0.0 from 0.0, so the kept sign needs its own check.
    EXPECT_TRUE(std::signbit(RoundHalfToEven(-0.4)));
    // Math.Round(0.5) is 0 while "F0" of 0.5 is "1": the two roundings differ on purpose.
    EXPECT_EQ(RoundHalfToEven(0.5), 0.0);
    EXPECT_EQ(ToString(0.5, "F0"), "1");

    struct Case {
        double value;
        int digits;
        MidpointRounding mode;
        double expected;
    };
    // The directed modes work on the scaled value: -1.21 with one digit is -12.1, goes down to -13
    // and gives -1.3, while 1.27 toward zero is 12.7, then 12, then 1.2.
    const Case cases[] = {
        {2.5, 0, MidpointRounding::ToEven, 2},
        {0.125, 2, MidpointRounding::ToEven, 0.12},
        {0.125, 2, MidpointRounding::AwayFromZero, 0.13},
        {1.005, 2, MidpointRounding::AwayFromZero, 1.0},  // 100.49999999999999 after scaling
        {-1.5, 0, MidpointRounding::AwayFromZero, -2},
        {1.27, 1, MidpointRounding::ToZero, 1.2},
        {-1.21, 1, MidpointRounding::ToNegativeInfinity, -1.3},
        {1.21, 1, MidpointRounding::ToPositiveInfinity, 1.3},
    };
    for (const auto& c : cases) {
        // Scaling up and dividing back can miss the literal by a last bit, hence a comparison that
        // allows a few units in the last place.
        EXPECT_DOUBLE_EQ(Round(c.value, c.digits, c.mode), c.expected) << c.value;
    }

    LogCapture log;
    // Sixteen digits is out of range: the value comes back unrounded, with one logged error.
    EXPECT_EQ(Round(1.25, 16), 1.25);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Parse, Bool) {
    const std::pair<const char*, bool> ok[] = {
        {"true", true}, {"True", true}, {"  FALSE \t", false}, {"tRuE", true}};
    for (auto [text, expected] : ok) {
        bool v = !expected;
        EXPECT_TRUE(TryParseBool(text, v)) << text;
        EXPECT_EQ(v, expected) << text;
    }
    // The whole word has to match, and there is no numeric or short form.
    for (const char* text : {"", "yes", "1", "t", "true1", "tru e"}) {
        bool v = true;
        EXPECT_FALSE(TryParseBool(text, v)) << text;
        EXPECT_FALSE(v);
    }
    EXPECT_EQ(BoolToString(true), "True");
    EXPECT_EQ(BoolToString(false), "False");
}

TEST(Parse, Integers) {
    const std::pair<const char*, int64_t> ok[] = {
        {"0", 0},
        {" 42 ", 42},
        {"-17", -17},
        {"+5", 5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
    };
    for (auto [text, expected] : ok) {
        int32_t v = -99;
        EXPECT_TRUE(TryParseInt(text, v)) << text;
        EXPECT_EQ(v, expected) << text;
    }
    // 2147483648 and -2147483649 lie one step outside int32_t; overflow is a failure, not a wrap
    // or a clamp.
    for (const char* text :
         {"", " ", "-", "1.0", "1,000", "2147483648", "-2147483649", "12a", "0x10", "1 2", "--1"}) {
        int32_t v = -99;
        EXPECT_FALSE(TryParseInt(text, v)) << text;
        EXPECT_EQ(v, 0) << text;
    }
    int64_t l = 0;
    EXPECT_TRUE(TryParseLong("-9223372036854775808", l));
    EXPECT_EQ(l, std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(TryParseLong("9223372036854775807", l));
    EXPECT_FALSE(TryParseLong("9223372036854775808", l));
}

TEST(Parse, FloatingPoint) {
    // Unlike an integer, a number out of range still parses: "1E400" gives infinity and "1e-400"
    // gives zero, both with true.
    const std::pair<const char*, double> ok[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"1e-5", 1e-5},
        {"2.5E+3", 2500},
        {".5", 0.5},
        {"5.", 5},
        {"+0.1", 0.1},
        {"1E400", std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
        {"0.30000000000000004", 0.30000000000000004},
        {"-Infinity", -std::numeric_limits<double>::infinity()},
    };
    for (auto [text, expected] : ok) {
        double v = -99;
        EXPECT_TRUE(TryParseDouble(text, v)) << text;
        EXPECT_EQ(v, expected) << text;
    }
    double nan = 0;
    EXPECT_TRUE(TryParseDouble("nan", nan));
    EXPECT_TRUE(std::isnan(nan));
    double negZero = 1;
    EXPECT_TRUE(TryParseDouble("-0", negZero));
    EXPECT_TRUE(std::signbit(negZero));
    // "1e" and "1e+" lack exponent digits, "." has no digit at all, and "inf" fails although
    // "-Infinity" is accepted above.
    for (const char* text : {"", ".", "1,000", "1e", "1e+", "e5", "1.2.3", "0x1p3", "1 2", "inf", "--1"}) {
        double v = -99;
        EXPECT_FALSE(TryParseDouble(text, v)) << text;
        EXPECT_EQ(v, 0) << text;
    }
    // Float parsing rounds once, straight to float precision.
    float f = 0;
    EXPECT_TRUE(TryParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);
    // Just above the midpoint between 1 and the next float; a detour through double would land
    // on the midpoint itself and round down to 1.
    EXPECT_TRUE(TryParseFloat("1.000000059604644775390626", f));
    // The expected value is 1 + 2^-23, the float right after 1; the midpoint is 1 + 2^-24.
    EXPECT_EQ(f, 1.00000011920928955078125f);
    EXPECT_TRUE(TryParseFloat("3.5e38", f));
    // 3.5e38 is beyond the largest float, about 3.4028235e38, though a double could hold it.
    EXPECT_TRUE(std::isinf(f));
}
