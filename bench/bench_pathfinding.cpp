// Grid pathfinding: graphing a 256 x 256-node ground with 500 box obstacles, and Waypoints
// queries between random walkable points on it, side by side with a textbook A* over the same
// graph (the baseline: its time and the speed-up over it are printed as counters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <new>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "pathfinding/GridPathfinder.h"

// Counts heap allocations, to show that a query allocates per call, not per expanded node.
// g++ takes malloc/free inside replaced operators for a mismatch; they are the matching pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using engine::Vector3;
using Zarvo::Pathfinding::GridPathfinder;
using Zarvo::Pathfinding::Node;

constexpr int kObstacleLayer = 9;
constexpr float kNodeSize = 0.4f;
constexpr int kNodesPerSide = 256;
constexpr int kObstacles = 500;
constexpr int kQueries = 1000;

engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.echoLog = false;
    o.workerThreads = 4;
    return o;
}

// One scene for all benchmarks: a ground whose box is 255 cells of 0.4 on each side, with
// boxes standing on it, all well inside its edges so the graphed box keeps its x and z.
struct Scene {
    engine::Engine engine{Options()};
    engine::BoxCollider* ground = nullptr;
    std::unique_ptr<GridPathfinder> grid;
    std::vector<std::pair<Vector3, Vector3>> queries;
    // The same queries as node indices (x * kNodesPerSide + z), and the graph as the textbook
    // search reads it.
    std::vector<std::pair<int, int>> queryCells;
    std::vector<uint8_t> walkable;
    std::vector<Vector3> positions;

    Scene() {
        engine::LayerMask::SetLayerName(kObstacleLayer, "Obstacles");
        const float side = kNodeSize * (kNodesPerSide - 1);
        auto* g = engine::SceneObject::Create("Ground");
        g->GetTransform()->SetPosition({side * 0.5f, -0.5f, side * 0.5f});
        ground = g->AddComponent<engine::BoxCollider>();
        ground->SetSize({side, 1, side});

        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> extent(0.5f, 2.0f), place(3.0f, side - 3.0f);
        for (int i = 0; i < kObstacles; ++i) {
            auto* o = engine::SceneObject::Create("Obstacle");
            o->SetLayer(kObstacleLayer);
            Vector3 size(extent(rng), extent(rng) * 0.5f + 0.5f, extent(rng));
            o->GetTransform()->SetPosition({place(rng), size.y * 0.5f, place(rng)});
            o->AddComponent<engine::BoxCollider>()->SetSize(size);
        }

        grid = MakeGrid();
        grid->Graph();
        std::vector<const Node*> usable;
        for (const Node& n : *grid) {
            walkable.push_back(n.walkable ? 1 : 0);
            positions.push_back(n.position);
            if (n.walkable) usable.push_back(&n);
        }
        std::uniform_int_distribution<size_t> pick(0, usable.size() - 1);
        auto cell = [](const Node* n) { return n->coordinate.x * kNodesPerSide + n->coordinate.y; };
        for (int i = 0; i < kQueries; ++i) {
            const Node* from = usable[pick(rng)];
            const Node* to = usable[pick(rng)];
            queries.emplace_back(from->position, to->position);
            queryCells.emplace_back(cell(from), cell(to));
        }
    }

    std::unique_ptr<GridPathfinder> MakeGrid() const {
        return std::make_unique<GridPathfinder>(ground, kNodeSize, 1 << kObstacleLayer, 1);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_GridGraph(benchmark::State& state) {
    Scene& scene = TheScene();
    auto grid = scene.MakeGrid();
    for (auto _ : state) {
        grid->Graph();
        benchmark::ClobberMemory();
    }
    long long nodes = 0, walkable = 0;
    for (const Node& n : *grid) {
        ++nodes;
        walkable += n.walkable ? 1 : 0;
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["walkable"] = static_cast<double>(walkable);
}
BENCHMARK(BM_GridGraph)->Unit(benchmark::kMillisecond);

int Octile(int a, int b) {
    int dx = std::abs(a / kNodesPerSide - b / kNodesPerSide);
    int dz = std::abs(a % kNodesPerSide - b % kNodesPerSide);
    return 10 * std::abs(dx - dz) + 14 * std::min(dx, dz);
}

// A* as a textbook writes it: a binary heap of (f, node) with stale entries skipped on pop,
// g-scores, came-from links and the closed set in arrays filled afresh for each query, the
// octile heuristic, and the grid's movement rules (eight neighbours, 10 straight and 14
// diagonal, a diagonal step needing only its own cell). Gives the path's cost, or -1.
int TextbookAStar(const Scene& scene, int start, int goal, std::vector<Vector3>& path) {
    constexpr int n = kNodesPerSide * kNodesPerSide;
    std::vector<int> gScore(n, INT_MAX);
    std::vector<int> cameFrom(n, -1);
    std::vector<bool> closed(n, false);
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    gScore[start] = 0;
    open.push({Octile(start, goal), start});
    while (!open.empty()) {
        int c = open.top().second;
        open.pop();
        if (closed[c]) continue;
        closed[c] = true;
        if (c == goal) {
            path.clear();
            for (int i = c; i >= 0; i = cameFrom[i]) path.push_back(scene.positions[i]);
            std::reverse(path.begin(), path.end());
            return gScore[c];
        }
        int cx = c / kNodesPerSide, cz = c % kNodesPerSide;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                int nx = cx + dx, nz = cz + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= kNodesPerSide || nz >= kNodesPerSide)
                    continue;
                int next = nx * kNodesPerSide + nz;
                if (!scene.walkable[next] || closed[next]) continue;
                int g = gScore[c] + (dx != 0 && dz != 0 ? 14 : 10);
                if (g < gScore[next]) {
                    gScore[next] = g;
                    cameFrom[next] = c;
                    open.push({g + Octile(next, goal), next});
                }
            }
        }
    }
    return -1;
}

// The cost of a grid answer, read back from its node positions.
int PathCost(const GridPathfinder& grid, const std::vector<Vector3>& path) {
    engine::Bounds box(grid);
    float step = box.Size().x / (kNodesPerSide - 1);
    auto cellOf = [&](const Vector3& p) {
        int x = static_cast<int>(std::lround((p.x - box.Min().x) / step));
        int z = static_cast<int>(std::lround((p.z - box.Min().z) / step));
        return x * kNodesPerSide + z;
    };
    int cost = 0;
    for (size_t i = 1; i < path.size(); ++i) cost += Octile(cellOf(path[i - 1]), cellOf(path[i]));
    return cost;
}

// Once per run: both searches agree on every cost, and the hash of every grid answer (which must
// not change while the search's layout does) goes to the error stream.
void CheckAnswers(const Scene& scene, const GridPathfinder& grid, benchmark::State& state) {
    static bool checked = false;
    if (checked) return;
    checked = true;
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&](uint32_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    int mismatches = 0;
    std::vector<Vector3> textbook;
    for (size_t q = 0; q < scene.queries.size(); ++q) {
        auto path = grid.Waypoints(scene.queries[q].first, scene.queries[q].second);
        int cost = TextbookAStar(scene, scene.queryCells[q].first, scene.queryCells[q].second, textbook);
        if ((path ? PathCost(grid, *path) : -1) != cost) ++mismatches;
        mix(path ? static_cast<uint32_t>(path->size()) : ~0u);
        if (path)
            for (const Vector3& p : *path)
                for (float f : {p.x, p.y, p.z}) mix(std::bit_cast<uint32_t>(f));
    }
    std::fprintf(stderr, "bench_pathfinding: paths hash %016llx, %d cost mismatches with the textbook A*\n",
                 static_cast<unsigned long long>(hash), mismatches);
    if (mismatches) state.SkipWithError("the grid and the textbook A* disagree on a cost");
}

// The calling thread's CPU time: the searches are single-threaded, so this is their cost, and
// time the thread spends preempted on a loaded machine stays out of it.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each iteration runs the 1,000 queries through the grid (the timed part) and through the
// textbook A*, so that the speed-up is taken under the same machine load.
void BM_GridWaypoints(benchmark::State& state) {
    Scene& scene = TheScene();
    const GridPathfinder& grid = *scene.grid;
    CheckAnswers(scene, grid, state);
    long long expanded = 0, found = 0, queries = 0, allocations = 0;
    double gridSeconds = 0, textbookSeconds = 0;
    std::vector<Vector3> textbook;
    for (auto _ : state) {
        const double begin = ThreadSeconds();
        for (const auto& [from, to] : scene.queries) {
            long long before = g_allocations.load(std::memory_order_relaxed);
            auto path = grid.Waypoints(from, to);
            allocations += g_allocations.load(std::memory_order_relaxed) - before;
            benchmark::DoNotOptimize(path);
            expanded += grid.LastExpandedCount();
            found += path ? 1 : 0;
            ++queries;
        }
        const double middle = ThreadSeconds();
        for (const auto& [from, to] : scene.queryCells)
            benchmark::DoNotOptimize(TextbookAStar(scene, from, to, textbook));
        const double end = ThreadSeconds();
        state.SetIterationTime(middle - begin);
        gridSeconds += middle - begin;
        textbookSeconds += end - middle;
    }
    using C = benchmark::Counter;
    const double q = static_cast<double>(queries);
    state.counters["query_time"] = C(q, C::kIsRate | C::kInvert);
    state.counters["ns_per_expansion"] = C(gridSeconds * 1e9 / static_cast<double>(expanded));
    state.counters["expanded_per_query"] = C(static_cast<double>(expanded) / q);
    state.counters["found_fraction"] = C(static_cast<double>(found) / q);
    state.counters["allocs_per_query"] = C(static_cast<double>(allocations) / q);
    state.counters["textbook_ms"] = C(textbookSeconds * 1e3 / static_cast<double>(state.iterations()));
    state.counters["speedup_vs_textbook"] = C(textbookSeconds / gridSeconds);
}
BENCHMARK(BM_GridWaypoints)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
