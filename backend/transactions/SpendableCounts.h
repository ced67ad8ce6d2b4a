#pragma once
#include <cstdint>

#include "backend/payloads/PayloadTypes.h"

namespace backend {

// The game's integer counts wrap on overflow instead of trapping.
inline int AddWrapping(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int SubtractWrapping(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// totals[id] += count for each entry, in map order; a missing id is added.
inline void AddCounts(IdCounts& totals, const IdCounts& received) {
    for (const auto& [id, count] : received) totals[id] = AddWrapping(totals[id], count);
}

// totals[id] -= count for each entry whose id is held, in map order; others are skipped. No
// lower bound: the figures are provisional until the backend's answer replaces them.
inline void SubtractHeldCounts(IdCounts& totals, const IdCounts& spent) {
    for (const auto& [id, count] : spent)
        if (int* held = totals.Find(id)) *held = SubtractWrapping(*held, count);
}

}  // namespace backend
