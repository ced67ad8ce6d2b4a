/*
 * Reads map JSON into plain lists of roads, areas and structures that callers share as read-only
 * data. ReadFile loads the text and hands it to Parse, which walks the four top-level lists
 * through small helpers. The helpers throw on structural errors, and Parse turns any standard
 * exception into one logged error and a null result, so a caller never sees a half-filled map.
 */
#include "engine/maps/MapData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/FileUtil.h"

namespace engine::maps {

namespace {

using nlohmann::json;

// Anything that is not an array gives no points, while a malformed point inside an array throws
// and so rejects the whole file. Extra numbers are ignored: [48.1, 11.5, 300] reads as latitude
// 48.1, longitude 11.5.
std::vector<GeoCoordinate> ReadPoints(const json& points) {
    std::vector<GeoCoordinate> out;
    if (!points.is_array()) return out;
    out.reserve(points.size());
    for (const json& p : points) {
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
            throw std::runtime_error("a point is not [lat, lng]");
        out.push_back({p[0].get<double>(), p[1].get<double>()});
    }
    return out;
}

// A missing name or one that is not a string becomes an empty name and is no error.
std::string NameOf(const json& item) {
    auto it = item.find("name");
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference to avoid copying a large list, so root must outlive the result. The empty
// list is static because a missing key still needs something that lives on after the return.
const json& ListOf(const json& root, const char* key) {
    static const json empty = json::array();
    auto it = root.find(key);
    if (it == root.end()) return empty;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
    return *it;
}

}  // namespace

std::shared_ptr<const MapData> MapData::Parse(const std::string& text, const std::string& source) {
    try {
        const json root = json::parse(text);
        if (!root.is_object()) throw std::runtime_error("the file is not a JSON object");
        auto data = std::make_shared<MapData>();
        for (const json& road : ListOf(root, "roads")) {
            Road r{NameOf(road), {}};
            // A road without a segments array is kept with no segments. A segment that is not an
            // array becomes an empty entry in the list.
            if (auto it = road.find("segments"); it != road.end() && it->is_array())
                for (const json& segment : *it) r.segments.push_back(ReadPoints(segment));
            data->roads.push_back(std::move(r));
        }
        // A missing outline falls back to an empty array and gives an area without points. An
        // entry that is not an object makes value() throw, which rejects the file.
        for (const json& region : ListOf(root, "regions"))
            data->regions.push_back({NameOf(region), ReadPoints(region.value("outline", json::array()))});
        for (const json& water : ListOf(root, "water"))
            data->water.push_back({NameOf(water), ReadPoints(water.value("outline", json::array()))});
        for (const json& s : ListOf(root, "structures")) {
            Structure st{NameOf(s), ReadPoints(s.value("footprint", json::array())), 0, false};
            // Height and modeled keep the defaults 0 and false when the key is absent or has
            // another type.
            if (auto it = s.find("height"); it != s.end() && it->is_number()) st.height = it->get<float>();
            if (auto it = s.find("modeled"); it != s.end() && it->is_boolean()) st.modeled = it->get<bool>();
            data->structures.push_back(std::move(st));
        }
        return data;
    } catch (const std::exception& e) {
        Debug::LogError("Map data " + source + " is unreadable: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<const MapData> MapData::ReadFile(const std::string& path) {
    std::optional<std::string> text = File::ReadAllText(path);
    if (!text) {
        Debug::LogError("Map data file " + path + " is missing");
        return nullptr;
    }
    return Parse(*text, path);
}

std::string MapData::DefaultFile() {
#ifdef GAMELAYER_MAP_DATA_DIR
    return std::string(GAMELAYER_MAP_DATA_DIR) + "/map.json";
#else
    // This path is relative, so it is resolved against the working directory of the process.
    return "tools/map-data/map.json";
#endif
}

}  // namespace engine::maps
