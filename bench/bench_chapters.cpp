// The busy chapter scene at 30 fps: eight demons on lanes (two each flying, walking, circling and
// attacking the heroine), the heroine walking with her stroll driver and turning to demons with
// her demon driver, five soldiers walking their lanes, the Lens scanning twenty targets, a burst
// prop's pieces falling onto the ground, and the offscreen indicators of the heroine and the
// demons. Game-layer time per frame, fixed steps included.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "chapters/core/ActionGraph.h"
#include "chapters/core/BreakableFXController.h"
#include "chapters/core/ChapterTemplates.h"
#include "chapters/core/Demon.h"
#include "chapters/core/DemonTemplates.h"
#include "chapters/core/MonkeySoldier.h"
#include "chapters/core/Nira.h"
#include "chapters/core/NiraMovementDemon.h"
#include "chapters/core/NiraMovementRandom.h"
#include "chapters/core/Player.h"
#include "chapters/core/abilities/AbilityTemplates.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/LensSpendableAbility.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "location/core/OffscreenIndicatorManager.h"
#include "location/core/tests/IndicatorCanvas.h"

namespace {

engine::Transform* Point(const std::string& name, engine::Vector3 at) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetPosition(at);
    return o->GetTransform();
}

// The indicator canvas, its arrow the template of every kind of indicator.
location::OffscreenIndicatorManager* Indicators() {
    location::OffscreenIndicatorManager* manager = location::test::MakeIndicatorCanvas();
    manager->PF_OffscreenIndicatorFriendly = manager->PF_OffscreenIndicatorArrow;
    manager->PF_OffscreenIndicatorHostile = manager->PF_OffscreenIndicatorArrow;
    return manager;
}

// A character walking its two lane points back and forth; `go` sends it to one.
template <class C, class Go>
void Patrol(C* character, engine::Transform* a, engine::Transform* b, Go go) {
    character->OnTargetReached = [character, a, b, go](location::IInteractable*, location::IInteractable*) {
        const bool atA = (character->GetTransform()->Position() - a->Position()).SqrMagnitude() < 1;
        go(character, atA ? b : a);
        character->StartMove();
    };
    go(character, b);
    character->StartMove();
}

void DemonTo(chapters::Demon* demon, engine::Transform* t) { demon->SetTarget(t, true, engine::Vector3::Zero(), 0.2f, {}); }
void SoldierTo(chapters::MonkeySoldier* soldier, engine::Transform* t) {
    soldier->SetTarget(t, true, engine::Vector3::Zero(), {});
}

void RegisterTemplates() {
    chapters::RegisterChapterTemplates(
        {chapters::StandInGraph({"Walk", "Run", "ShieldIdleBool", "Angry", "Confused", "Determined", "Disgust", "Fear", "Happy", "Sad", "Surprised"},
               {"Attack", "TakeDamage", "Fall", "Jump", "Defend", "ShieldRun", "ShieldIdle", "AimBow", "BowIdle", "ShootBow"})});
    chapters::RegisterDemonTemplates({chapters::StandInGraph({"Fly", "Walk", "Crawl", "ClimbTree"}, {"Attack", "Leap"}),
                                      chapters::StandInGraph({"Walk", "Run"}, {"LiftRock", "ThrowRockLeft", "ThrowRockRight", "Die"}),
                                      {},
                                      {}});
    chapters::RegisterAbilityTemplates();
}

// What every scene here has: the camera with the player, the indicator canvas, a ground and the
// heroine with her demon driver.
struct Stage {
    engine::SceneObject* camera = nullptr;
    chapters::Player* player = nullptr;
    location::OffscreenIndicatorManager* indicators = nullptr;
    engine::SceneObject* niraObject = nullptr;
    chapters::Nira* nira = nullptr;
    chapters::NiraMovementRandom* stroll = nullptr;  // with `strolling`
    chapters::NiraMovementDemon* watch = nullptr;
};

Stage MakeStage(float groundSize, bool strolling) {
    RegisterTemplates();
    Stage s;
    s.camera = engine::SceneObject::Create("Main Camera");
    s.camera->SetTag("MainCamera");
    s.camera->AddComponent<engine::Camera>();
    s.camera->GetTransform()->SetPosition({0, 1.5f, -6});
    s.player = engine::InstantiateTemplate("Player", s.camera->GetTransform())->GetComponent<chapters::Player>();
    s.indicators = Indicators();
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider>()->SetSize({groundSize, 0.2f, groundSize});
    ground->GetTransform()->SetPosition({0, -0.1f, 0});
    s.niraObject = engine::InstantiateTemplate("Nira", Point("Area", {0, 0, 2}));
    s.nira = s.niraObject->GetComponent<chapters::Nira>();
    s.nira->SetActive(true);
    if (strolling) s.stroll = s.niraObject->AddComponent<chapters::NiraMovementRandom>();
    s.watch = s.niraObject->AddComponent<chapters::NiraMovementDemon>();
    s.watch->Setup();
    return s;
}

void BM_ChapterBusySceneFrame(benchmark::State& state) {
    engine::Engine e;
    Stage stage = MakeStage(40, true);
    engine::SceneObject* cameraObject = stage.camera;
    chapters::Player* player = stage.player;
    location::OffscreenIndicatorManager* indicators = stage.indicators;

    // The heroine: the stroll driver moves her, the demon driver turns her to the nearest demon.
    engine::SceneObject* niraObject = stage.niraObject;
    chapters::Nira* nira = stage.nira;
    chapters::NiraMovementRandom* stroll = stage.stroll;
    chapters::NiraMovementDemon* watch = stage.watch;
    stroll->OnTargetSelected = [nira](engine::Vector3 p, engine::Quaternion r) {
        nira->SetTargetLocalPosition(p);
        nira->SetTargetWorldRotation(r);
        nira->SetFlagPosition(true, false);
        nira->SetFlagRotation(true);
    };
    nira->OnTargetPositionReached = [stroll, nira] { stroll->StartFindNextTarget(nira->GetTransform()); };
    watch->OnTargetTransformSelected = [nira](engine::Transform* t) { nira->SetTargetRotation(t); };
    stroll->StartFindNextTarget(nira->GetTransform());

    // Eight demons: two of each kind of movement.
    std::vector<chapters::Demon*> demons;
    std::vector<chapters::MonkeySoldier*> soldiers;
    for (int i = 0; i < 8; ++i) {
        auto* demon = demons.emplace_back(engine::InstantiateTemplate("Demon")->GetComponent<chapters::Demon>());
        const float side = i % 2 ? 1.0f : -1.0f;
        demon->SetPosition({4 * side, 1, 12.0f + i});
        indicators->AddTransformToTrack(demon->GetTransform(), location::OffscreenIndicatorItem::IndicatorClassification::Hostile);
        switch (i / 2) {
        case 0:
            demon->PlayMovementAnimation(chapters::Demon::MovementAnimation::Fly);
            Patrol(demon, Point("FlyA", {6 * side, 2.5f, 14}), Point("FlyB", {-6 * side, 2, 6}), DemonTo);
            break;
        case 1:
            demon->PlayMovementAnimation(chapters::Demon::MovementAnimation::Walk);
            Patrol(demon, Point("WalkA", {5 * side, 0, 10}), Point("WalkB", {side, 0, 4}), DemonTo);
            break;
        case 2:
            demon->PlayMovementAnimation(chapters::Demon::MovementAnimation::Fly);
            demon->StartCircling(niraObject->GetTransform(), {0, 1.5f, 0}, 3);
            break;
        default:
            demon->PlayMovementAnimation(chapters::Demon::MovementAnimation::Fly);
            demon->SetPosition(nira->GetTransform()->Position() + engine::Vector3{side, 1, 1});
            demon->Attack(nira, {});
            break;
        }
        watch->DoEnterCollisionInteractableDetector(demon->GetDemonChild());
    }

    // Five soldiers walking their lanes.
    for (int i = 0; i < 5; ++i) {
        auto* soldier = soldiers.emplace_back(engine::InstantiateTemplate("MonkeySoldier")->GetComponent<chapters::MonkeySoldier>());
        const float x = -4.0f + 2.0f * i;
        soldier->SetPosition({x, 0, 8});
        Patrol(soldier, Point("SoldierA", {x, 0, 8}), Point("SoldierB", {x, 0, 3}), SoldierTo);
    }

    // The Lens over twenty targets, in front of the camera and around it.
    auto* fx = engine::InstantiateTemplate("Lens")->GetComponent<chapters::LensFXController>();
    auto* lens = engine::SceneObject::Create("Lens")->AddComponent<chapters::LensSpendableAbility>();
    lens->FXController = fx;
    lens->SetARCameraTransform(cameraObject->GetTransform());
    lens->Setup();
    for (int i = 0; i < 20; ++i)
        fx->RegisterTarget(Point("LensTarget", {-9.5f + i, 1.0f + (i % 3), i % 2 ? 10.0f : -12.0f}));

    // A prop burst into its pieces.
    auto* prop = engine::InstantiateTemplate("BreakableProp")->GetComponent<chapters::BreakableFXController>();
    prop->GetTransform()->SetPosition({-3, 0, 6});
    e.Step(1);
    prop->Explode(4, prop->GetTransform()->Position(), 8);

    long long frame = 0;
    for (auto _ : state) {
        if (lens->CanExecute()) lens->TryExecute(player);
        if (++frame % 60 == 0) watch->FindNextTarget();
        e.Step(1);
    }
    // What the scene still does at the end: walkers on their lanes, circling and attacking demons,
    // the Lens's targets.
    int walking = 0, circling = 0, attacking = 0;
    for (chapters::Demon* d : demons) {
        walking += d->IsMoving() && !d->IsCircling();
        circling += d->IsCircling();
        attacking += d->IsAttacking();
    }
    for (chapters::MonkeySoldier* s : soldiers) walking += s->IsMoving();
    state.counters["walking"] = walking;
    state.counters["circling"] = circling;
    state.counters["attacking"] = attacking;
    state.counters["lensTargets"] = static_cast<double>(fx->Targets().size());
    state.counters["indicators"] = static_cast<double>(indicators->Items().size());
}
BENCHMARK(BM_ChapterBusySceneFrame)->Unit(benchmark::kMicrosecond);

// The cost per demon as their number grows: demons patrolling their own lanes over a wide ground,
// half flying and half walking, each tracked by an offscreen indicator and watched by the
// heroine's demon driver. "per_demon" is the frame's time divided by the demons.
void BM_ChapterDemonsFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine e;
    Stage stage = MakeStage(200, false);
    location::OffscreenIndicatorManager* indicators = stage.indicators;
    chapters::Nira* nira = stage.nira;
    chapters::NiraMovementDemon* watch = stage.watch;
    watch->OnTargetTransformSelected = [nira](engine::Transform* t) { nira->SetTargetRotation(t); };

    std::vector<chapters::Demon*> demons;
    for (int i = 0; i < count; ++i) {
        auto* demon = demons.emplace_back(engine::InstantiateTemplate("Demon")->GetComponent<chapters::Demon>());
        // Lanes 6 m apart on a grid of 16 columns, each 4 m long.
        const float x = -45.0f + 6.0f * static_cast<float>(i % 16);
        const float z = 8.0f + 6.0f * static_cast<float>(i / 16);
        const bool flying = i % 2 == 0;
        const float y = flying ? 2.0f : 0.0f;
        demon->SetPosition({x, y, z});
        indicators->AddTransformToTrack(demon->GetTransform(), location::OffscreenIndicatorItem::IndicatorClassification::Hostile);
        demon->PlayMovementAnimation(flying ? chapters::Demon::MovementAnimation::Fly : chapters::Demon::MovementAnimation::Walk);
        Patrol(demon, Point("LaneA", {x, y, z}), Point("LaneB", {x, y, z + 4}), DemonTo);
        watch->DoEnterCollisionInteractableDetector(demon->GetDemonChild());
    }
    e.Step(1);
    long long frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0) watch->FindNextTarget();
        e.Step(1);
    }
    int walking = 0;
    for (chapters::Demon* d : demons) walking += d->IsMoving();
    state.counters["walking"] = walking;
    state.counters["per_demon"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChapterDemonsFrame)->RangeMultiplier(2)->Range(8, 256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
