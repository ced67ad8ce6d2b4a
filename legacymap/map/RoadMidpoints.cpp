/*
 * Turns road lines into midpoints and picks the one a label should stand on. Choosing an existing
 * midpoint rather than the mean keeps the label on the road when it bends.
 */
#include "legacymap/map/RoadMidpoints.h"

namespace legacymap::roadmidpoints {

void Append(const engine::maps::Line& line, const engine::Vector3& offset, std::vector<engine::Vector3>& midpoints) {
    const auto& v = line.Vertices;
    for (size_t k = 0; k + 1 < v.size(); ++k) {
        const engine::Vector3 a = engine::Vector3(v[k].x, 0, v[k].y) + offset;
        const engine::Vector3 b = engine::Vector3(v[k + 1].x, 0, v[k + 1].y) + offset;
        midpoints.push_back((a + b) * 0.5f);
    }
}

// For midpoints at x = 0, 2 and 10 the mean is 4, so the one at 2 is returned. The pointer refers
// into the vector and is valid only until that changes.
const engine::Vector3* NearestToMean(const std::vector<engine::Vector3>& midpoints) {
    if (midpoints.empty()) return nullptr;
    engine::Vector3 mean;
    for (const engine::Vector3& p : midpoints) mean = mean + p;
    mean = mean / static_cast<float>(midpoints.size());
    const engine::Vector3* nearest = &midpoints.front();
    for (const engine::Vector3& p : midpoints)
        if (engine::Vector3::Distance(p, mean) < engine::Vector3::Distance(*nearest, mean)) nearest = &p;
    return nearest;
}

}  // namespace legacymap::roadmidpoints
