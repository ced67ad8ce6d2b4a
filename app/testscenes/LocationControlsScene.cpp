/*
 * Creates a whole test scene in code and then starts it by one of two routes. Build makes the
 * world, both cameras, the screen and the controllers, and stores what is needed later in the refs
 * of a component on an inactive object; activating that object runs Begin. With AR allowed, Begin
 * hands two callbacks to the AR controller, which lead to the start button and to DoStart.
 * Otherwise it starts the non-AR controller, gives the stick its camera and ground, and calls
 * DoStart itself. DoStart shows the panel and the buttons on either route.
 */
#include "app/testscenes/LocationControlsScene.h"

#include "app/testscenes/SceneBlocks.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/ar/ARSession.h"
#include "engine/ar/ARSessionOrigin.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "location/ar/ARDragger.h"
#include "location/ar/ARGuidePanel.h"
#include "location/ar/ARScaler.h"
#include "location/core/Character.h"
#include "location/core/OffscreenIndicatorManager.h"
#include "location/ui/ARController.h"
#include "location/ui/CameraJoystickUI.h"
#include "location/ui/GoBackUI.h"
#include "location/ui/GoToHomepageUI.h"
#include "location/ui/NonARController.h"
#include "location/ui/ThrowableObject.h"
#include "location/ui/UseSpendablesPanelUI.h"

namespace app::testscenes {

namespace {

// The template name links RegisterThrowable with the spendable button made in DoStart, so both
// must use this constant.
constexpr const char* kThrowable = "tests/LocationControls/Throwable";
constexpr const char* kSpendable = "tests-spendable";
// Both routes pass this same offset for the play root: 1 down and 3 along z.
const engine::Vector3 kRelativePosition{0, -1, 3};

// Both cameras get the same tag, and Build leaves both inactive: the AR camera through its parent,
// the non-AR camera by its own object.
engine::Camera* MakeCamera(const std::string& name, engine::Transform* parent) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->SetTag("MainCamera");
    if (parent) o->GetTransform()->SetParent(parent, false);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.35f, 0.45f, 0.55f, 1});
    return camera;
}

void RegisterThrowable() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    // The templates belong to the engine, not to the scene, so building the scene again finds the
    // name taken and leaves it as it is.
    if (templates.Has(kThrowable)) return;
    templates.Register(kThrowable, [](engine::SceneObject& root) {
        root.GetTransform()->SetLocalScale({0.1f, 0.1f, 0.1f});
        root.AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::CreateCube());
        auto material = engine::Material::Create("Unlit/Color");
        material->SetColor("_Color", {1, 0.8f, 0.2f, 1});
        root.AddComponent<engine::MeshRenderer>()->SetMaterial(material);
        auto* collider = root.AddComponent<engine::SphereCollider>();
        auto* body = root.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the body is not moved by the physics until other code
        // changes these settings.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        root.AddComponent<location::ThrowableObject>()->_collider = collider;
    });
}

// An arrow indicator template: a frame that turns and an icon.
engine::SceneObject* IndicatorTemplate(engine::Transform* parent) {
    engine::SceneObject* arrow = core::PanelLayout::Box(parent, "IndicatorHostile", {0, 0}, {90, 90});
    engine::SceneObject* frame = core::PanelLayout::Box(arrow->GetTransform(), "Frame", {0, 0}, {90, 90});
    core::PanelLayout::AddImage(frame, {0.9f, 0.2f, 0.2f, 0.9f}, false);
    engine::SceneObject* icon = core::PanelLayout::Box(arrow->GetTransform(), "Icon", {0, 0}, {50, 50});
    core::PanelLayout::AddImage(icon, engine::Color::White(), false);
    // Only a template for the indicator manager, so it must not show on the canvas itself.
    arrow->SetActive(false);
    return arrow;
}

void Build(engine::Scene) {
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* controllerObject = engine::SceneObject::Create("LocationControls");
    // Inactive until everything is built: the scene's component begins when it becomes active.
    engine::SceneObject* sceneObject = engine::SceneObject::Create("LocationControlsScene");
    sceneObject->SetActive(false);
    auto* scene = sceneObject->AddComponent<LocationControlsScene>();

    // The world: a ground plane and the play root with a prop and the target far to the side.
    engine::SceneObject* groundObject = ColouredBox("Ground", nullptr, {0, -1.05f, 3}, {10, 0.1f, 10}, {0.3f, 0.55f, 0.3f, 1});
    // For a cube of side 1, the centre at -1.05 and the height of 0.1 put the top face at -1.05 +
    // 0.05 = -1, which matches the y of kRelativePosition.
    groundObject->SetTag("GroundPlane");
    scene->ground = groundObject->AddComponent<engine::BoxCollider>();
    engine::SceneObject* root = engine::SceneObject::Create("Root3D");
    // The centre at 0.25 with a height of 0.5 puts the prop's underside exactly at the root's
    // origin, so it stands on whatever the root is placed on.
    ColouredBox("Collectible", root->GetTransform(), {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, {0.8f, 0.3f, 0.7f, 1});
    root->AddComponent<location::ARScaler>()->SetEnabled(false);
    scene->root = root->GetTransform();
    engine::SceneObject* target = ColouredBox("Target", nullptr, {12, 0, 3}, {0.6f, 0.6f, 0.6f}, {0.9f, 0.2f, 0.2f, 1});
    // Seen from the origin along z, the target at x = 12, z = 3 lies atan(12 / 3), about 76
    // degrees, to the side. That keeps it out of an ordinary view, so that the indicator has
    // something to point to.
    target->AddComponent<location::Enemy>();
    scene->target = target->GetTransform();

    // The AR session and origin (off until placement), and the non-AR camera on its rig.
    auto* session = engine::SceneObject::Create("AR Session")->AddComponent<engine::ARSession>();
    session->SetEnabled(false);
    engine::SceneObject* originObject = engine::SceneObject::Create("AR Session Origin");
    auto* origin = originObject->AddComponent<engine::ARSessionOrigin>();
    origin->camera = MakeCamera("AR Camera", originObject->GetTransform());
    auto* dragger = originObject->AddComponent<location::ARDragger>();
    dragger->SetEnabled(false);
    // Switching the origin off also switches off the AR camera and the dragger's object with it.
    originObject->SetActive(false);
    engine::SceneObject* rig = engine::SceneObject::Create("NonAR Rig");
    engine::Camera* nonARCamera = MakeCamera("NonAR Camera", rig->GetTransform());
    nonARCamera->GetSceneObject()->SetActive(false);

    // The screen.
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("LocationControlsUI");
    core::PanelLayout::MakeCanvas(*canvas, 10);
    engine::Transform* ui = canvas->GetTransform();
    location::ARGuidePanel* guide = location::ARGuidePanel::Create(ui);
    scene->spendables = location::UseSpendablesPanelUI::Create(ui);
    scene->stick = location::CameraJoystickUI::Create(ui);
    scene->back = location::GoBackUI::Create(ui);
    scene->home = location::GoToHomepageUI::Create(ui);
    engine::SceneObject* indicators = core::PanelLayout::FullScreen(ui, "OffscreenIndicators");
    // Inactive while the manager is added, so its two template fields are filled before the object
    // becomes active.
    indicators->SetActive(false);
    auto* manager = indicators->AddComponent<location::OffscreenIndicatorManager>();
    manager->PF_OffscreenIndicatorHostile = IndicatorTemplate(ui);
    manager->PF_OffscreenIndicatorArrow = manager->PF_OffscreenIndicatorHostile;
    indicators->SetActive(true);
    scene->indicators = manager;

    auto* ar = controllerObject->AddComponent<location::ARController>();
    ar->SetSession(session);
    ar->SetOrigin(origin);
    ar->SetDragger(dragger);
    // Finds the scaler that was added, disabled, to the play root above; removing it there would
    // pass null here.
    ar->SetScaler(root->GetComponent<location::ARScaler>());
    ar->SetGuidePanel(guide);
    scene->ar = ar;
    auto* nonAR = controllerObject->AddComponent<location::NonARController>();
    nonAR->SetCamera(nonARCamera);
    scene->nonAR = nonAR;
    // Must come before the activation below, because without AR Begin goes straight on to DoStart,
    // which names this template.
    RegisterThrowable();
    // The last step on purpose: this runs Begin, which uses the panels, the stick and the
    // controllers without null checks, so each ref must be set by now.
    sceneObject->SetActive(true);
}

// A missing app controller or data manager counts as "not allowed", which sends the scene down the
// non-AR route.
bool IsArAllowed() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    return data && data->IsArAllowed();
}

}  // namespace

void LocationControlsScene::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // Registering twice with the same engine is harmless, as a known name is left alone.
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, Build);
}

void LocationControlsScene::Begin() {
    // The list names the base type because the three refs hold different panel types. Each panel
    // is set up and then hidden, to wait for ShowTween in DoStart.
    for (core::TweenFadeUI* panel : std::initializer_list<core::TweenFadeUI*>{spendables.Get(), back.Get(), home.Get()}) {
        panel->Setup();
        panel->Hide();
    }
    home->Init(false);
    stick->SetClampCameraToGroundPlane(true);
    stick->Setup();
    indicators->AddTransformToTrack(target.Get(), location::OffscreenIndicatorItem::IndicatorClassification::Hostile);
    if (IsArAllowed()) {
        // On this route the stick is never shown and DoStart is not called here: the controller
        // gets it as a callback, so the panels stay hidden until then.
        ar->StartAR(root.Get(), kRelativePosition, engine::Bind(this, &LocationControlsScene::DoSpawnedPlane),
                    engine::Bind(this, &LocationControlsScene::DoStart));
        return;
    }
    // The controller is started before its camera is asked for, and the stick has both camera and
    // collider before it is shown.
    nonAR->StartNonAR(root.Get(), kRelativePosition);
    stick->SetCamera(nonAR->Camera());
    stick->SetCollider(ground.Get());
    stick->Show();
    DoStart();
}

// Where the plane lies does not matter here; its appearance alone brings up the start button.
void LocationControlsScene::DoSpawnedPlane(location::ARPlane*, const location::ARRaycastHit&) {
    if (location::ARController* controller = ar.Get()) controller->ShowStartButton();
}

// On the AR route this runs some time after Begin, so each ref is checked again instead of being
// taken as still there.
void LocationControlsScene::DoStart() {
    if (location::UseSpendablesPanelUI* panel = spendables.Get()) {
        // One button holding both units, so its count shows what is left.
        panel->CreateSpendableButton(kSpendable, 2, nullptr, kThrowable);
        panel->ShowTween();
    }
    if (location::GoBackUI* b = back.Get()) b->ShowTween();
    if (location::GoToHomepageUI* h = home.Get()) h->ShowTween();
}

// The route taken is not remembered, so both controllers are told to stop, including the one that
// was never started.
void LocationControlsScene::WhenDestroyed() {
    if (location::ARController* controller = ar.Get()) controller->StopAR();
    if (location::NonARController* controller = nonAR.Get()) controller->StopNonAR();
}

}  // namespace app::testscenes
