// The search half of the grid pathfinder on hand-made graphs: costs, neighbour order, snapping
// to usable nodes, and A* answers against independent oracles.
#include <gtest/gtest.h>

#include <limits>
#include <queue>
#include <random>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/tests/TestEngine.h"
#include "pathfinding/GridPathfinder.h"
#include "pathfinding/internal/Heap.h"
#include "pathfinding/tests/GridProbe.h"

using engine::Vector2Int;
using engine::Vector3;
using Zarvo::Pathfinding::GridPathfinder;
using Zarvo::Pathfinding::Node;
using Probe = Zarvo::Pathfinding::GridPathfinderProbe;

namespace {

constexpr float kNode = 0.5f;

GridPathfinder Grid(const std::vector<std::string>& rows) {
    // rows[z][x]: '.' walkable, '#' blocked; row 0 is z = 0.
    GridPathfinder g(nullptr, kNode, 0, 0);
    int sz = static_cast<int>(rows.size()), sx = static_cast<int>(rows[0].size());
    Probe::SetGrid(g, sx, sz,
                   [&](int x, int z) { return rows[static_cast<size_t>(z)][static_cast<size_t>(x)] == '.'; });
    return g;
}

Vector2Int CoordOf(const Vector3& p) {
    return {engine::Mathf::RoundToInt(p.x / kNode), engine::Mathf::RoundToInt(p.z / kNode)};
}

int PathCost(const std::vector<Vector3>& path) {
    int cost = 0;
    for (size_t i = 1; i < path.size(); ++i) cost += Probe::GridCost(CoordOf(path[i - 1]), CoordOf(path[i]));
    return cost;
}

// Plain Dijkstra over the 8-connected grid, diagonals needing only their own cell.
int OptimalCost(const std::vector<std::vector<bool>>& walk, Vector2Int s, Vector2Int t) {
    int sx = static_cast<int>(walk.size()), sz = static_cast<int>(walk[0].size());
    std::vector<int> dist(static_cast<size_t>(sx * sz), std::numeric_limits<int>::max());
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
    dist[static_cast<size_t>(s.x * sz + s.y)] = 0;
    q.push({0, s.x * sz + s.y});
    while (!q.empty()) {
        auto [d, i] = q.top();
        q.pop();
        if (d > dist[static_cast<size_t>(i)]) continue;
        int x = i / sz, z = i % sz;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                int nx = x + dx, nz = z + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= sx || nz >= sz) continue;
                if (!walk[static_cast<size_t>(nx)][static_cast<size_t>(nz)]) continue;
                int nd = d + (dx != 0 && dz != 0 ? 14 : 10);
                int ni = nx * sz + nz;
                if (nd < dist[static_cast<size_t>(ni)]) {
                    dist[static_cast<size_t>(ni)] = nd;
                    q.push({nd, ni});
                }
            }
    }
    return dist[static_cast<size_t>(t.x * sz + t.y)];
}

// The search exactly as written, with hashed map and set, for comparing the flat-array one.
std::optional<std::vector<Vector2Int>> LiteralSearch(const std::vector<std::vector<bool>>& walk, Vector2Int s,
                                                     Vector2Int t) {
    int sx = static_cast<int>(walk.size()), sz = static_cast<int>(walk[0].size());
    const Vector2Int order[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    Zarvo::Pathfinding::Internal::Heap<Vector2Int, int> open(sx * sz);
    std::unordered_set<Vector2Int> closed;
    std::unordered_map<Vector2Int, Vector2Int> from;
    open.Set(s, Probe::GridCost(s, t));
    while (open.Count() > 0) {
        auto [c, f] = open.Pop();
        int g = f - Probe::GridCost(c, t);
        closed.insert(c);
        if (c == t) {
            std::vector<Vector2Int> path{t};
            while (from.count(path.back())) path.push_back(from[path.back()]);
            return std::vector<Vector2Int>(path.rbegin(), path.rend());
        }
        for (auto o : order) {
            Vector2Int n = c + o;
            if (n.x < 0 || n.y < 0 || n.x >= sx || n.y >= sz ||
                !walk[static_cast<size_t>(n.x)][static_cast<size_t>(n.y)] || closed.count(n))
                continue;
            int g2 = g + Probe::GridCost(c, n), h = Probe::GridCost(n, t);
            if (!open.Contains(n) || g2 < open[n] - h) {
                open.Set(n, g2 + h);
                from[n] = c;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

TEST(GridSearch, GridCostIsOctileInTensAndFourteens) {
    struct Case {
        Vector2Int a, b;
        int cost;
    } cases[] = {
        {{0, 0}, {0, 0}, 0},  {{0, 0}, {1, 0}, 10}, {{0, 0}, {0, -1}, 10}, {{0, 0}, {1, 1}, 14},
        {{0, 0}, {3, 1}, 34}, {{3, 1}, {0, 0}, 34}, {{-2, 5}, {0, 0}, 58}, {{4, 4}, {1, 1}, 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Probe::GridCost(c.a, c.b), c.cost) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
}

TEST(GridSearch, RingZeroVisitsStraightThenDiagonalCellsInFixedOrder) {
    GridPathfinder g = Grid({".....", ".....", ".....", ".....", "....."});
    struct Case {
        Vector2Int at;
        std::vector<Vector2Int> offsets;
    } cases[] = {
        {{2, 2}, {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}},
        {{0, 0}, {{0, 1}, {1, 0}, {1, 1}}},  // cells outside the grid are dropped, order kept
    };
    for (const auto& c : cases) {
        std::vector<Vector2Int> got;
        for (const Node& n : Probe::Neighbors(g, c.at, 0)) got.push_back(n.coordinate - c.at);
        EXPECT_EQ(got, c.offsets);
    }
    // Ring 1: 16 cells, the four straight ones (cost 20) first, the corners (28) last.
    auto ring1 = Probe::Neighbors(g, {2, 2}, 1);
    ASSERT_EQ(ring1.size(), 16u);
    EXPECT_EQ(ring1[0].coordinate - Vector2Int(2, 2), Vector2Int(0, 2));
    EXPECT_EQ(ring1[15].coordinate - Vector2Int(2, 2), Vector2Int(-2, -2));
}

TEST(GridSearch, ClosestNodeTakesNearestRingThenLowestCostThenRingOrder) {
    struct Case {
        std::vector<std::string> rows;
        Vector2Int expected;
    } cases[] = {
        {{"...", ".#.", "..."}, {1, 2}},  // all around: (0, +1) comes first
        {{"#.#", "###", ".##"}, {1, 0}},  // straight (0, -1) beats the earlier diagonal (-1, +1)
        {{"#.#", ".#.", "###"}, {2, 1}},  // of three straight cells, ring order decides: (+1, 0)
        {{"#..", "###", "###"}, {1, 0}},  // (0, -1) before (+1, -1)
        {{"#####", "#####", "#####", "#####", "....#"}, {2, 4}},  // ring 1 when ring 0 is empty
    };
    for (const auto& c : cases) {
        GridPathfinder g = Grid(c.rows);
        Vector2Int centre(static_cast<int>(c.rows[0].size()) / 2, static_cast<int>(c.rows.size()) / 2);
        Node n = Probe::ClosestNode(g, Probe::At(g, centre.x, centre.y));
        EXPECT_TRUE(n.walkable);
        EXPECT_EQ(n.coordinate, c.expected) << c.rows[0];
        EXPECT_TRUE(g.ClosestPoint(Probe::At(g, centre.x, centre.y)).Equals(n.position));
    }
}

TEST(GridSearch, PathOnRandomGridsIsOptimalAndMatchesTheLiteralSearch) {
    std::mt19937 rng(7);
    int compared = 0, unreachable = 0;
    for (int trial = 0; trial < 200; ++trial) {
        int sx = 2 + static_cast<int>(rng() % 14), sz = 2 + static_cast<int>(rng() % 14);
        float density = (trial % 4) * 0.12f;  // open grids and increasingly cluttered ones
        std::vector<std::vector<bool>> walk(static_cast<size_t>(sx),
                                            std::vector<bool>(static_cast<size_t>(sz)));
        std::uniform_real_distribution<float> u(0, 1);
        for (auto& col : walk)
            for (size_t z = 0; z < col.size(); ++z) col[z] = u(rng) >= density;
        Vector2Int s(static_cast<int>(rng() % sx), static_cast<int>(rng() % sz));
        Vector2Int t(static_cast<int>(rng() % sx), static_cast<int>(rng() % sz));
        walk[static_cast<size_t>(s.x)][static_cast<size_t>(s.y)] = true;
        walk[static_cast<size_t>(t.x)][static_cast<size_t>(t.y)] = true;

        GridPathfinder g(nullptr, kNode, 0, 0);
        Probe::SetGrid(g, sx, sz,
                       [&](int x, int z) { return walk[static_cast<size_t>(x)][static_cast<size_t>(z)]; });
        auto path = g.Waypoints(Probe::At(g, s.x, s.y), Probe::At(g, t.x, t.y));
        auto literal = LiteralSearch(walk, s, t);
        int optimal = OptimalCost(walk, s, t);
        if (optimal == std::numeric_limits<int>::max()) {
            EXPECT_FALSE(path.has_value());
            EXPECT_FALSE(literal.has_value());
            ++unreachable;
            continue;
        }
        ASSERT_TRUE(path.has_value()) << "trial " << trial;
        EXPECT_EQ(PathCost(*path), optimal) << "trial " << trial;
        ASSERT_TRUE(literal.has_value());
        std::vector<Vector2Int> coords;
        for (auto& p : *path) coords.push_back(CoordOf(p));
        EXPECT_EQ(coords, *literal) << "trial " << trial;  // same ties, same path
        ++compared;
    }
    EXPECT_GT(compared, 100);
    EXPECT_GT(unreachable, 0);
}

TEST(GridSearch, SearchesFromEveryCornerOfOpenAndThinGridsMatchTheLiteralSearch) {
    // The search reads each expanded cell's neighbourhood in whole rows, past the last column and
    // past the grid's last cell; starting in a corner expands that corner first.
    const Vector2Int shapes[] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 5}, {5, 3}};
    for (const Vector2Int size : shapes) {
        std::vector<std::vector<bool>> walk(static_cast<size_t>(size.x),
                                            std::vector<bool>(static_cast<size_t>(size.y), true));
        GridPathfinder g(nullptr, kNode, 0, 0);
        Probe::SetGrid(g, size.x, size.y, [](int, int) { return true; });
        const Vector2Int corners[] = {{0, 0}, {size.x - 1, 0}, {0, size.y - 1}, {size.x - 1, size.y - 1}};
        for (const Vector2Int s : corners) {
            const Vector2Int t(size.x - 1 - s.x, size.y - 1 - s.y);
            auto path = g.Waypoints(Probe::At(g, s.x, s.y), Probe::At(g, t.x, t.y));
            auto literal = LiteralSearch(walk, s, t);
            ASSERT_TRUE(path && literal) << size.x << "x" << size.y;
            std::vector<Vector2Int> coords;
            for (auto& p : *path) coords.push_back(CoordOf(p));
            EXPECT_EQ(coords, *literal) << size.x << "x" << size.y << " from " << s.x << "," << s.y;
        }
    }
}

TEST(GridSearch, DiagonalStepNeedsOnlyTheDiagonalCell) {
    GridPathfinder g = Grid({".#", "#."});
    auto path = g.Waypoints(Probe::At(g, 0, 0), Probe::At(g, 1, 1));
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(path->size(), 2u);
    EXPECT_EQ(CoordOf((*path)[1]), Vector2Int(1, 1));
}

TEST(GridSearch, TwoIslandsGiveNoPathAndNoMessage) {
    engine::Engine e(engine::test::QuietOptions());
    GridPathfinder g = Grid({"..#..", "..#..", "..#.."});
    EXPECT_FALSE(g.Waypoints(Probe::At(g, 0, 1), Probe::At(g, 4, 1)).has_value());
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST(GridSearch, EndsSnapToUsableNodesAndTheTargetWhenClose) {
    GridPathfinder g = Grid({"....", "....", "...."});
    struct Case {
        Vector3 start, target;
        size_t points;
        Vector3 last;
    } cases[] = {
        // Same node: one point, moved onto the target (within nodeSize * sqrt 2).
        {{0.1f, 0, 0.1f}, {0.2f, 0, 0.05f}, 1, {0.2f, 0, 0.05f}},
        // Between nodes, near the last node: ends exactly at the target's x and z.
        {{0, 0, 0}, {1.3f, 0, 0.7f}, 4, {1.3f, 0, 0.7f}},
        // Far outside the grid: clamped to the corner node, which stays the end.
        {{0, 0, 0}, {9, 0, 9}, 4, {1.5f, 0, 1.0f}},
    };
    for (const auto& c : cases) {
        auto path = g.Waypoints(c.start, c.target);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->size(), c.points);
        EXPECT_TRUE(path->back().Equals(c.last)) << path->back().x << "," << path->back().z;
        if (c.points > 1) {
            EXPECT_TRUE(path->front().Equals(Probe::ClosestNode(g, c.start).position));
        }
    }
}

TEST(GridSearch, EndWithoutAnyUsableNodeGivesNoPath) {
    // A long narrow grid: the ring search stops after min(size) rings, so a target at the far end
    // finds no node; (0, 0) is walkable but must not be searched for in its place.
    struct Case {
        Vector2Int start, target;
    } cases[] = {{{0, 0}, {0, 9}}, {{0, 9}, {0, 1}}};
    GridPathfinder g = Grid({".", ".", ".", "#", "#", "#", "#", "#", "#", "#"});
    for (const auto& c : cases) {
        EXPECT_FALSE(g.Waypoints(Probe::At(g, c.start.x, c.start.y), Probe::At(g, c.target.x, c.target.y))
                         .has_value());
    }
    GridPathfinder blocked = Grid({"##", "##"});
    EXPECT_FALSE(Probe::ClosestNode(blocked, {0, 0, 0}).walkable);
    EXPECT_TRUE(blocked.ClosestPoint({0.3f, 0, 0.3f}).Equals(Vector3::Zero()));
}

TEST(GridSearch, UngraphedGridLogsAndAnswersNothing) {
    engine::Engine e(engine::test::QuietOptions());
    GridPathfinder g(nullptr, kNode, 0, 0);
    EXPECT_FALSE(g.Waypoints({0, 0, 0}, {1, 0, 1}).has_value());
    EXPECT_EQ(engine::test::LoggedErrors(e),
              std::vector<std::string>{"GridPathfinder Error: Environment has not been graphed"});
    EXPECT_TRUE(g.ClosestPoint({1, 2, 3}).Equals(Vector3::Zero()));
    EXPECT_TRUE(g.begin() == g.end());
}

TEST(GridSearch, RepeatedSearchesGiveTheSameAnswer) {
    // The search state is reused between calls; nothing of one call may leak into the next.
    GridPathfinder g = Grid({"......", ".####.", "......", "#####.", "......"});
    auto first = g.Waypoints(Probe::At(g, 0, 0), Probe::At(g, 0, 4));
    auto blocked = g.Waypoints(Probe::At(g, 0, 0), Probe::At(g, 2, 1));  // snaps around the wall
    auto again = g.Waypoints(Probe::At(g, 0, 0), Probe::At(g, 0, 4));
    ASSERT_TRUE(first && blocked && again);
    ASSERT_EQ(first->size(), again->size());
    for (size_t i = 0; i < first->size(); ++i) EXPECT_TRUE((*first)[i].Equals((*again)[i]));
}

TEST(GridSearch, AnswersStayTheSameOnceTheSearchStampsRunOut) {
    // Each search stamps the cells it touches; after some tens of thousands of searches the
    // stamps start again from the beginning, which must not let an old search's marks count.
    GridPathfinder g = Grid({"....", ".##.", "...."});
    const auto around = g.Waypoints(Probe::At(g, 0, 0), Probe::At(g, 3, 2));
    const auto across = g.Waypoints(Probe::At(g, 0, 1), Probe::At(g, 3, 1));
    ASSERT_TRUE(around && across);
    int differing = 0;
    for (int i = 0; i < 70'000; ++i) {
        const bool even = i % 2 == 0;
        auto path = even ? g.Waypoints(Probe::At(g, 0, 0), Probe::At(g, 3, 2))
                         : g.Waypoints(Probe::At(g, 0, 1), Probe::At(g, 3, 1));
        const auto& expected = even ? *around : *across;
        if (!path || path->size() != expected.size() || !path->back().Equals(expected.back())) ++differing;
    }
    EXPECT_EQ(differing, 0);
}

TEST(GridSearch, PathsOnALargeClutteredGridStayAsRecorded) {
    // A grid of the benchmark's size with scattered blocks; the hash of every answer was taken
    // from the search before its data layout changed, so any change of cost, tie or snap shows.
    constexpr int kSide = 256;
    std::mt19937 rng(2024);
    std::vector<std::vector<bool>> walk(kSide, std::vector<bool>(kSide, true));
    for (int block = 0; block < 500; ++block) {
        int x0 = static_cast<int>(rng() % kSide), z0 = static_cast<int>(rng() % kSide);
        int w = 1 + static_cast<int>(rng() % 6), d = 1 + static_cast<int>(rng() % 6);
        for (int x = x0; x < std::min(kSide, x0 + w); ++x)
            for (int z = z0; z < std::min(kSide, z0 + d); ++z)
                walk[static_cast<size_t>(x)][static_cast<size_t>(z)] = false;
    }
    GridPathfinder g(nullptr, kNode, 0, 0);
    Probe::SetGrid(g, kSide, kSide,
                   [&](int x, int z) { return walk[static_cast<size_t>(x)][static_cast<size_t>(z)]; });
    uint64_t hash = 14695981039346656037ull;  // FNV-1a over every point of every answer
    auto mix = [&](int v) {
        hash ^= static_cast<uint32_t>(v);
        hash *= 1099511628211ull;
    };
    int found = 0;
    for (int query = 0; query < 200; ++query) {
        // Ends anywhere, blocked cells included, so that snapping to usable nodes is covered too.
        Vector3 from(static_cast<float>(rng() % 1280) * 0.1f, 0, static_cast<float>(rng() % 1280) * 0.1f);
        Vector3 to(static_cast<float>(rng() % 1280) * 0.1f, 0, static_cast<float>(rng() % 1280) * 0.1f);
        auto path = g.Waypoints(from, to);
        mix(path ? static_cast<int>(path->size()) : -1);
        if (!path) continue;
        ++found;
        for (const Vector3& p : *path) {
            mix(engine::Mathf::RoundToInt(p.x * 1000));
            mix(engine::Mathf::RoundToInt(p.z * 1000));
        }
    }
    EXPECT_GT(found, 150);
    EXPECT_EQ(hash, 12632683095093888167ull);
}
