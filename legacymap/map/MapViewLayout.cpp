// The map view's template: the hierarchy the manager and the map's labels look for.
#include "core/ui/effects/FaceObject.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/StandInLook.h"
#include "legacymap/map/MapFocusPin.h"
#include "legacymap/map/MapPlayerPin.h"
#include "legacymap/map/MapViewManager.h"
#include "legacymap/map/PlayerPinCompass.h"

namespace legacymap {

namespace {

engine::SceneObject* Child(engine::Transform* parent, const char* name, engine::Vector3 position = {}) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(position);
    return object;
}

// Stand-in looks of the pins until their models come, in map units (a pindrop's volume is
// 16 x 30 x 16): one unlit colour each, so the map shows where the player, the focus and each
// pindrop are.
void StandInLook(engine::SceneObject& object, const engine::Mesh& mesh, const engine::Bounds& box,
                 engine::Color color) {
    engine::GiveStandInLook(object, engine::FitMeshToBounds(mesh, box), color);
}

}  // namespace

void MapViewManager::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName,
                                                      [](engine::SceneObject& root) { BuildTemplate(root); });
}

MapViewManager* MapViewManager::BuildTemplate(engine::SceneObject& root) {
    const int layer = MapViewLayer();
    root.SetTag("MapViewManager");
    engine::Transform* r = Child(root.GetTransform(), "Root")->GetTransform();

    // The rig stands on the ground; its camera looks down at the rig's own position.
    engine::SceneObject* rig = Child(r, "CameraRoot");
    engine::SceneObject* cameraObject = Child(rig->GetTransform(), "MapViewCamera", {0, 150, -105});
    cameraObject->GetTransform()->SetLocalEulerAngles({55, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(5000);

    engine::SceneObject* pin = Child(r, "PlayerPin");
    StandInLook(*pin, *engine::Mesh::CreateCapsule(), engine::Bounds({0, 10, 0}, {8, 20, 8}),
                {0.15f, 0.45f, 1, 1});
    pin->AddComponent<MapPlayerPin>();
    pin->AddComponent<PlayerPinCompass>();

    engine::SceneObject* focus = Child(r, "FocusedPindrop");
    // A flat ring-like disc under the pindrop in focus.
    StandInLook(*focus, *engine::Mesh::CreateCylinder(), engine::Bounds({0, 0.5f, 0}, {24, 1, 24}),
                {1, 0.85f, 0.15f, 1});
    focus->AddComponent<MapFocusPin>();

    engine::SceneObject* pindrops = Child(r, "MapObjects");

    engine::SceneObject* plane = Child(r, "MapsPlane");
    plane->SetTag("MapsPlane");
    plane->SetLayer(layer);
    auto* ground = plane->AddComponent<engine::BoxCollider>();
    ground->SetSize({4000, 0.2f, 4000});
    ground->SetCenter({0, -0.1f, 0});

    engine::SceneObject* line = Child(r, "DistanceLine");
    auto* lineRenderer = line->AddComponent<engine::LineRenderer>();

    auto* map = root.AddComponent<MapViewManager>();
    map->mapsCamera = camera;
    map->mapsCameraRoot = rig->GetTransform();
    map->playerPinObject = pin;
    map->playerPin = pin->GetTransform();
    map->focusedPindrop = focus->GetTransform();
    map->mapObjectsRoot = pindrops;
    map->distancePindropLineRenderer = lineRenderer;
    return map;
}

engine::SceneObject* MapViewManager::BuildPindropTemplate(engine::Transform* parent) {
    engine::SceneObject* pindrop = engine::SceneObject::Create("Pindrop");
    pindrop->SetActive(false);
    pindrop->GetTransform()->SetParent(parent, false);
    pindrop->SetTag("Pindrop");
    pindrop->SetLayer(MapViewLayer());
    pindrop->AddComponent<engine::BoxCollider>()->SetSize({16, 30, 16});
    engine::SceneObject* pivot = Child(pindrop->GetTransform(), "Pivot");
    pivot->AddComponent<core::FaceObject>();
    // The frame turned to the camera, in colour while the pindrop can be played, else grey.
    const engine::Bounds frame({0, 0, 0}, {16, 16, 2});
    StandInLook(*Child(pivot->GetTransform(), "Frame"), *engine::Mesh::CreateCube(), frame,
                {0.95f, 0.5f, 0.15f, 1});
    engine::SceneObject* gray = Child(pivot->GetTransform(), "FrameGray");
    StandInLook(*gray, *engine::Mesh::CreateCube(), frame, {0.55f, 0.55f, 0.55f, 1});
    gray->SetActive(false);
    engine::SceneObject* content = Child(pivot->GetTransform(), "Content");
    Child(content->GetTransform(), "Mask");
    return pindrop;
}

}  // namespace legacymap
