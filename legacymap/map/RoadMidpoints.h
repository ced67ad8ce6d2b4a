#pragma once
#include <vector>

#include "engine/maps/MapTypes.h"
#include "engine/math/Vector3.h"

// Where both road labellers put a road's label: near the middle of its pieces.
namespace legacymap::roadmidpoints {

// Appends the midpoint of each piece of `line` (its vertices lifted to the ground as (x, 0, y) and
// moved by `offset`). A line of fewer than two vertices adds nothing.
void Append(const engine::maps::Line& line, const engine::Vector3& offset, std::vector<engine::Vector3>& midpoints);

// The midpoint nearest the mean of all of them (the first of equally near ones); null for none.
const engine::Vector3* NearestToMean(const std::vector<engine::Vector3>& midpoints);

}  // namespace legacymap::roadmidpoints
