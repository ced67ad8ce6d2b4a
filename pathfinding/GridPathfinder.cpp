#include "pathfinding/GridPathfinder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
        ForgetSearch();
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
    ForgetSearch();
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

// The eight neighbours in search order, as RingOffsets(0) gives them (straight steps, then
// diagonal ones, each clockwise from the (-1, +1) corner), and their costs; constant, so that
// the search loop unrolls over them.
constexpr Vector2Int kAdjacent[8] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
constexpr int kAdjacentCost[8] = {10, 10, 10, 10, 14, 14, 14, 14};

// Four lanes of a row of cells. Plain vector types: the compiler makes SSE2 or NEON code of
// them with no target flags.
using I32x4 = int __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
// A mark is widened by putting a zero half beside it, which reads as its value where the low
// half of an int comes first (x86-64 and ARM as phones run it).
static_assert(std::endian::native == std::endian::little);

I32x4 Abs(I32x4 v) {
    const I32x4 sign = v >> 31;
    return (v ^ sign) - sign;
}

// The 3 x 4 block the search reads around a cell, rows x - 1, x, x + 1 and columns z - 1 … z + 2:
// per lane the step's cost, the neighbour's bit (1 << k, none for the centre and the fourth
// column) and, per neighbour, its lane.
constexpr int BlockLane(int k) {
    return (kAdjacent[k].x + 1) * 4 + kAdjacent[k].y + 1;
}
constexpr std::array<I32x4, 3> BlockOf(bool bits) {
    int lane[12] = {};
    for (int k = 0; k < 8; ++k) lane[BlockLane(k)] = bits ? 1 << k : kAdjacentCost[k];
    std::array<I32x4, 3> rows{};
    for (int r = 0; r < 3; ++r)
        rows[r] = I32x4{lane[4 * r], lane[4 * r + 1], lane[4 * r + 2], lane[4 * r + 3]};
    return rows;
}
constexpr std::array<I32x4, 3> kBlockCost = BlockOf(false);
constexpr std::array<I32x4, 3> kBlockBit = BlockOf(true);
constexpr std::array<uint8_t, 8> kLane = [] {
    std::array<uint8_t, 8> lanes{};
    for (int k = 0; k < 8; ++k) lanes[k] = static_cast<uint8_t>(BlockLane(k));
    return lanes;
}();

// The grid as the search reads it: one cell per node plus a border of blocked cells, in rows of
// `stride` (z fastest), so that every neighbour is one fixed offset away and none is outside.
// Each kind of per-cell state has its own compact array, so that the cells a search touches stay
// in cache: a mark (open or closed in the current search, or blocked), the open heap's slot, the
// priority an open cell has there (so that testing a cheaper way reads no heap entry) and the
// move that reached the cell. A mark only counts when it carries the current search's stamp,
// so starting a search clears nothing; a blocked cell's mark is one no search ever takes.
// The open set is a binary heap of (f, cell) with exactly the sift rules of the general heap (a
// tie never moves an entry; of two equal children the left one rises), so the expansion order
// is the same as ever.
struct GridPathfinder::Search {
    static constexpr uint16_t kBlocked = std::numeric_limits<uint16_t>::max();

    struct Entry {
        int f;
        int cell;
    };
    // The priority of the entry just past the heap's last one (above any path's).
    static constexpr int kPastEnd = std::numeric_limits<int>::max();
    // The priority of the entry in front of the root (below any path's).
    static constexpr int kBeforeRoot = std::numeric_limits<int>::min();

    Search(const std::vector<Node>& grid, Vector2Int size)
        : stride(size.y + 2),
          cells(static_cast<size_t>((size.x + 2) * stride)),
          marks(cells + 5, kBlocked),  // the block's rows are read eight marks wide
          slots(cells, 0),
          costs(cells + 1, 0),
          reachedBy(cells, 0),
          heap(grid.size() + 2, Entry{kBeforeRoot, 0}) {
        for (int x = 0; x < size.x; ++x)
            for (int z = 0; z < size.y; ++z)
                if (grid[static_cast<size_t>(x * size.y + z)].walkable)
                    marks[static_cast<size_t>(CellOf(x, z))] = 0;
        for (size_t k = 0; k < offsets.size(); ++k) offsets[k] = kAdjacent[k].x * stride + kAdjacent[k].y;
    }

    int CellOf(int x, int z) const { return (x + 1) * stride + z + 1; }
    Vector2Int Coordinate(int cell) const { return {cell / stride - 1, cell % stride - 1}; }

    void Begin() {
        // Marks 2 * stamp (open) and 2 * stamp + 1 (closed) must stay below kBlocked; when the
        // stamps run out, every old mark goes back to "never seen" (16 bits keep the marks of a
        // search's neighbourhood in few cache lines; a reset every 32,766 searches is cheap).
        ++stamp;
        if (2 * stamp + 1 >= kBlocked) {
            for (uint16_t& m : marks)
                if (m != kBlocked) m = 0;
            stamp = 1;
        }
        open = static_cast<uint16_t>(2 * stamp);
        closed = static_cast<uint16_t>(open + 1);
    }

    // A* from `first` to `goal` (cells); true when the goal was reached, its path then read back
    // through `reachedBy`. The loop works on local copies of the arrays' addresses and of the
    // marks, which the compiler can then keep in registers across the stores.
    bool Run(int first, int goal, int& expanded) {
        uint16_t* const mark = marks.data();
        int* const slot = slots.data();
        int* const cost = costs.data();
        const std::array<int, 8> offset = offsets;
        uint8_t* const via = reachedBy.data();
        Entry* const h = heap.data() + 1;
        const uint16_t isOpen = open, isClosed = closed;
        const int stride = this->stride;
        const int gx = goal / stride, gz = goal % stride;
        // A row by multiplying with a rounded-up reciprocal of the stride, scaled by 2^shift:
        // 2^shift is at least cells * stride, which keeps the rounding error below one row for
        // every cell, and the product within 64 bits.
        const unsigned shift = static_cast<unsigned>(std::bit_width(cells * static_cast<size_t>(stride)));
        const uint64_t perRow =
            ((uint64_t{1} << shift) + static_cast<uint64_t>(stride) - 1) / static_cast<uint64_t>(stride);
        auto octile = [](int dx, int dz) {
            dx = std::abs(dx);
            dz = std::abs(dz);
            return 10 * std::abs(dx - dz) + 14 * std::min(dx, dz);
        };
        // The same estimate from distances already made positive: 10 * |a - b| + 14 * min(a, b)
        // is 4 * (a + b) + 6 * max(a, b), which takes fewer operations.
        auto octileOf = [](int a, int b) { return 4 * (a + b) + 6 * std::max(a, b); };
        auto place = [&](int at, Entry e) {
            h[at] = e;
            slot[e.cell] = at;
        };
        // The root's parent index comes out as -1, the entry in front of the heap, whose
        // priority nothing is below: the way up needs no test for the root.
        auto siftUp = [&](int from, Entry e) {
            ptrdiff_t at = from;
            for (;;) {
                const ptrdiff_t parent = (at - 1) >> 1;
                if (!(e.f < h[parent].f)) break;
                place(static_cast<int>(at), h[parent]);
                at = parent;
            }
            place(static_cast<int>(at), e);
        };
        int n = 0;  // entries in the heap
        auto push = [&](int cell, int f) {
            mark[cell] = isOpen;
            cost[cell] = f;
            siftUp(n++, Entry{f, cell});
        };
        // The way down reads both children of every level it passes. The entry past the last
        // one carries a priority above any real one, so a lone left child is still compared with
        // a right one that never wins. The smaller child is chosen without a branch: priorities
        // are never negative, so an unsigned compare gives the pick as a carry added to the
        // index, and 64-bit indices keep widening off the chain of dependent loads.
        auto dropRoot = [&] {
            if (--n > 0) {
                const size_t count = static_cast<size_t>(n);
                const Entry e = h[count];
                h[count].f = kPastEnd;
                size_t at = 0;
                for (;;) {
                    const size_t left = 2 * at + 1;
                    if (left >= count) break;
                    const size_t child =
                        left + static_cast<size_t>(static_cast<unsigned>(h[left + 1].f) <
                                                   static_cast<unsigned>(h[left].f));
                    if (!(h[child].f < e.f)) break;
                    place(static_cast<int>(at), h[child]);
                    at = child;
                }
                place(static_cast<int>(at), e);
            }
        };

        const int sx = first / stride;
        push(first, octile(sx - gx, first - sx * stride - gz));
        int popped = 0;
        while (n > 0) {
            const Entry top = h[0];
            mark[top.cell] = isClosed;
            ++popped;
            const int c = top.cell;
            if (c == goal) {
                expanded = popped;
                return true;
            }
            const int cx = static_cast<int>((static_cast<uint64_t>(c) * perRow) >> shift),
                      cz = c - cx * stride;
            const int dx = cx - gx, dz = cz - gz;
            const int g = top.f - octileOf(std::abs(dx), std::abs(dz));
            // The eight decisions at once, on the 3 x 4 block of cells from (cx - 1, cz - 1), one
            // lane per cell (the centre is closed, the fourth column is outside the block, and
            // neither has a bit). A cell enters when it is new, or open and now cheaper; each
            // decision reads only its own cell, so making them all before any is applied gives
            // what making them one by one would. The estimate is 7(a + b) + 3|a - b|, which is
            // the octile distance again, with no max to take.
            const I32x4 b = Abs(dz + I32x4{-1, 0, 1, 1});
            I32x4 lanes{}, fresh{};
            alignas(16) int fs[12];
            for (int row = 0; row < 3; ++row) {
                const int base = c + (row - 1) * stride - 1;
                const int a = std::abs(dx + row - 1);
                const I32x4 fNew = g + kBlockCost[row] + 7 * (a + b) + 3 * Abs(a - b);
                U16x8 m16;
                I32x4 fNow;
                std::memcpy(&m16, mark + base, sizeof m16);
                std::memcpy(&fNow, cost + base, sizeof fNow);
                const I32x4 m =
                    reinterpret_cast<I32x4>(__builtin_shufflevector(m16, U16x8{}, 0, 8, 1, 9, 2, 10, 3, 11));
                const I32x4 isNew = m < static_cast<int>(isOpen);
                const I32x4 enters = isNew | ((m == static_cast<int>(isOpen)) & (fNew < fNow));
                lanes |= enters & kBlockBit[row];
                fresh |= isNew & kBlockBit[row];
                std::memcpy(fs + 4 * row, &fNew, sizeof fNew);
            }
            // The decisions read no heap entry, so they come first and overlap the root's way down.
            dropRoot();
            // In ascending neighbour order, as the one-by-one search applies them. Whether a cell is
            // new is known early, so a branch on it settles long before the climb; choosing the
            // slot without one would make every climb wait for the slot's load.
            lanes |= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1);
            lanes |= __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2);
            fresh |= __builtin_shufflevector(fresh, fresh, 2, 3, 0, 1);
            fresh |= __builtin_shufflevector(fresh, fresh, 1, 0, 3, 2);
            const unsigned newBits = static_cast<unsigned>(fresh[0]);
            for (unsigned bits = static_cast<unsigned>(lanes[0]); bits != 0; bits &= bits - 1) {
                const int k = std::countr_zero(bits);
                const int next = c + offset[k];
                const int f = fs[kLane[k]];
                const int isNew = static_cast<int>((newBits >> k) & 1u);
                int at = n;
                if (!isNew) at = slot[next];
                mark[next] = isOpen;
                cost[next] = f;
                n += isNew;
                siftUp(at, Entry{f, next});
                via[next] = static_cast<uint8_t>(k);
            }
        }
        expanded = popped;
        return false;
    }

    const int stride;
    const size_t cells;
    std::vector<uint16_t> marks;
    std::vector<int> slots;
    std::vector<int> costs;          // an open cell's priority, as in its heap entry
    std::vector<uint8_t> reachedBy;  // index into `kAdjacent`; read only behind the start
    std::vector<Entry> heap;         // from the entry in front of the root
    uint16_t stamp = 0, open = 0, closed = 0;
    std::array<int, 8> offsets{};  // of kAdjacent's cells
};

void GridPathfinder::ForgetSearch() const {
    _search.reset();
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

    if (!_search) _search = std::make_unique<Search>(_grid, _size);
    Search& w = *_search;
    w.Begin();

    const int first = w.CellOf(s.coordinate.x, s.coordinate.y);
    const int goal = w.CellOf(t.coordinate.x, t.coordinate.y);
    if (w.Run(first, goal, _lastExpanded)) {
        size_t length = 1;
        for (int i = goal; i != first; i -= w.offsets[w.reachedBy[static_cast<size_t>(i)]]) ++length;
        std::vector<Vector3> points(length);
        for (int i = goal;; i -= w.offsets[w.reachedBy[static_cast<size_t>(i)]]) {
            points[--length] = _grid[static_cast<size_t>(IndexOf(w.Coordinate(i)))].position;
            if (i == first) break;
        }
        Vector3& last = points.back();
        Vector3 snapped(target.x, last.y, target.z);
        if ((last - snapped).SqrMagnitude() <= nodeSize * nodeSize * 2.0f) last = snapped;
        return points;
    }
    return std::nullopt;
}

}  // namespace Zarvo::Pathfinding
