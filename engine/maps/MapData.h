#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/maps/MapTypes.h"

namespace engine::maps {

// The map service's data: what exists around a place, in coordinates. Read from a JSON file of
// this shape (every list optional):
//   {"roads": [{"name": "...", "segments": [[[lat, lng], ...], ...]}],
//    "regions": [{"name": "...", "outline": [[lat, lng], ...]}],
//    "water": [{"name": "...", "outline": [[lat, lng], ...]}],
//    "structures": [{"name": "...", "footprint": [[lat, lng], ...], "height": 20, "modeled": false}]}
struct MapData {
    struct Road {
        std::string name;
        std::vector<std::vector<GeoCoordinate>> segments;
    };
    struct Area {
        std::string name;
        std::vector<GeoCoordinate> outline;
    };
    struct Structure {
        std::string name;
        std::vector<GeoCoordinate> footprint;
        float height = 0;
        bool modeled = false;
    };
    std::vector<Road> roads;
    std::vector<Area> regions;
    std::vector<Area> water;
    std::vector<Structure> structures;

    // Reads a map data file. A missing or malformed file logs an error and gives none.
    static std::shared_ptr<const MapData> ReadFile(const std::string& path);
    // Parses the JSON text; `source` names it in the error. Malformed text gives none.
    static std::shared_ptr<const MapData> Parse(const std::string& text, const std::string& source);

    // The file the service reads by default: tools/map-data/map.json of the source tree.
    static std::string DefaultFile();
};

}  // namespace engine::maps
