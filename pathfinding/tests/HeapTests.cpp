#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/tests/TestEngine.h"
#include "pathfinding/internal/Heap.h"

using Zarvo::Pathfinding::Internal::Heap;

namespace {
std::vector<std::string> PopAll(Heap<std::string, int>& h) {
    std::vector<std::string> out;
    while (h.Count() > 0) out.push_back(h.Pop().first);
    return out;
}
}  // namespace

TEST(Heap, EqualPrioritiesNeverMoveANode) {
    // Ties stop both sifts and prefer the left child. So the last node, moved to the root by a
    // pop, stays above an equal child, and of two equal children the left one comes up.
    struct Case {
        std::vector<std::pair<std::string, int>> inserts;
        std::vector<std::string> popped;
    } cases[] = {
        {{{"a", 5}, {"b", 5}, {"c", 5}}, {"a", "c", "b"}},
        {{{"a", 1}, {"b", 5}, {"c", 5}, {"d", 9}}, {"a", "b", "c", "d"}},
        {{{"a", 3}, {"b", 3}, {"c", 1}}, {"c", "a", "b"}},
    };
    for (const auto& c : cases) {
        Heap<std::string, int> h(static_cast<int>(c.inserts.size()));
        for (const auto& [item, priority] : c.inserts) h.Set(item, priority);
        EXPECT_EQ(PopAll(h), c.popped);
    }
}

TEST(Heap, LoweringAPriorityMovesTheItemUp) {
    Heap<std::string, int> h(4);
    h.Set("x", 10);
    h.Set("y", 20);
    h.Set("z", 30);
    EXPECT_EQ(h["z"], 30);
    h.Set("z", 5);
    EXPECT_EQ(h.Count(), 3);
    EXPECT_EQ(h["z"], 5);
    EXPECT_EQ(h["absent"], 0);  // the type's default
    auto [item, priority] = h.Pop();
    EXPECT_EQ(item, "z");
    EXPECT_EQ(priority, 5);
    EXPECT_FALSE(h.Contains("z"));
    EXPECT_TRUE(h.Contains("x"));
}

TEST(Heap, PopsInPriorityOrder) {
    std::mt19937 rng(3);
    Heap<int, int> h(500);
    for (int i = 0; i < 500; ++i) h.Set(i, static_cast<int>(rng() % 50));
    for (int i = 0; i < 500; i += 7) h.Set(i, h[i] - 3);
    int last = -1000;
    while (h.Count() > 0) {
        int p = h.Pop().second;
        EXPECT_GE(p, last);
        last = p;
    }
}

TEST(Heap, MisuseIsLoggedNotFatal) {
    engine::Engine e(engine::test::QuietOptions());
    Heap<int, int> h(1);
    h.Set(1, 1);
    h.Set(2, 2);  // over capacity
    EXPECT_EQ(h.Count(), 1);
    h.Pop();
    auto [item, priority] = h.Pop();  // empty
    EXPECT_EQ(item, 0);
    EXPECT_EQ(priority, 0);
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 2u);
}
