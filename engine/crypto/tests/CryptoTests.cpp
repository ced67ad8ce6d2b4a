/*
 * Checks the digests against fixed vectors, the random source for size and variation, and Guid for
 * its text form, parsing, ordering and hashing. The tests share no state and need no engine set up
 * first. Random results are checked by properties such as length, fixed digits and distinctness,
 * since their values can't be known beforehand.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#include "engine/crypto/Guid.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/RandomBytes.h"

using namespace engine::crypto;

TEST(Hash, KnownVectors) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Sha256Hex("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(Sha256Hex(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    // Raw bytes, embedded NULs included.
    EXPECT_NE(Sha256Hex(std::string_view("a\0b", 3)), Sha256Hex("a"));
}

TEST(RandomBytes, GivesTheRequestedCount) {
    EXPECT_TRUE(RandomBytes(0).empty());
    auto a = RandomBytes(32), b = RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);  // 2^-256 chance of a false failure
}

TEST(Guid, TextFormAndVersionBits) {
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid::Empty().IsEmpty());
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        std::string s = Guid::NewGuid().ToString();
        // Fatal on a wrong length, because the fixed indexes used below rely on 36 characters.
        ASSERT_EQ(s.size(), 36u);
        for (size_t k = 0; k < s.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                ASSERT_EQ(s[k], '-') << s;
            } else {
                ASSERT_TRUE(std::isxdigit(static_cast<unsigned char>(s[k])) &&
                            !std::isupper(static_cast<unsigned char>(s[k])))
                    << s;
            }
        }
        // Index 14 is the high digit of byte 6, and index 19 that of byte 8, whose top bits 10
        // leave just 8, 9, a or b.
        EXPECT_EQ(s[14], '4') << s;
        EXPECT_NE(std::string("89ab").find(s[19]), std::string::npos) << s;
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(Guid, ParseCompareHash) {
    const std::string text = "0f8fad5b-d9cb-469f-a165-70867728950e";
    auto g = Guid::Parse(text);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->ToString(), text);
    EXPECT_EQ(Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E"), g);
    EXPECT_EQ(Guid::Parse("{0f8fad5b-d9cb-469f-a165-70867728950e}"), g);
    EXPECT_EQ(Guid::Parse(" 0f8fad5b-d9cb-469f-a165-70867728950e\n"), g);
    // In turn: no dashes, one digit short, one too many, a wrong separator, a non-hex digit, an
    // unclosed brace and the wrong brackets.
    for (const char* bad : {"", "0f8fad5bd9cb469fa16570867728950e", "0f8fad5b-d9cb-469f-a165-70867728950",
                            "0f8fad5b-d9cb-469f-a165-70867728950e0", "0f8fad5b+d9cb-469f-a165-70867728950e",
                            "0f8fad5g-d9cb-469f-a165-70867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e",
                            "(0f8fad5b-d9cb-469f-a165-70867728950e)"}) {
        EXPECT_FALSE(Guid::Parse(bad)) << bad;
    }

    // Order follows the text, the first field compared unsigned.
    auto low = *Guid::Parse("7fffffff-0000-0000-0000-000000000000");
    auto high = *Guid::Parse("80000000-0000-0000-0000-000000000000");
    // Signed comparison of the first field would put 80000000 below 7fffffff.
    EXPECT_LT(low, high);
    EXPECT_LT(Guid::Empty(), low);
    EXPECT_NE(low, high);

    std::unordered_set<Guid> set{low, high, low};
    // The repeated low must collapse, which needs hash and equality to agree.
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(std::hash<Guid>{}(*Guid::Parse(text)), std::hash<Guid>{}(*g));
}
