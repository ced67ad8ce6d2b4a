/*
 * Turns an out-of-range count into a message, and a count in range into an empty string.
 */
#include "session/data/SpendableCounts.h"

namespace session {

std::string SpendableCountProblem(const std::string& what, int count) {
    // Both ends are allowed: 0 and 999 pass, -1 and 1000 give a message.
    if (count >= 0 && count <= MaxSpendableCount) return {};
    return what + " is " + std::to_string(count) + ", outside 0 to " + std::to_string(MaxSpendableCount);
}

std::string SpendableCountsProblem(const std::string& what, const engine::OrderedMap<std::string, int>& counts) {
    for (const auto& [id, count] : counts)
        if (std::string problem = SpendableCountProblem(what + " of " + id, count); !problem.empty()) return problem;
    return {};
}

}  // namespace session
