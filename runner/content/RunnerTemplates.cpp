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
#include "runner/track/TrackObject.h"
#include "runner/track/TrackSegment.h"

namespace runner {

namespace {

using Kind = TrackObject::TrackObjectType;
using TT = TrackObject::TutorialKind;

// A track object: a trigger box of the lane's width, `coins` child coins along the row.
void RegisterTrackObject(const std::string& key, Kind type, TT tutorial = TT::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT,
                         int coins = 0) {
    engine::Engine::Current().GetTemplates().Register(key, [=](engine::SceneObject& root) {
        auto* t = root.AddComponent<TrackObject>();
        t->Type = type;
        t->OccupationGrid = {1};
        t->TutorialType = tutorial;
        if (coins == 0) {
            auto* box = root.AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize(engine::Vector3(0.8f, 1, 0.8f));
            box->SetCenter(engine::Vector3(0, 0.5f, 0));
        }
        for (int i = 0; i < coins; ++i) {
            engine::SceneObject* coin = engine::SceneObject::Create("Coin");
            coin->GetTransform()->SetParent(root.GetTransform(), false);
            coin->GetTransform()->SetLocalPosition(engine::Vector3(0, 0.5f, static_cast<float>(i) * 2.0f));
            auto* box = coin->AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize(engine::Vector3(0.5f, 0.5f, 0.5f));
        }
    });
}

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
        body->SetUseGravity(false);
        root.AddComponent<TrackSegment>();
    });
    RegisterTrackObject("DashvaleObstacle", Kind::Obstacle);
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
    for (const auto& [key, type] : markers) RegisterTrackObject(key, Kind::Tutorial, type);
    RegisterEffect("DashvaleCoinPickupFX", 0.5f);
    RegisterEffect("DashvaleDestroyFX", 1);
    RegisterSceneryAndVillainTemplates();
}

}  // namespace runner
