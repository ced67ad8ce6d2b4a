/*
 * Registers, under string keys, the builders that assemble the runner's objects. Each builder
 * receives an empty root and adds components, trigger boxes and placeholder models to it. Track
 * objects share one builder that varies by kind, tutorial value and coin count, and effects share
 * another that varies by lifetime. An engine has to be current before any of this runs, since the
 * builders go into its template registry.
 */
#include "runner/content/RunnerTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "runner/content/PoolReturn.h"
#include "runner/content/SceneryAndVillainTemplates.h"
#include "runner/content/StandInModels.h"
#include "runner/track/TrackObject.h"
#include "runner/track/TrackSegment.h"

namespace runner {

namespace {

using Kind = TrackObject::TrackObjectType;
using TT = TrackObject::TutorialKind;

// The model of a track object of one kind, sized to its trigger box; tutorial markers stay unseen.
void AddModel(engine::Transform* t, Kind type) {
    namespace M = StandInModels;
    // Heights are set from the track at y = 0: the obstacle is 1 high and centred at 0.5, so it
    // stands on the track and fills its trigger box exactly. The speed lane is 0.04 thick, centred
    // at 0.02. Kinds without a case get no model.
    switch (type) {
        case Kind::Obstacle: M::Model(t, "Model", M::Shape::Box, {0, 0.5f, 0}, {0.8f, 1, 0.8f}, M::Obstacle); break;
        case Kind::Life: M::Model(t, "Model", M::Shape::Sphere, {0, 0.5f, 0}, {0.45f, 0.45f, 0.45f}, M::Life); break;
        case Kind::PowerupSuperSpeed:
            M::Model(t, "Model", M::Shape::Sphere, {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f}, M::PowerupSuperSpeed);
            break;
        case Kind::PowerupCoinMagnet:
            M::Model(t, "Model", M::Shape::Sphere, {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f}, M::PowerupCoinMagnet);
            break;
        // Flat on the track, a row long.
        case Kind::SpeedLane: M::Model(t, "Model", M::Shape::Box, {0, 0.02f, 0}, {0.9f, 0.04f, 1.8f}, M::SpeedLane); break;
        default: break;
    }
}

// A track object: a trigger box of the lane's width, `coins` child coins along the row.
void RegisterTrackObject(const std::string& key, Kind type, TT tutorial = TT::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT,
                         int coins = 0) {
    // The builder captures copies, because it can run after this function's arguments are gone.
    engine::Engine::Current().GetTemplates().Register(key, [=](engine::SceneObject& root) {
        auto* t = root.AddComponent<TrackObject>();
        t->Type = type;
        t->OccupationGrid = {1};
        // Other kinds carry the default swipe-left value too, so this field alone does not mark a
        // tutorial object.
        t->TutorialType = tutorial;
        // A coin row has no trigger or model on its root; each child coin brings its own, so coins
        // can be touched one by one.
        if (coins == 0) {
            auto* box = root.AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize(engine::Vector3(0.8f, 1, 0.8f));
            box->SetCenter(engine::Vector3(0, 0.5f, 0));
            AddModel(root.GetTransform(), type);
        }
        for (int i = 0; i < coins; ++i) {
            engine::SceneObject* coin = engine::SceneObject::Create("Coin");
            coin->GetTransform()->SetParent(root.GetTransform(), false);
            // Coins are 2 apart along z: a row of three sits at 0, 2 and 4.
            coin->GetTransform()->SetLocalPosition(engine::Vector3(0, 0.5f, static_cast<float>(i) * 2.0f));
            auto* box = coin->AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize(engine::Vector3(0.5f, 0.5f, 0.5f));
            // A coin stands upright, facing along the track.
            StandInModels::Model(coin->GetTransform(), "Model", StandInModels::Shape::Cylinder, {0, 0, 0},
                                 {0.4f, 0.08f, 0.4f}, StandInModels::Coin, engine::Quaternion::Euler(90, 0, 0));
        }
    });
}

// The lifetime counts from the pool's spawn message, not from when the object is built. An effect
// created without that message is not returned by itself.
void RegisterEffect(const std::string& key, float lifetime) {
    engine::Engine::Current().GetTemplates().Register(key, [=](engine::SceneObject& root) {
        root.AddComponent<engine::ParticleSystem>();
        root.AddComponent<PoolReturn>()->_lifetime = lifetime;
    });
}

}  // namespace

void RegisterRunnerTemplates() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    templates.Register("DashvaleTrackSegment", [](engine::SceneObject& root) {
        auto* body = root.AddComponent<engine::Rigidbody>();
        // Without this the body would be pulled down by gravity, and the track with it.
        body->SetUseGravity(false);
        root.AddComponent<TrackSegment>();
        // A dark band across the track where each segment begins, so that the track is seen to move.
        StandInModels::Model(root.GetTransform(), "Model", StandInModels::Shape::Box, {0, 0.005f, 0},
                             {3.4f, 0.01f, 0.5f}, StandInModels::SegmentStart);
    });
    RegisterTrackObject("DashvaleObstacle", Kind::Obstacle);
    // The tutorial value is the default, spelled out only to reach the coin count after it.
    RegisterTrackObject("DashvaleCoins", Kind::Coin, TT::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT, 3);
    RegisterTrackObject("DashvaleLife", Kind::Life);
    RegisterTrackObject("DashvalePowerupSuperSpeed", Kind::PowerupSuperSpeed);
    RegisterTrackObject("DashvalePowerupCoinMagnet", Kind::PowerupCoinMagnet);
    RegisterTrackObject("DashvaleSpeedLane", Kind::SpeedLane);
    const std::pair<const char*, TT> markers[] = {
        {"DashvaleTutorialSwipeUp", TT::TUTORIAL_INFINITE_RUNNER_SWIPE_UP},
        {"DashvaleTutorialSwipeDown", TT::TUTORIAL_INFINITE_RUNNER_SWIPE_DOWN},
        {"DashvaleTutorialSwipeLeft", TT::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT},
        {"DashvaleTutorialSwipeRight", TT::TUTORIAL_INFINITE_RUNNER_SWIPE_RIGHT},
        {"DashvaleTutorialSpeedBoost", TT::TUTORIAL_INFINITE_RUNNER_SPEED_BOOST},
        {"DashvaleTutorialEnd", TT::TUTORIAL_INFINITE_RUNNER_END},
    };
    // Markers get the usual trigger box but no model, so they can be run into without being seen.
    for (const auto& [key, type] : markers) RegisterTrackObject(key, Kind::Tutorial, type);
    // The pick-up effect goes back to its pool after half a second, the smash effect after a full
    // one.
    RegisterEffect("DashvaleCoinPickupFX", 0.5f);
    RegisterEffect("DashvaleDestroyFX", 1);
    RegisterSceneryAndVillainTemplates();
}

}  // namespace runner
