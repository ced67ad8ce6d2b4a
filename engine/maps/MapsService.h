#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/maps/MapData.h"
#include "engine/maps/MapTypes.h"
#include "engine/maps/TangentPlane.h"
#include "engine/math/Vector3.h"

namespace engine::maps {

class MapsService;

// The events a map service raises while it loads.
struct MapEvents {
    // A load attempt failed; set Retry on the arguments to try again at once.
    Delegate<void(MapLoadErrorArgs&)> LoadError;
    // Raised once per completed load, after its features were created.
    Delegate<void(const MapLoadedArgs&)> Loaded;
    Delegate<void(const SegmentCreatedArgs&)> SegmentCreated;
    Delegate<void(const AreaCreatedArgs&)> RegionCreated;
    Delegate<void(const AreaCreatedArgs&)> AreaWaterCreated;
    Delegate<void(WillCreateStructureArgs&)> WillCreateExtrudedStructure;
    Delegate<void(WillCreateStructureArgs&)> WillCreateModeledStructure;
};

// A set of circles on the ground (world units) to load the map inside, made by a map service.
class MapLoadRegion {
public:
    explicit MapLoadRegion(MapsService* service);

    MapLoadRegion& AddCircle(const Vector3& center, float radius);
    // Creates, under the service's object, one styled scene object per feature inside a circle
    // that is not loaded yet, then raises Loaded. Nothing happens once the service is gone.
    void Load(const GameObjectOptions& options);
    // Destroys every loaded feature that lies inside none of the circles.
    void UnloadOutside();

    bool Contains(const Vector3& point) const;

private:
    struct Circle {
        Vector3 center;
        float radius;
    };
    Ref<MapsService> _service;
    std::vector<Circle> _circles;
};

// A stand-in for a streaming map service: a floating origin at a coordinate, conversion between
// coordinates and world positions around it, loads of the map data inside circles, and unloading.
// Deterministic: a load creates its objects and raises its events inside the call.
class MapsService : public Component {
public:
    ~MapsService() override;
    MapsService();
    // A service owns the objects it loaded: a copy would own them twice.
    MapsService(const MapsService&) = delete;

    MapEvents Events;

    // Taken and kept; never logged. The stand-in needs none.
    void SetApiKey(std::string apiKey) { _apiKey = std::move(apiKey); }
    bool HasApiKey() const { return !_apiKey.empty(); }

    // Off: no structure counts as modelled, every one is extruded from its footprint.
    bool ModeledStructuresEnabled() const { return _modeledStructures; }
    void SetModeledStructuresEnabled(bool enabled) { _modeledStructures = enabled; }

    // Puts the world origin at the coordinate. Loads before this use the coordinate (0, 0).
    void InitFloatingOrigin(const GeoCoordinate& origin);
    // Moves the origin; objects already loaded stay where they are.
    void MoveFloatingOrigin(const GeoCoordinate& origin);
    const GeoCoordinate& FloatingOrigin() const { return _plane.Origin(); }

    Vector3 FromLatLngToVector3(const GeoCoordinate& coordinate) const;
    GeoCoordinate FromVector3ToLatLng(const Vector3& position) const;

    MapLoadRegion MakeMapLoadRegion() { return MapLoadRegion(this); }

    // Destroys the loaded features that no load has covered for more than `ageSeconds` of
    // unscaled time.
    void UnloadUnused(double ageSeconds);
    int LoadedFeatureCount() const;

    // The first service of the loaded scenes, inactive objects included: the answer of
    // FindObjectOfType<MapsService>(true), found among the living services rather than by a walk
    // of every scene while there is at most one.
    static MapsService* FindInLoadedScenes();

    // --- the service side (tests, benchmarks, the host simulator), per engine ---
    // The data that services read at their first load; none: the default file (read once per
    // engine). A service keeps the data of its first load.
    static void UseMapData(std::shared_ptr<const MapData> data);
    // The next load attempts fail, `failures` of them, with these arguments (Attempts is counted
    // by the service). Queued failures are used up in order by every service of the engine.
    static void InjectLoadError(MapLoadErrorArgs error, int failures = 1);
    static void ClearInjectedLoadErrors();

private:
    friend class MapLoadRegion;
    enum class FeatureKind { Segment, Region, Water, Structure };
    // One feature of the data, pointing into it.
    struct Feature {
        FeatureKind kind;
        const std::string* name;
        const std::vector<GeoCoordinate>* points;
        float height = 0;
        bool modeled = false;
    };
    struct Slot {
        Ref<SceneObject> object;
        double lastUsed = 0;
    };

    void LoadInside(const MapLoadRegion& region, const GameObjectOptions& options);
    void UnloadOutside(const MapLoadRegion& region);
    bool AdoptData();
    Vector3 Anchor(const Feature& feature) const;
    SceneObject* Create(const Feature& feature, const Vector3& anchor, const GameObjectOptions& options);

    std::string _apiKey;
    bool _modeledStructures = true;
    TangentPlane _plane;
    std::shared_ptr<const MapData> _data;
    std::vector<Feature> _features;
    std::vector<Slot> _slots;  // one per feature
};

}  // namespace engine::maps
