#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace session {

// A data asset that groups definitions: it holds one list, shared with whoever converts the asset
// to it, so an edit through either is seen by both (the game data manager edits the lists of the
// inventory groups in place at load). Elements are shared assets.
template <class T>
class ListData {
public:
    using Element = std::shared_ptr<T>;
    using ListType = std::vector<Element>;

    ListData() : List(std::make_shared<ListType>()) {}
    // Keeps the given list itself, no copy (a null list becomes a new empty one).
    explicit ListData(std::shared_ptr<ListType> list) : List(list ? std::move(list) : std::make_shared<ListType>()) {}
    explicit ListData(std::size_t capacity) : ListData() { List->reserve(capacity); }

    std::shared_ptr<ListType> List;

    // Element n; outside the list it logs an error and gives null.
    Element operator[](std::size_t n) const {
        if (n >= List->size()) {
            engine::Debug::LogError("Index " + std::to_string(n) + " is out of range of a list of " +
                                    std::to_string(List->size()) + ".");
            return nullptr;
        }
        return (*List)[n];
    }
    // The index of t in the list, -1 when absent.
    int IndexOf(const Element& t) const {
        for (std::size_t i = 0; i < List->size(); ++i)
            if ((*List)[i] == t) return static_cast<int>(i);
        return -1;
    }

    // The very list the asset holds.
    operator ListType&() const { return *List; }

    typename ListType::iterator begin() const { return List->begin(); }
    typename ListType::iterator end() const { return List->end(); }
    std::size_t Count() const { return List->size(); }

    // A new list asset with a shallow copy of the elements, in order.
    template <class Asset = ListData>
    static std::shared_ptr<Asset> FromList(const ListType& list) {
        auto asset = std::make_shared<Asset>(list.size());
        asset->List->insert(asset->List->end(), list.begin(), list.end());
        return asset;
    }
};

}  // namespace session
