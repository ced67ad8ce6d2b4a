/*
 * Turns map coordinates into scene objects under the service's own object and removes them again
 * by region or by age. MapLoadRegion::Load passes its circles to LoadInside, which first works off
 * injected failures, then adopts the map data as a flat feature list and creates what lies inside
 * the circles and has no object yet. _features and _slots run in parallel: index i ties a feature
 * to its object and the time a load last covered it. Set the origin before loading, since anchors
 * and vertices are projected through _plane. Event handlers run in the middle of a load and may
 * destroy the service.
 */
#include "engine/maps/MapsService.h"

#include <cmath>
#include <deque>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine::maps {

namespace {

// An error to report and how many more load attempts it makes fail.
struct InjectedError {
    MapLoadErrorArgs args;
    int failures = 0;
};

// Kept in the current engine's registry, so the services of one engine share both the data and the
// queue of injected errors. A failure is used up by whichever service loads next.
struct MapsServiceState {
    std::shared_ptr<const MapData> data;
    // Set before the default file is read, so a missing or malformed file is tried and logged once
    // and not again on each load.
    bool defaultRead = false;
    std::deque<InjectedError> errors;

    std::shared_ptr<const MapData> Data() {
        if (!data && !defaultRead) {
            defaultRead = true;
            data = MapData::ReadFile(MapData::DefaultFile());
        }
        return data;
    }
    // The next injected failure, used up; none when the attempt succeeds.
    std::optional<MapLoadErrorArgs> NextFailure() {
        while (!errors.empty() && errors.front().failures <= 0) errors.pop_front();
        if (errors.empty()) return std::nullopt;
        // Copied before the count drops, because the pop below may destroy the entry. With
        // failures at 2 the error is handed out twice, and the third attempt moves on to the next
        // entry or succeeds.
        MapLoadErrorArgs args = errors.front().args;
        if (--errors.front().failures <= 0) errors.pop_front();
        return args;
    }
};

MapsServiceState& State() { return Engine::Current().GetRegistry().Get<MapsServiceState>(); }

// Height is left out, so a region's circle acts as an upright cylinder without top or bottom.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A flat strip of the given width along a polyline, on the ground.
std::shared_ptr<Mesh> StripMesh(const std::vector<Vector2>& line, float width) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const float half = width * 0.5f;
    // Each piece gets its own four vertices, and joints are not mitred. Writing k + 1 < size
    // avoids the unsigned underflow that size - 1 would have on an empty line; a line of one point
    // gives an empty mesh.
    for (size_t k = 0; k + 1 < line.size(); ++k) {
        const Vector2 a = line[k], b = line[k + 1];
        float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::hypot(dx, dy);
        // Repeated points have no direction and would divide by zero below.
        if (length <= 0) continue;
        // The direction turned a quarter to the left and scaled to half the width. From (0, 0) to
        // (10, 0) with width 7 this is (0, 3.5), so the strip's edges lie at z = 3.5 and z = -3.5.
        const float nx = -dy / length * half, ny = dx / length * half;
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({a.x + nx, 0, a.y + ny});
        vertices.push_back({a.x - nx, 0, a.y - ny});
        vertices.push_back({b.x + nx, 0, b.y + ny});
        vertices.push_back({b.x - nx, 0, b.y - ny});
        // This order makes the cross product of both triangles point up.
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A fan over an outline (the data's areas are convex enough for it), raised by `height`.
std::shared_ptr<Mesh> AreaMesh(const std::vector<Vector2>& outline, float height) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (const Vector2& p : outline) vertices.push_back({p.x, height, p.y});
    // The indices run backwards so that an outline going counterclockwise, seen with x east and y
    // north, has its normal pointing up. Four points give the triangles 0 2 1 and 0 3 2; fewer
    // than three points give none.
    for (int k = 1; k + 1 < static_cast<int>(outline.size()); ++k) triangles.insert(triangles.end(), {0, k + 1, k});
    if (height > 0) {
        // Walls from the ground to the roof.
        const int n = static_cast<int>(outline.size());
        for (int k = 0; k < n; ++k) {
            // The modulo joins the last point to the first, since outlines are closed implicitly.
            // Walls use vertices of their own, apart from the roof's, and face outwards for a
            // counterclockwise outline.
            const Vector2 a = outline[k], b = outline[(k + 1) % n];
            const int base = static_cast<int>(vertices.size());
            vertices.push_back({a.x, 0, a.y});
            vertices.push_back({b.x, 0, b.y});
            vertices.push_back({a.x, height, a.y});
            vertices.push_back({b.x, height, b.y});
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void AddMesh(SceneObject* object, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials) {
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
}

}  // namespace

namespace {
// The services in existence on this thread, of every engine.
thread_local std::vector<MapsService*> t_services;
}  // namespace

MapsService::MapsService() {
    // The list is per thread, so a service has to be destroyed on the thread that made it for the
    // destructor to find its entry.
    t_services.push_back(this);
}

MapsService::~MapsService() {
    std::erase(t_services, this);
}

// Answers the common case of a single service from the list, without walking the scenes. The full
// search runs when a second candidate turns up.
MapsService* MapsService::FindInLoadedScenes() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    MapsService* only = nullptr;
    for (MapsService* service : t_services) {
        SceneObject* owner = service->IsAlive() ? service->GetSceneObject() : nullptr;
        // The list covers every engine on the thread, so services of other engines and those in
        // scenes that are not searched are passed over.
        if (!owner || !engine->Owns(owner) || !engine->Scenes().IsSearched(owner->SceneHandle())) continue;
        // Which of several comes first is the walk's order.
        if (only) return FindObjectOfType<MapsService>(true);
        only = service;
    }
    return only;
}

void MapsService::UseMapData(std::shared_ptr<const MapData> data) {
    MapsServiceState& state = State();
    state.data = std::move(data);
    // Allows the default file to be read again, so passing null goes back to it on the next load.
    // A service that has already adopted data keeps what it has.
    state.defaultRead = false;
}

void MapsService::InjectLoadError(MapLoadErrorArgs error, int failures) {
    // A count of zero or less queues nothing.
    if (failures > 0) State().errors.push_back({std::move(error), failures});
}

void MapsService::ClearInjectedLoadErrors() { State().errors.clear(); }

void MapsService::InitFloatingOrigin(const GeoCoordinate& origin) { _plane = TangentPlane(origin); }

void MapsService::MoveFloatingOrigin(const GeoCoordinate& origin) { _plane = TangentPlane(origin); }

// The plane's east becomes x and its north becomes z, with y at 0. The projection runs in double
// and is narrowed to float at the end.
Vector3 MapsService::FromLatLngToVector3(const GeoCoordinate& coordinate) const {
    double east = 0, north = 0;
    _plane.ToPlane(coordinate, east, north);
    return {static_cast<float>(east), 0, static_cast<float>(north)};
}

GeoCoordinate MapsService::FromVector3ToLatLng(const Vector3& position) const {
    return _plane.FromPlane(position.x, position.z);
}

bool MapsService::AdoptData() {
    // Adoption happens once per service. After a failure _data stays null, so a later load asks
    // again and can pick up data supplied in the meantime.
    if (_data) return true;
    _data = State().Data();
    if (!_data) return false;
    // Features point into _data instead of copying names and points; holding the shared pointer
    // keeps those addresses valid. Empty point lists are left out here, which lets Anchor call
    // front() and divide by the point count without checking.
    for (const MapData::Road& road : _data->roads)
        for (const auto& segment : road.segments)
            if (!segment.empty()) _features.push_back({FeatureKind::Segment, &road.name, &segment});
    for (const MapData::Area& region : _data->regions)
        if (!region.outline.empty()) _features.push_back({FeatureKind::Region, &region.name, &region.outline});
    for (const MapData::Area& water : _data->water)
        if (!water.outline.empty()) _features.push_back({FeatureKind::Water, &water.name, &water.outline});
    for (const MapData::Structure& s : _data->structures)
        if (!s.footprint.empty())
            _features.push_back({FeatureKind::Structure, &s.name, &s.footprint, s.height, s.modeled});
    // Gives every feature an empty slot at its own index. The two lists must keep the same length
    // and order.
    _slots.resize(_features.size());
    return true;
}

// A line starts where its object stands; an area's object stands at the mean of its outline.
Vector3 MapsService::Anchor(const Feature& feature) const {
    const std::vector<GeoCoordinate>& points = *feature.points;
    if (feature.kind == FeatureKind::Segment) return FromLatLngToVector3(points.front());
    // Summed in double so that large offsets from the origin lose little before the final
    // narrowing. Outline points at east 0, 10, 10 and 0 put the object at x = 5.
    double east = 0, north = 0;
    for (const GeoCoordinate& p : points) {
        double e = 0, n = 0;
        _plane.ToPlane(p, e, n);
        east += e;
        north += n;
    }
    const double count = static_cast<double>(points.size());
    return {static_cast<float>(east / count), 0, static_cast<float>(north / count)};
}

// Builds the object for one feature, or returns null when a structure is cancelled or the service
// is gone after the handler ran. Vertices are stored relative to the anchor, so the mesh and the
// object's position have to use the same one.
SceneObject* MapsService::Create(const Feature& feature, const Vector3& anchor, const GameObjectOptions& options) {
    std::vector<Vector2> local;
    local.reserve(feature.points->size());
    for (const GeoCoordinate& p : *feature.points) {
        double e = 0, n = 0;
        _plane.ToPlane(p, e, n);
        local.push_back({static_cast<float>(e - anchor.x), static_cast<float>(n - anchor.z)});
    }
    // Tells after an event whether a handler destroyed this service; members must not be touched
    // once it is empty.
    Ref<MapsService> self(this);
    auto place = [&](const std::string& name) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform()->SetParent(GetSceneObject()->GetTransform(), false);
        object->GetTransform()->SetPosition(anchor);
        return object;
    };
    switch (feature.kind) {
        case FeatureKind::Segment: {
            const SegmentStyle& style = options.SegmentStyle;
            SceneObject* object = place(*feature.name);
            AddMesh(object, StripMesh(local, style.Width), {style.Material});
            // The border is a second, wider strip hung under the road's object, so it goes away
            // with it. With the default style it is 7 + 2 * 0.1 = 7.2 wide, showing 0.1 on each
            // side.
            SceneObject* border = place(*feature.name + " Border");
            border->GetTransform()->SetParent(object->GetTransform(), true);
            AddMesh(border, StripMesh(local, style.Width + 2 * style.BorderWidth), {style.BorderMaterial});
            // Takes over the points, so both strips have to be built before this. The event gets a
            // reference to this local, valid only while the handlers run.
            Segment segment{{*feature.name}, {Line{std::move(local)}}};
            Events.SegmentCreated(SegmentCreatedArgs{object, segment});
            return object;
        }
        case FeatureKind::Region:
        case FeatureKind::Water: {
            const bool water = feature.kind == FeatureKind::Water;
            SceneObject* object = place(*feature.name);
            AddMesh(object, AreaMesh(local, 0),
                    {water ? options.AreaWaterStyle.FillMaterial : options.RegionStyle.FillMaterial});
            // Moves the outline away, which is why the mesh is built first.
            Area area{{*feature.name}, std::move(local)};
            (water ? Events.AreaWaterCreated : Events.RegionCreated)(AreaCreatedArgs{object, area});
            return object;
        }
        case FeatureKind::Structure: {
            // With modelled structures switched off, a modelled one is announced and styled as an
            // extruded one.
            const bool modeled = feature.modeled && _modeledStructures;
            Structure structure{{*feature.name}, std::move(local), feature.height, modeled};
            WillCreateStructureArgs ask{structure};
            (modeled ? Events.WillCreateModeledStructure : Events.WillCreateExtrudedStructure)(ask);
            // Nothing has been created yet, so a cancelled structure leaves no object behind. Its
            // slot stays empty, and the next load that covers it asks again.
            if (ask.Cancel || !self) return nullptr;
            SceneObject* object = place(*feature.name);
            if (modeled)
                AddMesh(object, AreaMesh(structure.Footprint, structure.Height), {options.ModeledStructureStyle.Material});
            else
                AddMesh(object, AreaMesh(structure.Footprint, structure.Height),
                        {options.ExtrudedStructureStyle.WallMaterial, options.ExtrudedStructureStyle.RoofMaterial});
            return object;
        }
    }
    return nullptr;
}

void MapsService::LoadInside(const MapLoadRegion& region, const GameObjectOptions& options) {
    Ref<MapsService> self(this);
    MapsServiceState& state = State();
    // Each pass uses up one injected failure and goes on only if a handler asks for it. With two
    // failures and a handler that retries, LoadError reports attempts 1 and 2, and the third pass
    // leaves the loop to load.
    for (int attempt = 1;; ++attempt) {
        std::optional<MapLoadErrorArgs> failure = state.NextFailure();
        if (!failure) break;
        failure->Attempts = attempt;
        // Cleared so that a Retry already set in the injected error cannot count as a handler's
        // answer.
        failure->Retry = false;
        Events.LoadError(*failure);
        // self comes first because the handler may have destroyed the service. Giving up here
        // raises no Loaded event.
        if (!self || !failure->Retry) return;
    }
    if (!AdoptData()) {
        // Reported once with the default arguments; Retry is not looked at, so a handler cannot
        // repeat the load from here.
        MapLoadErrorArgs missing;
        missing.Message = "The map data could not be read";
        Events.LoadError(missing);
        return;
    }
    // Read once, so everything this load covers gets the same time.
    const double now = Engine::Current().UnscaledTime();
    MapLoadedArgs loaded;
    // Handlers may destroy this service, its object or loaded features: every step checks.
    for (size_t i = 0; i < _features.size() && self && GetSceneObject(); ++i) {
        const Vector3 anchor = Anchor(_features[i]);
        if (!region.Contains(anchor)) continue;
        // A feature that is already loaded is just marked as used, which restarts its age for
        // UnloadUnused. If its object was destroyed elsewhere the reference is empty and the
        // feature is created anew.
        if (_slots[i].object) {
            _slots[i].lastUsed = now;
            continue;
        }
        SceneObject* object = Create(_features[i], anchor, options);
        // Must come before the slot is written, since _slots belongs to the service.
        if (!self) return;
        if (!object) continue;
        _slots[i] = {Ref<SceneObject>(object), now};
        ++loaded.CreatedFeatures;
    }
    // Also raised when nothing new was created, with a count of 0.
    if (self) Events.Loaded(loaded);
}

// Goes by where the object stands now, not by its coordinates. A region without circles contains
// nothing, so it unloads everything.
void MapsService::UnloadOutside(const MapLoadRegion& region) {
    for (Slot& slot : _slots) {
        if (!slot.object) continue;
        if (!region.Contains(slot.object->GetTransform()->Position())) {
            engine::Destroy(slot.object.Get());
            // Emptied at once, so the next load sees the feature as not loaded and creates it
            // again.
            slot.object = nullptr;
        }
    }
}

void MapsService::UnloadUnused(double ageSeconds) {
    const double now = Engine::Current().UnscaledTime();
    for (Slot& slot : _slots) {
        // Age counts from the last load that covered the feature. With an age of 30, one last
        // covered at 10 is kept at 40 and goes once the time is past that.
        if (slot.object && now - slot.lastUsed > ageSeconds) {
            engine::Destroy(slot.object.Get());
            slot.object = nullptr;
        }
    }
}

int MapsService::LoadedFeatureCount() const {
    int count = 0;
    for (const Slot& slot : _slots) count += slot.object ? 1 : 0;
    return count;
}

MapLoadRegion::MapLoadRegion(MapsService* service) : _service(service) {}

// Returns the region itself so that calls can be chained.
MapLoadRegion& MapLoadRegion::AddCircle(const Vector3& center, float radius) {
    _circles.push_back({center, radius});
    return *this;
}

// The circles form a union, and a point exactly on an edge counts as inside.
bool MapLoadRegion::Contains(const Vector3& point) const {
    for (const Circle& c : _circles)
        if (HorizontalDistance(point, c.center) <= c.radius) return true;
    return false;
}

void MapLoadRegion::Load(const GameObjectOptions& options) {
    // Without a service, or once its scene object is gone, the load does nothing and raises no
    // event.
    if (_service && _service->GetSceneObject()) _service->LoadInside(*this, options);
}

void MapLoadRegion::UnloadOutside() {
    if (_service) _service->UnloadOutside(*this);
}

}  // namespace engine::maps
