/*
 * Checks casing and comparison of UTF-8 text, and the names given to HTTP status codes. Non-ASCII
 * strings are spelled as byte escapes, so the expected results do not depend on the encoding the
 * source is read in. Casing maps one character to one character: nothing expands, and what has no
 * counterpart stays.
 */
#include <gtest/gtest.h>

#include "engine/compat/HttpStatus.h"
#include "engine/compat/TextCasing.h"

using namespace engine::compat;

TEST(TextCasing, InvariantUpperAndLower) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    // Pairs that map both ways.
    const Case pairs[] = {
        {"hello, world 123", "HELLO, WORLD 123"},
        {"\xC3\xA9t\xC3\xA9 \xC3\xA0 \xC3\xBE", "\xC3\x89T\xC3\x89 \xC3\x80 \xC3\x9E"},  // été à þ
        {"\xC5\x82\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9"},                                             // łódź
        {"\xCE\xB1\xCE\xB2\xCE\xAC", "\xCE\x91\xCE\x92\xCE\x86"},  // αβά
        {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD1\x91",
         "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \xD0\x81"},  // привет ё
        {"\xC3\xBF", "\xC5\xB8"},                                       // ÿ Ÿ
    };
    for (const auto& c : pairs) {
        EXPECT_EQ(ToUpperInvariant(c.lower), c.upper) << c.lower;
        EXPECT_EQ(ToLowerInvariant(c.upper), c.lower) << c.upper;
    }
    // Left alone: ß has no single upper-case letter, dotless/dotted i stay, CJK and emoji have no
    // case, and bytes that are not UTF-8 pass through.
    const char* unchanged[] = {
        "stra\xC3\x9F"
        "e",
        "\xC4\xB1",
        "\xE6\x97\xA5\xE6\x9C\xAC",
        "\xF0\x9F\x98\x80",
        "\xFF\xC3",
        "\x80"
        "a"};
    // The literals are split because a hex escape takes in the hex digits that follow it: "\x9FE"
    // would be read as one escape.
    EXPECT_EQ(ToUpperInvariant(unchanged[0]),
              "STRA\xC3\x9F"
              "E");
    EXPECT_EQ(ToUpperInvariant(unchanged[1]), unchanged[1]);
    EXPECT_EQ(ToLowerInvariant("\xC4\xB0"), "\xC4\xB0");
    EXPECT_EQ(ToUpperInvariant(unchanged[2]), unchanged[2]);
    EXPECT_EQ(ToUpperInvariant(unchanged[3]), unchanged[3]);
    // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte sequence that the string ends too
    // early to complete.
    EXPECT_EQ(ToUpperInvariant(unchanged[4]), unchanged[4]);
    // The stray continuation byte is copied, and casing goes on with the letter after it.
    EXPECT_EQ(ToUpperInvariant(unchanged[5]),
              "\x80"
              "A");
    // This cannot join the pairs above because it maps one way: capital sigma goes down to the
    // ordinary small sigma, not to the final one.
    EXPECT_EQ(ToUpperInvariant("\xCF\x82"), "\xCE\xA3");  // final sigma
}

TEST(TextCasing, OrdinalComparisons) {
    EXPECT_TRUE(EqualsIgnoreCase("Player_One", "pLAYER_oNE"));
    EXPECT_TRUE(EqualsIgnoreCase("\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\xBC\xD0\x98\xD0\xA0"));  // Мир / мИР
    EXPECT_TRUE(EqualsIgnoreCase("", ""));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abd"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "ab"));
    // A match would need ß to expand to two letters.
    EXPECT_FALSE(
        EqualsIgnoreCase("stra\xC3\x9F"
                         "e",
                         "STRASSE"));

    EXPECT_EQ(CompareOrdinal("abc", "abc"), 0);
    // Case counts here: "A" is 0x41 and "a" is 0x61.
    EXPECT_LT(CompareOrdinal("ABC", "abc"), 0);
    EXPECT_GT(CompareOrdinal("abcd", "abc"), 0);
    EXPECT_LT(CompareOrdinal("", "a"), 0);
    // UTF-16 order: a supplementary character (high surrogate) sorts before U+FFFD.
    EXPECT_LT(CompareOrdinal("\xF0\x9F\x98\x80", "\xEF\xBF\xBD"), 0);
    EXPECT_GT(CompareOrdinal("\xEF\xBF\xBD", "\xF0\x9F\x98\x80"), 0);
}

TEST(HttpStatus, EnumNames) {
    // Where .NET has two names for a code, the table fixes which one is used: 301 is "Moved", not
    // "MovedPermanently". A code without a name, 418 and -1 among them, gives its decimal text.
    const std::pair<int, const char*> cases[] = {
        {200, "OK"},
        {201, "Created"},
        {204, "NoContent"},
        {301, "Moved"},
        {302, "Redirect"},
        {304, "NotModified"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {429, "TooManyRequests"},
        {500, "InternalServerError"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
        {511, "NetworkAuthenticationRequired"},
        {418, "418"},
        {0, "0"},
        {-1, "-1"},
        {999, "999"},
    };
    for (auto [code, name] : cases) {
        EXPECT_EQ(HttpStatusName(code), name) << code;
    }
}
