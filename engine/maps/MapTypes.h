#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace engine::maps {

// A point on the earth in degrees (WGS 84), as the map service takes and gives it.
struct GeoCoordinate {
    double latitude = 0;
    double longitude = 0;
};

// One polyline of a feature, its vertices in world units on the ground plane (x east, y north),
// relative to the position of the feature's scene object.
struct Line {
    std::vector<Vector2> Vertices;
};

struct FeatureMetadata {
    std::string Name;
};

// A piece of a named road. A road of the map data arrives as several segments, one scene object
// each; every segment carries one line.
struct Segment {
    FeatureMetadata Metadata;
    std::vector<Line> Lines;
};

// A filled area (a park, a square, a block) or an area of water: its outline, closed implicitly,
// relative to the feature's object like a line.
struct Area {
    FeatureMetadata Metadata;
    std::vector<Vector2> Outline;
};

// A building footprint with its height. Modelled structures are the ones the map data has a model
// for; with modelled structures switched off every structure is extruded from its footprint.
struct Structure {
    FeatureMetadata Metadata;
    std::vector<Vector2> Footprint;
    float Height = 0;
    bool Modeled = false;
};

// --- style options: one material (and width) per feature kind ---
struct SegmentStyle {
    std::shared_ptr<engine::Material> Material;
    std::shared_ptr<engine::Material> BorderMaterial;
    float Width = 7;
    float BorderWidth = 0.1f;
};
struct RegionStyle {
    std::shared_ptr<engine::Material> FillMaterial;
};
struct AreaWaterStyle {
    std::shared_ptr<engine::Material> FillMaterial;
};
struct LineWaterStyle {
    std::shared_ptr<engine::Material> Material;
};
struct ExtrudedStructureStyle {
    std::shared_ptr<engine::Material> WallMaterial;
    std::shared_ptr<engine::Material> RoofMaterial;
};
struct ModeledStructureStyle {
    std::shared_ptr<engine::Material> Material;
};
// Everything a load styles its features with.
struct GameObjectOptions {
    maps::ExtrudedStructureStyle ExtrudedStructureStyle;
    maps::ModeledStructureStyle ModeledStructureStyle;
    maps::RegionStyle RegionStyle;
    maps::AreaWaterStyle AreaWaterStyle;
    maps::LineWaterStyle LineWaterStyle;
    maps::SegmentStyle SegmentStyle;
};

// --- events ---
enum class MapLoadErrorCode {
    Unknown,
    NetworkError,
    ServerError,
    // The service no longer serves this version of the app.
    ClientVersionUnsupported,
};

constexpr const char* ToString(MapLoadErrorCode code) {
    switch (code) {
        case MapLoadErrorCode::NetworkError: return "NetworkError";
        case MapLoadErrorCode::ServerError: return "ServerError";
        case MapLoadErrorCode::ClientVersionUnsupported: return "ClientVersionUnsupported";
        case MapLoadErrorCode::Unknown: break;
    }
    return "Unknown";
}

// A failed load attempt. Attempts counts from 1; a handler sets Retry to try again at once.
struct MapLoadErrorArgs {
    int Attempts = 1;
    bool IsRetriable = false;
    bool Retry = false;
    MapLoadErrorCode DetailedErrorCode = MapLoadErrorCode::Unknown;
    std::string Message;
};

// A load that completed: how many features it created (features already loaded are kept as
// they are and not counted).
struct MapLoadedArgs {
    int CreatedFeatures = 0;
};

struct SegmentCreatedArgs {
    SceneObject* GameObject = nullptr;
    const Segment& MapFeature;
};
struct AreaCreatedArgs {
    SceneObject* GameObject = nullptr;
    const Area& MapFeature;
};
// Raised before a structure's object exists; a handler that sets Cancel keeps it from being made.
struct WillCreateStructureArgs {
    const Structure& MapFeature;
    bool Cancel = false;
};

}  // namespace engine::maps
