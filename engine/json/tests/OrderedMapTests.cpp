/*
 * Checks the ordered map through its public calls: entries stay in insertion order while lookup by
 * key, erasing, copying and moving keep working. Small maps with string keys pin down the exact
 * rules, and one large map with integer keys checks that order and lookup still agree after many
 * erases. Each test builds its own maps; the logger is the one piece of state shared with code
 * outside a test.
 */
#include "engine/json/OrderedMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::OrderedMap;
using Map = OrderedMap<std::string, int>;

// Collects the keys by iterating, so begin and end are checked separately from what Keys()
// reports.
std::vector<std::string> Order(const Map& m) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : m) keys.push_back(k);
    return keys;
}

TEST(OrderedMap, KeepsInsertionOrderThroughSetEraseAndReinsert) {
    Map m;
    EXPECT_TRUE(m.Insert("c", 1));
    EXPECT_TRUE(m.Insert("a", 2));
    m["b"] = 3;
    EXPECT_FALSE(m.Insert("a", 99));  // duplicate: unchanged
    m["c"] = 10;                      // set keeps the key's place
    EXPECT_EQ(Order(m), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(m.Values(), (std::vector<int>{10, 2, 3}));

    EXPECT_TRUE(m.Erase("a"));
    EXPECT_FALSE(m.Erase("a"));
    m["a"] = 4;  // comes back at the end
    EXPECT_EQ(m.Keys(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(m.Size(), 3u);

    // ASSERT stops the test here on null, because the next line dereferences the result.
    ASSERT_NE(m.Find("b"), nullptr);
    EXPECT_EQ(*m.Find("b"), 3);
    EXPECT_EQ(m.Find("zz"), nullptr);
    // The -1 shows that a failed lookup leaves the caller's variable untouched.
    int out = -1;
    EXPECT_FALSE(m.TryGetValue("zz", out));
    EXPECT_EQ(out, -1);

    m.Clear();
    EXPECT_TRUE(m.Empty());
    EXPECT_FALSE(m.Contains("c"));
}

TEST(OrderedMap, AtLogsAMissingKeyInsteadOfThrowing) {
    // The logger outlives a single test, so older entries must go before the count below can mean
    // anything.
    engine::CurrentLogger().ClearRecent();
    const Map m{{"x", 1}};
    ASSERT_NE(m.At("x"), nullptr);
    EXPECT_EQ(m.At("y"), nullptr);
    auto recent = engine::CurrentLogger().Recent();
    // Exactly one entry also proves that the successful lookup of "x" logged nothing.
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].first, engine::LogType::Error);
}

TEST(OrderedMap, CopiesHaveTheirOwnIndex) {
    auto original = std::make_unique<Map>(Map{{"a", 1}, {"b", 2}});
    Map copy = *original;
    Map assigned;
    assigned = *original;
    (*original)["a"] = 100;
    original.reset();  // a copy that shared the index would now read freed memory
    EXPECT_EQ(*copy.Find("a"), 1);
    EXPECT_EQ(*assigned.Find("b"), 2);
    Map moved = std::move(copy);
    EXPECT_EQ(*moved.Find("a"), 1);
    moved.Erase("a");
    EXPECT_EQ(moved.Keys(), std::vector<std::string>{"b"});
}

TEST(OrderedMap, EqualityIsOrderSensitive) {
    // The extra parentheses keep the commas inside the braces from being read as macro argument
    // separators.
    EXPECT_EQ((Map{{"a", 1}, {"b", 2}}), (Map{{"a", 1}, {"b", 2}}));
    EXPECT_NE((Map{{"a", 1}, {"b", 2}}), (Map{{"b", 2}, {"a", 1}}));
    EXPECT_NE((Map{{"a", 1}}), (Map{{"a", 2}}));
}

TEST(OrderedMap, LargeMapKeepsOrderAndLookups) {
    constexpr int kCount = 200000;
    OrderedMap<int, int> m;
    // Keys go in from 199999 down to 0, so insertion order differs from sorted order. Erasing the
    // even keys leaves 100000 entries, walked as 199999, 199997 and so on down to 1.
    for (int i = kCount - 1; i >= 0; --i) m.Insert(i, i * 2);
    for (int i = 0; i < kCount; i += 2) ASSERT_TRUE(m.Erase(i));
    ASSERT_EQ(m.Size(), static_cast<size_t>(kCount / 2));
    int expected = kCount - 1;
    for (const auto& [k, v] : m) {
        ASSERT_EQ(k, expected);
        ASSERT_EQ(v, expected * 2);
        expected -= 2;
    }
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(m.Contains(i), i % 2 == 1);
}

TEST(OrderedMap, EraseByIteratorWhileWalking) {
    Map m{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    // Erase returns the entry after the removed one, so the step forward belongs to the other
    // branch alone. Erasing "d", the last entry, must give end() for the loop to stop.
    for (auto it = m.begin(); it != m.end();) {
        if (it->second % 2 == 0)
            it = m.Erase(it);
        else
            ++it;
    }
    EXPECT_EQ(m.Keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(m.Contains("b"));
}

}  // namespace
