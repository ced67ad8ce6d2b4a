/*
 * Turns an authored grid into row lookups and a search for free room. Naming a record flattens its
 * nested occupation grid into a private copy, and the search reads only that copy, so a grid
 * changed later needs OnEnable again. Short grids are logged there and then tolerated by the
 * bounds checks in both lookups.
 */
#include "runner/data/TrackSegmentData.h"

#include "engine/core/Log.h"

namespace runner {

void TrackSegmentData::SetName(std::string name) {
    _name = std::move(name);
    OnEnable();
}

int TrackSegmentData::CellCount() const {
    // With 0 cells the search loop never runs, which also keeps its division by TotalColumns away
    // from zero.
    if (TotalColumns < 1 || TotalRows < 1) return 0;
    return TotalColumns * TotalRows;
}

void TrackSegmentData::OnEnable() {
    _obstaclesOccupationGrid1D = To1DArray(ObstaclesOccupationGrid);
    const size_t cells = static_cast<size_t>(CellCount());
    if (ObjectsGrid.size() < cells)
        engine::Debug::LogError("TrackSegmentData " + _name + ": ObjectsGrid holds " +
                                std::to_string(ObjectsGrid.size()) + " of " + std::to_string(cells) +
                                " cells; the missing cells stay empty");
    if (_obstaclesOccupationGrid1D.size() < cells)
        engine::Debug::LogError("TrackSegmentData " + _name + ": ObstaclesOccupationGrid holds " +
                                std::to_string(_obstaclesOccupationGrid1D.size()) + " of " +
                                std::to_string(cells) + " cells; the missing cells count as occupied");
}

std::vector<std::string> TrackSegmentData::GetTrackObjectsFromRow(int row) const {
    std::vector<std::string> cells(static_cast<size_t>(TotalColumns > 0 ? TotalColumns : 0));
    if (row < 0 || row >= TotalRows) {
        engine::Debug::LogWarning("Row [" + std::to_string(row) + "] is out of boundaries");
        return cells;
    }
    for (int c = 0; c < TotalColumns; ++c) {
        const size_t i = static_cast<size_t>(row * TotalColumns + c);
        if (i < ObjectsGrid.size()) cells[static_cast<size_t>(c)] = ObjectsGrid[i];
    }
    return cells;
}

std::pair<int, int> TrackSegmentData::GetRandomEmptyArea() const {
    const int cells = CellCount();
    int count = 0;
    for (int k = 0; k < cells; ++k) {
        const bool free = static_cast<size_t>(k) < _obstaclesOccupationGrid1D.size() &&
                          _obstaclesOccupationGrid1D[static_cast<size_t>(k)] == 0;
        count = free ? count + 1 : 0;
        // k is the last cell of the run, so k - 1 is its middle: with 3 columns, free cells 4, 5
        // and 6 after an occupied 3 give cell 5, which is (1, 2).
        if (count == 3) return {(k - 1) / TotalColumns, (k - 1) % TotalColumns};
    }
    return {-1, -1};
}

// Rows are joined without padding, so each must hold exactly TotalColumns cells for the flat index
// to match the grid.
std::vector<int> TrackSegmentData::To1DArray(const std::vector<std::vector<int>>& grid) {
    std::vector<int> flat;
    for (const auto& row : grid) flat.insert(flat.end(), row.begin(), row.end());
    return flat;
}

}  // namespace runner
