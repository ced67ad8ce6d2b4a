#pragma once
#include <compare>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Zarvo::Pathfinding::Internal {

// Item-to-slot map of a heap backed by a hash map: works for any hashable item.
template <class TItem>
class HashIndex {
public:
    explicit HashIndex(int capacity = 0) { _map.reserve(static_cast<size_t>(capacity > 0 ? capacity : 0)); }
    int Find(const TItem& item) const {
        auto it = _map.find(item);
        return it == _map.end() ? -1 : it->second;
    }
    void Set(const TItem& item, int slot) { _map[item] = slot; }
    void Erase(const TItem& item) { _map.erase(item); }

private:
    std::unordered_map<TItem, int> _map;
};

// A binary min-heap over a fixed-capacity array, with a map from item to slot so that
// membership tests and priority changes need no search.
//
// Ties never move a node: an equal priority stops both sifts, and of two children with equal
// priorities the left one is taken. Callers rely on this for a repeatable expansion order.
//
// `TIndex` is the item-to-slot map; the default hashes, a caller with dense integer keys can
// pass a flat array instead (same answers, no allocation per insert).
template <class TItem, class TCost, class TIndex = HashIndex<TItem>>
class Heap {
public:
    explicit Heap(int capacity) : Heap(capacity, TIndex(capacity)) {}
    Heap(int capacity, TIndex index)
        : _nodes(static_cast<size_t>(capacity > 0 ? capacity : 0)), _map(std::move(index)) {}

    int Count() const { return _count; }
    int Capacity() const { return static_cast<int>(_nodes.size()); }

    // The item's priority; the type's default when the item is not in the heap.
    TCost operator[](const TItem& item) const {
        int slot = _map.Find(item);
        return slot < 0 ? TCost{} : _nodes[static_cast<size_t>(slot)].value;
    }

    // Inserts the item, or changes the priority of an item already present. A present item is
    // only sifted up: priorities are expected to go down through this path.
    void Set(const TItem& item, TCost priority) {
        int slot = _map.Find(item);
        if (slot >= 0) {
            _nodes[static_cast<size_t>(slot)].value = priority;
            SortUp(slot);
            return;
        }
        if (_count >= Capacity()) {
            engine::Debug::LogError("Heap Error: capacity exceeded");
            return;
        }
        _nodes[static_cast<size_t>(_count)] = HeapNode{item, priority};
        _map.Set(item, _count);
        SortUp(_count);
        ++_count;
    }

    bool Contains(const TItem& item) const { return _map.Find(item) >= 0; }

    // Removes and returns the item of lowest priority. Popping an empty heap is a caller error;
    // it is logged and gives default values.
    std::pair<TItem, TCost> Pop() {
        if (_count < 1) {
            engine::Debug::LogError("Heap Error: Pop on an empty heap");
            return {TItem{}, TCost{}};
        }
        HeapNode top = _nodes[0];
        --_count;
        _map.Erase(top.data);
        if (_count > 0) {
            _nodes[0] = _nodes[static_cast<size_t>(_count)];
            _map.Set(_nodes[0].data, 0);
            SortDown(0);
        }
        return {top.data, top.value};
    }

    // Empties the heap, keeping its array for the next use.
    void Clear() {
        for (int i = 0; i < _count; ++i) _map.Erase(_nodes[static_cast<size_t>(i)].data);
        _count = 0;
    }

    TIndex& Index() { return _map; }

private:
    struct HeapNode {
        TItem data{};
        TCost value{};
    };

    bool Less(int a, int b) const {
        return (_nodes[static_cast<size_t>(a)].value <=> _nodes[static_cast<size_t>(b)].value) < 0;
    }

    void SortUp(int index) {
        while (true) {
            int parent = (index - 1) / 2;  // rounds toward zero: slot 0 is its own parent
            if (!Less(index, parent)) return;
            Swap(index, parent);
            index = parent;
        }
    }

    void SortDown(int index) {
        while (true) {
            int left = 2 * index + 1;
            if (left >= _count) return;
            int right = left + 1;
            int child = (right < _count && Less(right, left)) ? right : left;
            if (!Less(child, index)) return;
            Swap(index, child);
            index = child;
        }
    }

    void Swap(int a, int b) {
        std::swap(_nodes[static_cast<size_t>(a)], _nodes[static_cast<size_t>(b)]);
        _map.Set(_nodes[static_cast<size_t>(a)].data, a);
        _map.Set(_nodes[static_cast<size_t>(b)].data, b);
    }

    std::vector<HeapNode> _nodes;
    TIndex _map;
    int _count = 0;
};

}  // namespace Zarvo::Pathfinding::Internal
