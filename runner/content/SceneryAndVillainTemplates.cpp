#include "runner/content/SceneryAndVillainTemplates.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "runner/content/StandInModels.h"
#include "runner/scenery/DayNightCycle.h"
#include "runner/scenery/EnvironmentDetection.h"
#include "runner/scenery/EnvironmentSegment.h"
#include "runner/scenery/EnvironmentSpawner.h"
#include "runner/track/TrackObject.h"
#include "runner/villain/RickshawProjectile.h"
#include "runner/villain/RickshawVillain.h"

namespace runner {

namespace {

// The parent is set before the position, so `at` is read in the parent's space. The new object
// comes back as a plain pointer for the caller to add components to.
engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name, const engine::Vector3& at = {}) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetParent(parent.GetTransform(), false);
    o->GetTransform()->SetLocalPosition(at);
    return o;
}

engine::Rigidbody* FreeBody(engine::SceneObject& o) {
    auto* body = o.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    return body;
}

// A scenery piece: its model as a child (mirroring flips it), a box of `size` for the market
// stalls that the detection volume switches off.
void RegisterPiece(const std::string& key, bool market, StandInModels::Shape shape, engine::Vector3 size,
                   engine::Color color) {
    // The builder captures by value because it can run after this function has returned, when
    // references to the parameters would dangle.
    engine::Engine::Current().GetTemplates().Register(key, [=](engine::SceneObject& root) {
        engine::SceneObject* model = Child(root, "Model");
        // Raising the centre by half the height puts the base at the root's own level: a house 3.5
        // high is centred at 1.75 and spans 0 to 3.5.
        StandInModels::Model(model->GetTransform(), "Block", shape, {0, size.y / 2, 0}, size, color);
        if (!market) return;
        root.SetTag(EnvironmentDetection::ColliderTag);
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        // The box uses fixed numbers rather than `size`. Centred at height 1 it spans 0 to 2,
        // which matches the 2 by 2 by 2 stall registered below; a stall of another size needs
        // these changed too.
        box->SetSize(engine::Vector3(2, 2, 2));
        box->SetCenter(engine::Vector3(0, 1, 0));
    });
}

}  // namespace

void RegisterSceneryAndVillainTemplates() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    templates.Register("DashvaleEnvironmentSegment", [](engine::SceneObject& root) {
        FreeBody(root);
        root.AddComponent<EnvironmentSegment>();
    });
    namespace M = StandInModels;
    RegisterPiece("DashvaleSceneryHouse", false, M::Shape::Box, {3, 3.5f, 3}, M::House);
    RegisterPiece("DashvaleSceneryTree", false, M::Shape::Capsule, {1.2f, 3, 1.2f}, M::Tree);
    RegisterPiece("DashvaleSceneryMarketStall", true, M::Shape::Box, {2, 2, 2}, M::MarketStall);
    RegisterPiece("DashvaleSceneryLantern", false, M::Shape::Cylinder, {0.2f, 2.2f, 0.2f}, M::Lantern);

    // The theme's environment: the scenery spawner beside the track, the day-night cycle, and a
    // detection volume around the player that clears market stalls out of the camera's way.
    templates.Register("DashvaleEnvironment", [](engine::SceneObject& root) {
        engine::SceneObject* spawner = Child(root, "EnvironmentSpawner");
        spawner->AddComponent<EnvironmentSpawner>()->_environmentSegmentTemplate = "DashvaleEnvironmentSegment";
        root.AddComponent<DayNightCycle>();
        engine::SceneObject* detection = Child(root, "EnvironmentDetection", {0, 1, 0});
        // Kinematic, so forces and collisions do not move the volume and it keeps its place under
        // the environment's root.
        FreeBody(*detection)->SetIsKinematic(true);
        auto* volume = detection->AddComponent<engine::BoxCollider>();
        volume->SetIsTrigger(true);
        // With the object 1 above the root, the volume reaches 7 to either side, from -1 to 3 in
        // height and 1.5 ahead and behind.
        volume->SetSize(engine::Vector3(14, 4, 3));
        detection->AddComponent<EnvironmentDetection>();
    });

    templates.Register("DashvaleRickshawProjectile", [](engine::SceneObject& root) {
        FreeBody(root);
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(engine::Vector3(0.6f, 0.6f, 0.6f));
        // The box spans 0.2 to 0.8 in height around a ball that spans 0.25 to 0.75, so it is 0.05
        // larger on each side.
        box->SetCenter(engine::Vector3(0, 0.5f, 0));
        auto* track = root.AddComponent<TrackObject>();
        track->Type = TrackObject::TrackObjectType::Projectile;
        track->OccupationGrid = {1};
        engine::SceneObject* spinner = Child(root, "Spinner", {0, 0.5f, 0});
        StandInModels::Model(spinner->GetTransform(), "Model", StandInModels::Shape::Sphere, {0, 0, 0},
                             {0.5f, 0.5f, 0.5f}, StandInModels::Projectile);
        auto* projectile = root.AddComponent<RickshawProjectile>();
        // The spinner has a body of its own, apart from the root's, so turning it leaves the root
        // and its trigger box unturned.
        projectile->_spinningBody = FreeBody(*spinner);
        projectile->_rotationSpeed = engine::Vector3(1, 0, 0);
    });

    // The villain drives 15 m ahead of the player facing away from it, so its throws fly back
    // along the track.
    templates.Register("DashvaleRickshawVillain", [](engine::SceneObject& root) {
        // The offset sits on this child, not on the root, so everything attached to the rickshaw
        // is placed relative to the 15 m point.
        engine::SceneObject* rickshaw = Child(root, "Rickshaw", {0, 0, 15});
        engine::SceneObject* model = Child(*rickshaw, "Model");
        StandInModels::Model(model->GetTransform(), "Body", StandInModels::Shape::Box, {0, 0.9f, 0},
                             {1.4f, 1.4f, 2.2f}, StandInModels::Villain);
        // One unit back from the rickshaw's centre, which is 14 from the root and just inside the
        // body's rear face at -1.1.
        engine::SceneObject* spawnPoint = Child(*rickshaw, "ProjectilesSpawnPosition", {0, 0.5f, -1});
        engine::SceneObject* bar = Child(*rickshaw, "ObjectiveSlider", {0, 2.5f, 0});
        auto* villain = rickshaw->AddComponent<RickshawVillain>();
        villain->_projectilesTemplates = {"DashvaleRickshawProjectile"};
        villain->_projectilesSpawnPosition = spawnPoint->GetTransform();
        villain->_objectiveSlider = bar->AddComponent<engine::Slider>();
        villain->_audioSource = rickshaw->AddComponent<engine::AudioSource>();
    });
}

}  // namespace runner
