#include "pathfinding/GridPathfinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/DebugDraw.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace Zarvo::Pathfinding {

using engine::Bounds;
using engine::Mathf;
using engine::Vector2Int;
using engine::Vector3;

namespace {

const engine::ProfilerMarker kGraphMarker("GridPathfinder.Graph");
const engine::ProfilerMarker kSearchMarker("GridPathfinder.Waypoints");

// Beyond this a grid is a set-up mistake (a node size far too small for the ground), and
// allocating it would take the process down instead of reporting it.
constexpr long long kMaxNodes = 1LL << 24;

bool OnLayers(int layerMask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(layerMask) >> layer) & 1u) != 0;
}

// Restores the ground's layer on every way out of `Graph`.
struct LayerRestore {
    engine::Ref<engine::SceneObject> object;
    int layer;
    ~LayerRestore() {
        if (auto* o = object.Get()) o->SetLayer(layer);
    }
};

}  // namespace

GridPathfinder::GridPathfinder(engine::Collider* ground, float nodeSize_, int obstacleLayer,
                               int obstaclePadding)
    : nodeSize(nodeSize_),
      _ground(ground),
      _obstacleLayer(obstacleLayer),
      _obstaclePadding(obstaclePadding) {}

// The copy shares nothing mutable: it gets its own search state when it first searches.
GridPathfinder::GridPathfinder(const GridPathfinder& other)
    : IPathfinder(other),
      nodeSize(other.nodeSize),
      _ground(other._ground),
      _obstacleLayer(other._obstacleLayer),
      _obstaclePadding(other._obstaclePadding),
      _bounds(other._bounds),
      _graphed(other._graphed),
      _grid(other._grid),
      _size(other._size) {}

GridPathfinder::~GridPathfinder() = default;

void GridPathfinder::Graph() {
    [[maybe_unused]] auto scope = kGraphMarker.Auto();

    if (!(nodeSize > 0.0f) || !std::isfinite(nodeSize)) {
        engine::Debug::LogError("GridPathfinder Error: Node size must be a positive number, not " +
                                std::to_string(nodeSize));
        return;
    }
    if (_obstaclePadding < 0) {
        engine::Debug::LogError("GridPathfinder Error: Obstacle padding must not be negative, not " +
                                std::to_string(_obstaclePadding));
        return;
    }
    engine::Collider* ground = _ground.Get();
    if (!ground || !ground->GetSceneObject()) {
        // The surface this graph described is gone; an old graph would send agents over nothing.
        _graphed = false;
        _grid.clear();
        _size = {};
        _bounds = {};
        _search.reset();
        engine::Debug::LogError("GridPathfinder Error: No ground collider to graph");
        return;
    }

    // The box: the ground, grown in one pass by every obstacle that touches the box so far.
    Bounds box = ground->GetBounds();
    for (const auto& active : engine::Physics::ActiveColliders()) {
        engine::Collider* c = active.Get();
        engine::SceneObject* o = c ? c->GetSceneObject() : nullptr;
        if (!o || !OnLayers(_obstacleLayer, o->Layer())) continue;
        Bounds b = c->GetBounds();
        if (b.Intersects(box)) box.Encapsulate(b);
    }

    float radius = nodeSize * static_cast<float>(2LL * _obstaclePadding + 1) * 0.5f;
    Vector3 size = box.Size();
    Vector3 min = box.Min();
    int cellsX = Mathf::CeilToInt(size.x / nodeSize);
    int cellsZ = Mathf::CeilToInt(size.z / nodeSize);
    long long countX = static_cast<long long>(std::max(cellsX, 0)) + 1;
    long long countZ = static_cast<long long>(std::max(cellsZ, 0)) + 1;
    if (countX * countZ > kMaxNodes) {
        engine::Debug::LogError("GridPathfinder Error: A grid of " + std::to_string(countX) + " x " +
                                std::to_string(countZ) + " nodes is too large; use a larger node size");
        return;
    }
    const int sx = static_cast<int>(countX), sz = static_cast<int>(countZ);

    // The ground goes on a free layer for the rays, so that they see nothing else.
    int freeLayer = -1;
    for (int layer = 8; layer < engine::LayerMask::kLayerCount; ++layer) {
        if (engine::LayerMask::LayerToName(layer).empty()) {
            freeLayer = layer;
            break;
        }
    }
    if (freeLayer < 0) {
        engine::Debug::LogError(
            "GridPathfinder Error: Every layer from 8 to 31 has a name; leave one free for graphing the "
            "ground");
        return;
    }

    // Rays and spheres start above everything in the box and reach down to its floor.
    float originY = box.Max().y + radius + 1.0f;
    float length = size.y + radius + 1.0f;
    const Vector3 down(0, -1, 0);
    const size_t entries = static_cast<size_t>(sx) * static_cast<size_t>(sz);
    std::vector<engine::RaycastCommand> rays;
    std::vector<engine::SpherecastCommand> spheres;
    rays.reserve(entries);
    spheres.reserve(entries);
    for (int z = 0; z < sz; ++z) {
        // A box flat along an axis has zero cells on it: its one node stands at the minimum.
        float oz = cellsZ > 0 ? min.z + size.z * static_cast<float>(z) / static_cast<float>(cellsZ) : min.z;
        for (int x = 0; x < sx; ++x) {
            float ox =
                cellsX > 0 ? min.x + size.x * static_cast<float>(x) / static_cast<float>(cellsX) : min.x;
            Vector3 origin(ox, originY, oz);
            engine::RaycastCommand ray;
            ray.from = origin;
            ray.direction = down;
            ray.distance = length;
            ray.layerMask = 1 << freeLayer;
            ray.maxHits = 1;
            rays.push_back(ray);
            engine::SpherecastCommand sphere;
            sphere.origin = origin;
            sphere.radius = radius;
            sphere.direction = down;
            sphere.distance = length;
            sphere.layerMask = _obstacleLayer;
            spheres.push_back(sphere);
        }
    }

    std::vector<engine::RaycastHit> rayHits, sphereHits;
    {
        engine::SceneObject* groundObject = ground->GetSceneObject();
        LayerRestore restore{groundObject, groundObject->Layer()};
        groundObject->SetLayer(freeLayer);
        // Blocking: a batch's task completes only in a later frame's main-thread queue.
        rayHits = engine::Physics::RaycastBatchSync(std::move(rays), 1);
        sphereHits = engine::Physics::SpherecastBatchSync(std::move(spheres), 1);
    }

    std::vector<Node> grid(entries);
    for (int x = 0; x < sx; ++x) {
        for (int z = 0; z < sz; ++z) {
            size_t entry = static_cast<size_t>(z) * static_cast<size_t>(sx) + static_cast<size_t>(x);
            // An entry without a hit reads as point (0, 0, 0) and no collider.
            engine::Collider* rayCollider = entry < rayHits.size() ? rayHits[entry].collider.Get() : nullptr;
            Vector3 rayPoint = rayCollider ? rayHits[entry].point : Vector3::Zero();
            engine::Collider* sphereCollider =
                entry < sphereHits.size() ? sphereHits[entry].collider.Get() : nullptr;
            Vector3 spherePoint = sphereCollider ? sphereHits[entry].point : Vector3::Zero();
            Node& node = grid[static_cast<size_t>(x) * static_cast<size_t>(sz) + static_cast<size_t>(z)];
            node.coordinate = Vector2Int(x, z);
            node.position = rayPoint;
            node.walkable =
                rayCollider == ground && (sphereCollider == nullptr || spherePoint.y < rayPoint.y);
        }
    }

    _bounds = box;
    _size = Vector2Int(sx, sz);
    _grid = std::move(grid);
    _graphed = true;
    _search.reset();
}

int GridPathfinder::GridCost(const Vector2Int& a, const Vector2Int& b) {
    int dx = std::abs(a.x - b.x);
    int dz = std::abs(a.y - b.y);
    return 10 * std::abs(dx - dz) + 14 * std::min(dx, dz);
}

std::vector<Vector2Int> GridPathfinder::RingOffsets(int ring) {
    const int d = ring + 1;
    std::vector<Vector2Int> cells;
    cells.reserve(static_cast<size_t>(8 * d));
    for (int i = 0; i < 2 * d; ++i) cells.emplace_back(-d + i, d);
    for (int i = 0; i < 2 * d; ++i) cells.emplace_back(d, d - i);
    for (int i = 0; i < 2 * d; ++i) cells.emplace_back(d - i, -d);
    for (int i = 0; i < 2 * d; ++i) cells.emplace_back(-d, -d + i);
    // The cost only depends on the offset, so sorting offsets once sorts every ring alike, and
    // dropping the cells outside a grid afterwards keeps the order of the rest.
    std::stable_sort(cells.begin(), cells.end(), [](const Vector2Int& a, const Vector2Int& b) {
        return GridCost(a, Vector2Int()) < GridCost(b, Vector2Int());
    });
    return cells;
}

std::vector<Node> GridPathfinder::Neighbors(const Vector2Int& coordinate, int ring) const {
    std::vector<Node> out;
    if (!_graphed) return out;
    for (const Vector2Int& offset : RingOffsets(ring)) {
        Vector2Int cell = coordinate + offset;
        if (Inside(cell)) out.push_back(_grid[static_cast<size_t>(IndexOf(cell))]);
    }
    return out;
}

Vector2Int GridPathfinder::WorldToGrid(const Vector3& position, bool clamp) const {
    Vector3 min = _bounds.Min();
    Vector3 size = _bounds.Size();
    float u = (position.x - min.x) / size.x;
    float v = (position.z - min.z) / size.z;
    // The factor is the node count; saturating conversion turns NaN (a flat box) into 0.
    Vector2Int c(Mathf::FloorToInt(u * static_cast<float>(_size.x)),
                 Mathf::FloorToInt(v * static_cast<float>(_size.y)));
    if (clamp) {
        c.x = std::clamp(c.x, 0, std::max(_size.x - 1, 0));
        c.y = std::clamp(c.y, 0, std::max(_size.y - 1, 0));
    }
    return c;
}

Node GridPathfinder::ClosestNode(const Vector3& position) const {
    if (!_graphed || _grid.empty()) return Node::Empty();
    Vector2Int c = WorldToGrid(position, true);
    const Node& here = _grid[static_cast<size_t>(IndexOf(c))];
    if (here.walkable) return here;
    const int rings = std::min(_size.x, _size.y);
    for (int ring = 0; ring < rings; ++ring) {
        for (const Vector2Int& offset : RingOffsets(ring)) {
            Vector2Int cell = c + offset;
            if (!Inside(cell)) continue;
            const Node& n = _grid[static_cast<size_t>(IndexOf(cell))];
            if (n.walkable) return n;
        }
    }
    return Node::Empty();
}

Vector3 GridPathfinder::ClosestPoint(const Vector3& position) const {
    return ClosestNode(position).position;
}

GridPathfinder::Search::Search(int nodeCount, int sizeZ)
    : open(nodeCount, CellIndex(nodeCount, sizeZ)), cells(static_cast<size_t>(nodeCount)) {}

void GridPathfinder::Search::Begin() {
    open.Clear();
    if (stamp == std::numeric_limits<uint32_t>::max()) {
        std::fill(cells.begin(), cells.end(), Cell{});
        stamp = 0;
    }
    ++stamp;
}

std::optional<std::vector<Vector3>> GridPathfinder::Waypoints(const Vector3& start,
                                                              const Vector3& target) const {
    [[maybe_unused]] auto scope = kSearchMarker.Auto();
    _lastExpanded = 0;
    if (!_graphed) {
        engine::Debug::LogError("GridPathfinder Error: Environment has not been graphed");
        return std::nullopt;
    }
    const Node s = ClosestNode(start);
    const Node t = ClosestNode(target);
    // No usable node at one end: searching towards the empty node's (0, 0) would be meaningless.
    if (!s.walkable || !t.walkable) return std::nullopt;

    if (!_search) _search = std::make_unique<Search>(static_cast<int>(_grid.size()), _size.y);
    Search& w = *_search;
    w.Begin();
    auto& open = w.open;

    static const std::vector<Vector2Int> kAdjacent = RingOffsets(0);
    const Vector2Int goal = t.coordinate;
    open.Set(s.coordinate, GridCost(s.coordinate, goal));
    while (open.Count() > 0) {
        auto [c, f] = open.Pop();
        ++_lastExpanded;
        const int g = f - GridCost(c, goal);
        const int ci = IndexOf(c);
        w.cells[static_cast<size_t>(ci)].closed = w.stamp;
        if (c == goal) {
            std::vector<Vector3> points;
            int i = ci;
            points.push_back(_grid[static_cast<size_t>(i)].position);
            while (w.cells[static_cast<size_t>(i)].linked == w.stamp) {
                i = w.cells[static_cast<size_t>(i)].cameFrom;
                points.push_back(_grid[static_cast<size_t>(i)].position);
            }
            std::reverse(points.begin(), points.end());
            Vector3& last = points.back();
            Vector3 snapped(target.x, last.y, target.z);
            if ((last - snapped).SqrMagnitude() <= nodeSize * nodeSize * 2.0f) last = snapped;
            return points;
        }
        for (const Vector2Int& offset : kAdjacent) {
            const Vector2Int nc = c + offset;
            if (!Inside(nc)) continue;
            const int ni = IndexOf(nc);
            if (!_grid[static_cast<size_t>(ni)].walkable) continue;
            Search::Cell& cell = w.cells[static_cast<size_t>(ni)];
            if (cell.closed == w.stamp) continue;
            const int gNext = g + GridCost(c, nc);
            const int h = GridCost(nc, goal);
            if (!open.Contains(nc)) {
                open.Set(nc, gNext + h);
            } else if (gNext < open[nc] - h) {
                open.Set(nc, gNext + h);
            } else {
                continue;  // an equal cost changes nothing
            }
            cell.linked = w.stamp;
            cell.cameFrom = ci;
        }
    }
    return std::nullopt;
}

}  // namespace Zarvo::Pathfinding
