/*
 * Pins down the text that ToString gives for doubles, floats and integers. Tables of value, format
 * and expected text cover standard specifiers, custom patterns and the shortest text used when no
 * format is given. Two loops over random values then compare fixed notation with printf and send
 * the shortest text back through the parsers. The generators have constant seeds, so a failure
 * shows up again on the next run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "engine/compat/NumberFormat.h"
#include "engine/compat/Parse.h"
#include "engine/compat/tests/LogCapture.h"

using namespace engine::compat;
using engine::compat::testing::LogCapture;

TEST(NumberFormat, DoubleStandardAndCustomFormats) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    // The number after a specifier counts decimals for F, N, P and E but significant digits for G.
    // So 1500 under "G1" keeps one digit, 1.5 rounds up to 2, and as the exponent 3 is not below
    // the precision 1 the result is "2E+03". In custom patterns a comma at the end of the digits
    // divides by 1000: "0,," turns 1234567 into 1. Rounding can change the section: -0.001 under
    // "0.00;(0.00);zero" rounds to zero, so the third one prints.
    const Case cases[] = {
        // Rounding is half away from zero on the exact binary value.
        {0.5, "F0", "1"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.00"},
        {-0.4, "F0", "-0"},
        {-0.0, "F2", "-0.00"},
        {0.1, "F20", "0.10000000000000000555"},
        {1e20, "F1", "100000000000000000000.0"},
        {3.14159, "F", "3.14"},
        // Grouping, negatives, carries into a new group.
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N2", "-1,234.50"},
        {999.999, "N2", "1,000.00"},
        {123456.789, "N0", "123,457"},
        {0.25, "N3", "0.250"},
        // Percent with the invariant " %" suffix.
        {0.1234, "P2", "12.34 %"},
        {-0.5, "P0", "-50 %"},
        {12.5, "P1", "1,250.0 %"},
        // Exponential and general.
        {123.456, "E", "1.234560E+002"},
        {123.456, "e2", "1.23e+002"},
        {0.0, "E1", "0.0E+000"},
        {0.1, "G17", "0.10000000000000001"},
        {0.1, "G15", "0.1"},
        {1500, "G1", "2E+03"},
        {12345.6789, "G3", "1.23E+04"},
        {0.000123, "g2", "0.00012"},
        {0.1, "R", "0.1"},
        {-1.5, "C",
         "(\xC2\xA4"
         "1.50)"},
        // Custom patterns see the value at 15 significant digits first: 1.005 becomes a midpoint.
        {1.005, "0.00", "1.01"},
        {12.3456, "0.0", "12.3"},
        {7, "00", "07"},
        {7.6, "0", "8"},
        {0.5, "#.##", ".5"},
        {0, "#.##", ""},
        {0, "#", ""},
        {1234567, "#,##0", "1,234,567"},
        {1234.5, "#,##0.00", "1,234.50"},
        {12, "#,##0", "12"},
        {1234567, "0,,", "1"},
        {0.5, "0%", "50%"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0e0", "1.2e-4"},
        {-0.4, "0", "-0"},
        {-0.4, "#", ""},
        {-5, "#;(#)", "(5)"},
        {0, "#;(#);zero", "zero"},
        {-0.001, "0.00;(0.00);zero", "zero"},
        {42, "'n='0 \\#", "n=42 #"},
        // Special values ignore the format.
        {std::numeric_limits<double>::infinity(), "F2", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "", "-Infinity"},
        {std::nan(""), "N2", "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
    }
}

TEST(NumberFormat, ShortestTextAtEachPrecision) {
    struct DoubleCase {
        double value;
        const char* expected;
    };
    // 1e15 switches to scientific notation, while 1234567890123456.8, with the same exponent but
    // 17 significant digits, is written out.
    const DoubleCase doubles[] = {
        {6.5, "6.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {10, "10"},
        {-60, "-60"},
        {-0.0, "-0"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.8, "1234567890123456.8"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(ToString(c.value), c.expected) << c.expected;
    }

    struct FloatCase {
        float value;
        const char* expected;
    };
    // The switch comes earlier for float: 1e7f is scientific, yet 16777216, which needs eight
    // digits, stays fixed.
    const FloatCase floats[] = {
        {6.5f, "6.5"},        {0.1f, "0.1"},
        {1.1f, "1.1"},        {1e-5f, "1E-05"},
        {1e20f, "1E+20"},     {10.0f, "10"},
        {1e7f, "1E+07"},      {16777216.0f, "16777216"},
        {0.1f + 0.2f, "0.3"}, {3.4028235e38f, "3.4028235E+38"},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(ToString(c.value), c.expected) << c.expected;
    }

    // Fixed formats of a float print its exact binary value; custom ones its 7 significant digits.
    EXPECT_EQ(ToString(0.1f, "F10"), "0.1000000015");
    // 16777216 cut to seven digits is 1677722, and a zero fills the units place.
    EXPECT_EQ(ToString(16777216.0f, "0.00"), "16777220.00");
    EXPECT_EQ(ToString(0.1f, "G9"), "0.100000001");
}

TEST(NumberFormat, IntegerFormats) {
    struct Case {
        int64_t value;
        const char* format;
        // The two columns part only at -1 under X, where the width of the type sets the number of
        // F digits.
        const char* expected32;  // as Int32
        const char* expected64;  // as Int64
    };
    const Case cases[] = {
        {0, "", "0", "0"},
        {-1, "X", "FFFFFFFF", "FFFFFFFFFFFFFFFF"},
        {255, "x4", "00ff", "00ff"},
        {-255, "D5", "-00255", "-00255"},
        {7, "D2", "07", "07"},
        {-2147483648LL, "", "-2147483648", "-2147483648"},
        {2147483647, "N0", "2,147,483,647", "2,147,483,647"},
        {255, "G2", "2.6E+02", "2.6E+02"},
        {100, "F1", "100.0", "100.0"},
        {-1234, "N2", "-1,234.00", "-1,234.00"},
        {255, "P0", "25,500 %", "25,500 %"},
        {123456, "E2", "1.23E+005", "1.23E+005"},
        {1234567, "#,##0", "1,234,567", "1,234,567"},
        {5, "00", "05", "05"},
        {0, "#", "", ""},
    };
    for (const auto& c : cases) {
        // The values in the table all fit an int32_t, so the cast loses nothing.
        EXPECT_EQ(ToString(static_cast<int32_t>(c.value), c.format), c.expected32)
            << c.value << " " << c.format;
        EXPECT_EQ(ToString(c.value, c.format), c.expected64) << c.value << " " << c.format;
    }
    // All bits are set here; taken as signed, the value would print as -1.
    EXPECT_EQ(ToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    // The magnitude 9223372036854775808 does not fit an int64_t, so negating the minimum in that
    // type would overflow.
    EXPECT_EQ(ToString(std::numeric_limits<int64_t>::min(), "N0"), "-9,223,372,036,854,775,808");
}

TEST(NumberFormat, InvalidSpecifierLogsAndGivesEmpty) {
    LogCapture log;
    EXPECT_EQ(ToString(1.5, "D"), "");
    EXPECT_EQ(ToString(1.5, "X2"), "");
    EXPECT_EQ(ToString(3, "R"), "");
    EXPECT_EQ(ToString(3, "Q"), "");
    EXPECT_EQ(ToString(3.0, "F1000"), "");
    // The five calls above must log one error apiece: D and X2 do not take a double, R and Q do
    // not take an integer, and 1000 is too large a precision.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(5, "Format specifier was invalid."));
    // A letter followed by anything but digits is a custom pattern, not a specifier.
    EXPECT_EQ(ToString(3, "Qx"), "Qx");
}

// Fixed notation must print the exact decimal expansion; glibc's printf does too and rounds the
// same way wherever the dropped part is not an exact half, which random full-width values never are.
TEST(NumberFormat, FixedDigitsMatchExactExpansion) {
    std::mt19937_64 rng(12345);
    // Within this range "%.6f" yields at most 15 characters, such as "-999999.123456", so buf
    // cannot cut the text short.
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    char buf[128];
    for (int i = 0; i < 2000; ++i) {
        double v = dist(rng);
        std::snprintf(buf, sizeof buf, "%.6f", v);
        // ASSERT ends the test at the first mismatch, so a single bug does not print up to 2000
        // failures.
        ASSERT_EQ(ToString(v, "F6"), buf);
    }
}

TEST(NumberFormat, ShortestTextRoundTrips) {
    // Random bit patterns cover every exponent, subnormals and negative zero included.
    std::mt19937_64 rng(777);
    for (int i = 0; i < 5000; ++i) {
        uint64_t bits = rng();
        auto d = std::bit_cast<double>(bits);
        // Infinity and NaN are skipped; the payload bits of a NaN would not survive the trip
        // through text.
        if (std::isfinite(d)) {
            double back = 0;
            ASSERT_TRUE(TryParseDouble(ToString(d), back)) << ToString(d);
            // Comparing bits instead of values catches a lost sign, since 0.0 == -0.0 holds.
            ASSERT_EQ(std::bit_cast<uint64_t>(back), bits) << ToString(d);
        }
        // The low half of the same draw serves as the bit pattern of the float.
        auto fbits = static_cast<uint32_t>(bits);
        auto f = std::bit_cast<float>(fbits);
        if (std::isfinite(f)) {
            float fback = 0;
            ASSERT_TRUE(TryParseFloat(ToString(f), fback)) << ToString(f);
            ASSERT_EQ(std::bit_cast<uint32_t>(fback), fbits) << ToString(f);
        }
    }
}
