// Grid pathfinding: graphing a 256 x 256-node ground with 500 box obstacles, and Waypoints
// queries between random walkable points on it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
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
        std::vector<Vector3> walkable;
        for (const Node& n : *grid)
            if (n.walkable) walkable.push_back(n.position);
        std::uniform_int_distribution<size_t> pick(0, walkable.size() - 1);
        for (int i = 0; i < kQueries; ++i) queries.emplace_back(walkable[pick(rng)], walkable[pick(rng)]);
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

void BM_GridWaypoints(benchmark::State& state) {
    Scene& scene = TheScene();
    const GridPathfinder& grid = *scene.grid;
    grid.Waypoints(scene.queries[0].first, scene.queries[0].second);  // warm: search state allocated
    long long expanded = 0, found = 0, queries = 0, allocations = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : scene.queries) {
            long long before = g_allocations.load(std::memory_order_relaxed);
            auto path = grid.Waypoints(from, to);
            allocations += g_allocations.load(std::memory_order_relaxed) - before;
            benchmark::DoNotOptimize(path);
            expanded += grid.LastExpandedCount();
            found += path ? 1 : 0;
            ++queries;
        }
    }
    using C = benchmark::Counter;
    state.counters["query_time"] = C(static_cast<double>(queries), C::kIsRate | C::kInvert);
    state.counters["expanded_per_query"] = C(static_cast<double>(expanded) / static_cast<double>(queries));
    state.counters["found_fraction"] = C(static_cast<double>(found) / static_cast<double>(queries));
    state.counters["allocs_per_query"] = C(static_cast<double>(allocations) / static_cast<double>(queries));
}
BENCHMARK(BM_GridWaypoints)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
