/*
 * Checks the seeded generator by its observable results: repeatable sequences, range limits,
 * geometric samples and shuffling. Each test builds its own generator with a fixed seed, so a
 * failure repeats exactly on the next run. The range tests mix many ordinary draws with boundary
 * cases, and the geometric tests also look at how the samples spread. The pinned numbers depend on
 * the order of the draws before them, so a call inserted between them changes what follows.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <set>

namespace {

using engine::Random;

TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> first;
    for (int i = 0; i < 64; ++i) first.push_back(a.NextUInt());
    for (uint32_t v : first) EXPECT_EQ(b.NextUInt(), v);
    int same = 0;
    // A different seed may match by chance in one position, so a single coincidence among the 64
    // draws is tolerated.
    for (uint32_t v : first) same += c.NextUInt() == v;
    EXPECT_LT(same, 2);
    a.SetSeed(42);
    EXPECT_EQ(a.NextUInt(), first[0]);
    // Pinned: recorded runs and tests replay these exact draws on every platform.
    Random pinned(1);
    EXPECT_EQ(pinned.NextUInt(), 1695105466u);
    EXPECT_EQ(pinned.NextUInt(), 1423115009u);
    EXPECT_EQ(pinned.Range(0, 1000), 147);
    EXPECT_EQ(pinned.Value(), 0.248716131f);
}

TEST(Random, IntRangeExcludesTheMaximum) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed integer range yields its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // The width of this range, 4294967295, does not fit in a signed int, so the case catches
    // overflow in the width calculation.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(r.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(Random, FloatDrawsIncludeBothEnds) {
    Random r(3);
    bool sawZero = false, sawOne = false;
    // 2^24 + 1 equally likely values: both ends turn up within a few tens of millions of draws.
    for (int i = 0; i < (1 << 27) && !(sawZero && sawOne); ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);

    // Float bounds may come in either order. The third pair has a width of 6.8e38, beyond the
    // largest float, so computing hi - lo directly would give infinity.
    const std::pair<float, float> ranges[] = {{1.5f, 2.5f}, {2.0f, -1.0f}, {-3.4e38f, 3.4e38f}, {0.1f, 0.1f}};
    for (auto [lo, hi] : ranges) {
        for (int i = 0; i < 10000; ++i) {
            float v = r.Range(lo, hi);
            ASSERT_GE(v, std::min(lo, hi));
            ASSERT_LE(v, std::max(lo, hi));
        }
    }
}

TEST(Random, GeometricDraws) {
    Random r(11);
    float maxCircle = 0;
    for (int i = 0; i < 10000; ++i) {
        float c = r.InsideUnitCircle().SqrMagnitude();
        ASSERT_LE(c, 1.0f);
        maxCircle = std::max(maxCircle, c);
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        auto q = r.Rotation();
        ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
    EXPECT_GT(maxCircle, 0.99f);
    // Uniform over the disc: the share inside radius 1/2 is a quarter.
    int inner = 0;
    for (int i = 0; i < 20000; ++i) inner += r.InsideUnitCircle().SqrMagnitude() <= 0.25f;
    // The standard deviation of this share is about 0.003, so 0.02 leaves ample room while still
    // catching a draw that crowds the centre.
    EXPECT_NEAR(inner / 20000.0, 0.25, 0.02);
}

TEST(Random, ShuffleIsADeterministicPermutation) {
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    auto a = items, b = items;
    Random r1(5), r2(5);
    r1.Shuffle(a);
    r2.Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, items);
    // Sorting back to 0..19 proves that no item was lost or duplicated.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, items);
    std::vector<int> empty;
    r1.Shuffle(empty);
}

}  // namespace
