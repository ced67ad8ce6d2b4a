#pragma once
#include <algorithm>
#include <vector>

#include "engine/physics/ConvexPart.h"

namespace engine::physics_detail {

// A bounding-volume tree over a fixed list of boxes, built once and then only read (safe to
// share between threads). Items are the indices of the boxes it was built from.
class Bvh {
public:
    void Build(const std::vector<Aabb>& boxes);
    bool Empty() const { return _nodes.empty(); }

    // Calls f(item) for every item whose box overlaps (or touches) q.
    template <class F>
    void Overlap(const Aabb& q, F&& f) const {
        if (_nodes.empty()) return;
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = _nodes[static_cast<size_t>(stack[--top])];
            if (!n.box.Overlaps(q)) continue;
            if (n.count > 0) {
                for (int i = 0; i < n.count; ++i) f(_items[static_cast<size_t>(n.first + i)]);
            } else {
                stack[top++] = n.right;
                stack[top++] = static_cast<int>(&n - _nodes.data()) + 1;
            }
        }
    }

    // Calls f(item, maxT) for every item whose box, grown by `inflate`, the stretch 0..maxT of the
    // ray o + t d passes; f may shorten maxT to prune what lies beyond a hit.
    template <class F>
    void Ray(const Vector3& o, const Vector3& d, float inflate, float maxT, F&& f) const {
        if (_nodes.empty()) return;
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = _nodes[static_cast<size_t>(stack[--top])];
            if (!RayTouches(n.box.Inflated(inflate), o, d, maxT)) continue;
            if (n.count > 0) {
                for (int i = 0; i < n.count; ++i) f(_items[static_cast<size_t>(n.first + i)], maxT);
            } else {
                stack[top++] = n.right;
                stack[top++] = static_cast<int>(&n - _nodes.data()) + 1;
            }
        }
    }

private:
    struct Node {
        Aabb box;
        int first = 0;  // leaf: first item
        int count = 0;  // leaf: item count; 0 for an inner node
        int right = 0;  // inner node: index of the right child (the left one follows the node)
    };
    static bool RayTouches(const Aabb& b, const Vector3& o, const Vector3& d, float maxT);
    int BuildRange(const std::vector<Aabb>& boxes, int begin, int end, int depth);

    std::vector<Node> _nodes;
    std::vector<int> _items;
};

}  // namespace engine::physics_detail
