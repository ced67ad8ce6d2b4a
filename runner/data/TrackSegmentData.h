#pragma once
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/JsonField.h"

namespace runner {

// One authored segment grid: rows of three lanes whose cells name the track object templates
// placed there, and where the obstacles stand (to find room for a life). The record's name names
// every segment built from it.
class TrackSegmentData {
public:
    int TotalColumns = 3;
    int TotalRows = 10;
    bool SpawnCoinsRandomly = true;
    // Template keys, row-major: cell (row, column) is entry row * TotalColumns + column; an empty
    // key is an empty cell.
    std::vector<std::string> ObjectsGrid;
    // TotalRows rows of TotalColumns cells: 0 free, anything else occupied.
    std::vector<std::vector<int>> ObstaclesOccupationGrid;

    const std::string& Name() const { return _name; }
    // Loaded records are named last, so naming one finishes its load (see OnEnable).
    void SetName(std::string name);

    // Flattens the occupation grid and logs grids shorter than the segment. Run once per load;
    // records made in code call it themselves.
    void OnEnable();

    // TotalColumns template keys of the row (empty keys for missing cells); a row outside the
    // segment logs "Row [{0}] is out of boundaries" and gives empty keys.
    std::vector<std::string> GetTrackObjectsFromRow(int row) const;
    // The middle of the first run of three free cells (runs continue across rows), as
    // (row, column); (-1, -1) without one. Cells the grid lacks count as occupied.
    std::pair<int, int> GetRandomEmptyArea() const;
    // Row by row.
    static std::vector<int> To1DArray(const std::vector<std::vector<int>>& grid);

    static constexpr auto JsonFields() {
        using T = TrackSegmentData;
        return std::tuple{engine::json::Field("TotalColumns", &T::TotalColumns),
                          engine::json::Field("TotalRows", &T::TotalRows),
                          engine::json::Field("SpawnCoinsRandomly", &T::SpawnCoinsRandomly),
                          engine::json::Field("ObjectsGrid", &T::ObjectsGrid),
                          engine::json::Field("ObstaclesOccupationGrid", &T::ObstaclesOccupationGrid)};
    }

private:
    int CellCount() const;

    std::string _name;
    std::vector<int> _obstaclesOccupationGrid1D;
};

}  // namespace runner
