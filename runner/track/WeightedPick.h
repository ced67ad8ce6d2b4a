#pragma once
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/services/Random.h"

namespace runner {

// The item of a weighted draw for the value r in 1..total: pairs in ascending, stable order of
// weight, the first whose running sum of weights reaches r. None for no pairs or r out of range.
template <class T>
std::optional<T> PickWeightedAt(const std::vector<std::pair<T, int>>& items, int r) {
    std::vector<const std::pair<T, int>*> sorted;
    for (const auto& item : items) sorted.push_back(&item);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->second < b->second; });
    int sum = 0;
    for (const auto* item : sorted) {
        sum += item->second;
        if (sum >= r && r >= 1) return item->first;
    }
    return std::nullopt;
}

// Total of the weights; a draw needs it above 0.
template <class T>
int TotalWeight(const std::vector<std::pair<T, int>>& items) {
    int total = 0;
    for (const auto& item : items) total += item.second;
    return total;
}

// Each item with chance weight / total; none when the weights give nothing to draw.
template <class T>
std::optional<T> PickRandomListWeighted(const std::vector<std::pair<T, int>>& items, engine::Random& random) {
    const int total = TotalWeight(items);
    if (items.empty() || total <= 0) return std::nullopt;
    return PickWeightedAt(items, random.Range(0, total) + 1);
}

}  // namespace runner
