#pragma once
#include <string>

#include "engine/json/OrderedMap.h"

namespace session {

// The counts a game's content and its backend definition give for spendables (the gift box's
// grant, a collectible's requirement): whole numbers from 0 to 999, the most a guest is given of
// one. A record with another count is refused, so no grant, balance or sum built from it can run
// past what a count holds.
constexpr int MaxSpendableCount = 999;

// Why `count` is no such count ("<what> is <count>, outside 0 to 999"); empty when it is one.
std::string SpendableCountProblem(const std::string& what, int count);
// The first problem of the counts of `counts` (spendable id -> count), each named
// "<what> of <id>"; empty when there is none.
std::string SpendableCountsProblem(const std::string& what, const engine::OrderedMap<std::string, int>& counts);

}  // namespace session
