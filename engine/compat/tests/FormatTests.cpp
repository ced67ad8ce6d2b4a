/*
 * Feeds composite patterns to Format and compares the text exactly. Well-formed patterns come
 * first; malformed ones must come back unchanged with one logged error. A LogCapture made just
 * before a call empties the recent log, so the errors it reports stem from that call.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/compat/Format.h"
#include "engine/compat/tests/LogCapture.h"

using namespace engine::compat;
using engine::compat::testing::LogCapture;

TEST(Format, CompositeItems) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // Alignment applies to the finished text: in "[{0,5:F1}]" 2.25 first becomes "2.3", then two
    // spaces fill it up to five characters.
    const Case cases[] = {
        {"{0}", {42}, "42"},
        {"{1} {0}", {"a", "b"}, "b a"},
        {"{0:N2}", {1234.567}, "1,234.57"},
        {"[{0,5}]", {"ab"}, "[   ab]"},
        {"[{0,-5}]", {"ab"}, "[ab   ]"},
        {"[{0,5:F1}]", {2.25}, "[  2.3]"},
        {"[{0,2}]", {"long"}, "[long]"},
        {"[{0,3}]", {"\xC3\xA9"}, "[  \xC3\xA9]"},  // width counts characters, not bytes
        {"{{{0}}}", {1}, "{1}"},
        {"{{}}", {}, "{}"},
        {"{0} {1} {2}", {true, false, 6.5f}, "True False 6.5"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1e-5}, "1E-05"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:X}", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
        {"{0:D3}", {7u}, "007"},
        {"{0:0.0}", {'x'}, "x"},  // non-numbers ignore the format
        {"{0 ,3}", {1}, "  1"},
        {"no items", {}, "no items"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
    }
    EXPECT_EQ(Format("{0}-{1}", 1, std::string("x")), "1-x");
}

TEST(Format, MalformedFormatLogsAndReturnsItUnchanged) {
    const char* bad[] = {"{",    "}",     "a } b", "{0",     "{x}", "{ 0}",
                         "{0,}", "{0,-}", "{0:F2", "{0:{}}", "{2}", "{0}{2}"};
    for (const char* f : bad) {
        // In "{0}{2}" the first item is good, yet none of it may show in the result, since index 2
        // has no argument.
        LogCapture log;
        EXPECT_EQ(Format(f, 1, 2), f);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Input string was not in a correct format."}) << f;
    }
    LogCapture log;
    // The item is well formed but D does not take a double, so the error names the specifier
    // instead.
    EXPECT_EQ(Format("{0:D}", 1.5), "{0:D}");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Format specifier was invalid."});
}
