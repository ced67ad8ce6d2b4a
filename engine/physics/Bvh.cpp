/*
 * Builds a bounding-volume tree over a list of boxes and supplies the ray test used to walk it.
 * The boxes stay where they are; Build reorders a list of their indices until each leaf owns a
 * contiguous range of it. Nodes are stored parent first with the left subtree directly behind, so
 * only the right child's index is kept.
 */
#include "engine/physics/Bvh.h"

#include <numeric>

namespace engine::physics_detail {

namespace {
constexpr int kLeafSize = 4;
constexpr int kMaxDepth = 48;  // keeps the traversal stacks (64 entries) from overflowing

float Axis(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
}  // namespace

void Bvh::Build(const std::vector<Aabb>& boxes) {
    _nodes.clear();
    _items.resize(boxes.size());
    std::iota(_items.begin(), _items.end(), 0);
    if (boxes.empty()) return;
    _nodes.reserve(boxes.size() * 2 / kLeafSize + 2);
    BuildRange(boxes, 0, static_cast<int>(boxes.size()), 0);
}

// Expects a non-empty range. Ten items split into 5 and 5, then each 5 into 2 and 3, giving four
// leaves and seven nodes.
int Bvh::BuildRange(const std::vector<Aabb>& boxes, int begin, int end, int depth) {
    int index = static_cast<int>(_nodes.size());
    _nodes.emplace_back();
    Aabb box = boxes[static_cast<size_t>(_items[static_cast<size_t>(begin)])];
    Aabb centres = Aabb::Around((box.min + box.max) * 0.5f);
    for (int i = begin; i < end; ++i) {
        const Aabb& b = boxes[static_cast<size_t>(_items[static_cast<size_t>(i)])];
        box.Grow(b);
        centres.Grow((b.min + b.max) * 0.5f);
    }
    // Nodes are reached by index because the recursive calls append to _nodes and may move it,
    // which would invalidate a reference.
    _nodes[static_cast<size_t>(index)].box = box;
    if (end - begin <= kLeafSize || depth >= kMaxDepth) {
        _nodes[static_cast<size_t>(index)].first = begin;
        _nodes[static_cast<size_t>(index)].count = end - begin;
        return index;
    }
    // Median split along the widest spread of centres; ties broken by item index so that the
    // tree (and so the order of equal hits found in it) does not depend on the sort's whims.
    Vector3 spread = centres.max - centres.min;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    int mid = begin + (end - begin) / 2;
    auto key = [&](int item) {
        const Aabb& b = boxes[static_cast<size_t>(item)];
        // Twice the centre; leaving out the halving does not change the order.
        return Axis(b.min, axis) + Axis(b.max, axis);
    };
    std::nth_element(_items.begin() + begin, _items.begin() + mid, _items.begin() + end, [&](int a, int b) {
        float ka = key(a), kb = key(b);
        return ka < kb || (ka == kb && a < b);
    });
    // Must run before the right half: its root then lands at index + 1, where the traversals look
    // for the left child.
    BuildRange(boxes, begin, mid, depth + 1);
    int right = BuildRange(boxes, mid, end, depth + 1);
    _nodes[static_cast<size_t>(index)].right = right;
    return index;
}

bool Bvh::RayTouches(const Aabb& b, const Vector3& o, const Vector3& d, float maxT) {
    float tNear = 0.0f, tFar = maxT;
    for (int i = 0; i < 3; ++i) {
        float oi = Axis(o, i), di = Axis(d, i), lo = Axis(b.min, i), hi = Axis(b.max, i);
        // A ray parallel to this pair of planes never crosses them, so it either stays between
        // them or misses; dividing by zero is avoided.
        if (di == 0.0f) {
            if (oi < lo || oi > hi) return false;
            continue;
        }
        float t1 = (lo - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    return true;
}

}  // namespace engine::physics_detail
