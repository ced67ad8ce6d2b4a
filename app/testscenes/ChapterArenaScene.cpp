/*
 * Runs a small playable arena: demons come down two lanes towards a heroine who walks between
 * waypoints, and a touch fires the player's fireball. Register has to run before the scene opens,
 * because the scene starts with a single component whose WhenStarted instantiates the characters
 * from the registered templates. WhenStarted builds in order of need: camera and player, fireball,
 * popups, heroine, and then the demon manager that is given most of these. From then on Walk moves
 * the heroine, EachFrame turns touches into shots, and the demon manager spawns demons and answers
 * their deaths.
 */
#include "app/testscenes/ChapterArenaScene.h"

#include <memory>
#include <string>

#include "app/testscenes/SceneBlocks.h"
#include "chapters/core/ActionGraph.h"
#include "chapters/core/BreakableFXController.h"
#include "chapters/core/ChapterTemplateValues.h"
#include "chapters/core/ChapterTemplates.h"
#include "chapters/core/Demon.h"
#include "chapters/core/DemonDeathFxFactory.h"
#include "chapters/core/DemonFactory.h"
#include "chapters/core/DemonFactoryPool.h"
#include "chapters/core/DemonTemplates.h"
#include "chapters/core/FireballDeathFxFactory.h"
#include "chapters/core/FireballFactory.h"
#include "chapters/core/MonkeySoldier.h"
#include "chapters/core/Nira.h"
#include "chapters/core/Player.h"
#include "chapters/core/abilities/AbilityTemplates.h"
#include "chapters/core/abilities/FireballSpendableAbility.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/LensSpendableAbility.h"
#include "chapters/data/Monster.h"
#include "chapters/data/NiraConstants.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "location/core/BehaviorOneHitKill.h"
#include "location/core/PopupMessageFactory.h"
#include "location/core/SpendableAbility.h"
#include "location/ui/PopupMessage.h"

namespace app::testscenes {

namespace {

using Keys = chapters::NiraConstants::FactoryTypes;
// The same id names the monster record, the demon factory's key and template, and the spawn
// filter. They have to agree for a demon to be made.
constexpr const char* kMonsterId = "arena-demon";
constexpr const char* kPopupTemplate = "ChapterArenaPopup";
// How far from the camera a shot's target point lies. The lanes start about 20.4 units from the
// camera, at (±4, 0.6, 14) seen from (0, 0.6, -6), so 30 reaches beyond them.
constexpr float kFireballReach = 30;

void RegisterArenaTemplates() {
    chapters::RegisterChapterTemplates(
        {chapters::StandInGraph({"Walk", "Run", "ShieldIdleBool", "Angry", "Confused", "Determined", "Disgust", "Fear", "Happy", "Sad",
                     "Surprised"},
                    {"Attack", "TakeDamage", "Fall", "Jump", "Defend", "ShieldRun", "ShieldIdle", "AimBow", "BowIdle",
                     "ShootBow"})});
    auto monster = std::make_shared<chapters::Monster>();
    monster->Id = kMonsterId;
    monster->DisplayName = "Arena demon";
    chapters::RegisterDemonTemplates({chapters::StandInGraph({"Fly", "Walk", "Crawl", "ClimbTree"}, {"Attack", "Leap"}),
                                      chapters::StandInGraph({"Walk", "Run"}, {"LiftRock", "ThrowRockLeft", "ThrowRockRight", "Die"}),
                                      {monster},
                                      {}});
    chapters::RegisterAbilityTemplates();
    // WhenStarted gives this template's name to the popup factory. The label is a child object,
    // and `text` has to point at it for the popup to have something to write on.
    engine::Engine::Current().GetTemplates().Register(kPopupTemplate, [](engine::SceneObject& root) {
        auto* popup = root.AddComponent<location::PopupMessage>();
        engine::SceneObject* label = engine::SceneObject::Create("Text");
        label->GetTransform()->SetParent(root.GetTransform(), false);
        popup->text = label->AddComponent<engine::Text>();
    });
}

// The position is local to the parent. The parents used here stay at the arena's origin, so the
// numbers can be read as arena coordinates.
engine::Transform* ArenaPoint(const std::string& name, engine::Transform* parent, engine::Vector3 at) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetParent(parent, false);
    o->GetTransform()->SetLocalPosition(at);
    return o->GetTransform();
}

void BuildArena(engine::Scene) { engine::SceneObject::Create("ChapterArena")->AddComponent<ChapterArenaScene>(); }

}  // namespace

// --- the demons ---------------------------------------------------------------------------------

void ChapterArenaDemons::Spawn() {
    if (!factoryPool) return;
    const int lane = GetRandomLaneIndex();
    // The lane is checked before the pool is asked, so no demon is taken out that could not be
    // placed. With two lanes, an index of -1 or 2 is turned down here, as is a lane without
    // points.
    if (lane < 0 || lane >= static_cast<int>(lanePositions.size()) || lanePositions[lane].TargetTransform.empty()) return;
    engine::SceneObject* object = factoryPool->GetNew();
    auto* demon = object ? object->GetComponent<chapters::Demon>() : nullptr;
    if (!demon) return;
    // The template's demons carry no behaviour: here one fireball kills. The demon has set up its
    // behaviours already, so this one reports to it directly.
    if (!object->GetComponent<location::BehaviorOneHitKill>()) {
        // A pooled object can come round again with this behaviour still on it. The check above
        // keeps it to one behaviour per object and one entry in the demon's list.
        auto* behaviour = object->AddComponent<location::BehaviorOneHitKill>();
        behaviour->_susceptibleTo = {location::CharacterBehavior::WeaponTypes::Fireball};
        behaviour->OnBehavior() = engine::Bind(static_cast<location::Character*>(demon), &location::Character::DoBehavior);
        behaviour->Setup();
        demon->_behaviors._characterBehavior.emplace_back(behaviour);
    }
    const auto& points = lanePositions[lane].TargetTransform;
    // A demon from the pool may still hold the handlers of an earlier run. Without the two Clear
    // calls each reuse would add another pair, and one kill would be handled several times.
    demon->OnKilled.Clear();
    demon->OnTargetReached.Clear();
    demon->OnKilled += engine::Bind(static_cast<chapters::DemonManager*>(this), &chapters::DemonManager::DoKilled);
    demon->OnTargetReached +=
        engine::Bind(static_cast<chapters::DemonManager*>(this), &chapters::DemonManager::DoTargetReached);
    // The demon starts at the lane's first point and gets the other points as targets in lane
    // order, the heroine last. Her waypoints are at x = 1.5 and y = 0, so the offset (-1.5, 0.6,
    // 0) puts the final goal at x = 0 and y = 0.6, the camera's own x and height.
    demon->SetPosition(points.front()->Position());
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i]) demon->SetTarget(points[i].Get(), false, engine::Vector3::Zero(), 0.3f, {});
    // Beside the heroine, on the camera's line of sight.
    if (target) demon->SetTarget(target.Get(), false, {-1.5f, 0.6f, 0}, 0.3f, {});
    // Movement starts only after all targets have been given, and the spawn callback comes last,
    // so a listener receives a demon that is already placed and under way.
    demon->StartMove();
    PlaySpawnFX(points.front()->Position());
    if (OnInteractableSpawned) OnInteractableSpawned(demon);
}

// Adds a popup to the base class's handling of a kill, but only when the player caused it.
void ChapterArenaDemons::DoKilled(location::IInteractable* interactable, location::IInteractable* other) {
    engine::Transform* t = interactable ? interactable->GetTransform() : nullptr;
    // Read before the base handler runs, so the popup appears where the demon stood at its death,
    // whatever the handler then does with the object. Without a transform the position falls back
    // to the origin.
    const engine::Vector3 position = t ? t->Position() : engine::Vector3::Zero();
    auto* shot = dynamic_cast<location::SpendableAbility*>(other);
    // A kill is the player's when `other` is the player itself or an ability the player owns, such
    // as the fireball that EachFrame fires with the player as its owner. The cast gives null for
    // anything that is not a SpendableAbility, and a null `other` counts as no player kill.
    const bool byPlayer = player && other && (other == player.Get() || (shot && shot->GetOwner() == player.Get()));
    chapters::DemonManager::DoKilled(interactable, other);
    if (byPlayer) SpawnEnemyKilledTextPopup(position);
}

// --- the scene ----------------------------------------------------------------------------------

void ChapterArenaScene::Register() {
    chapters::RegisterChapterTemplateValuesType();
    RegisterArenaTemplates();
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // The templates above are registered on each call, the scene only while its name is still
    // free.
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildArena);
}

// Everything built here hangs below this component's transform. A template that yields no object
// leaves its pointer null, and the later steps that use that pointer are skipped or given null.
void ChapterArenaScene::WhenStarted() {
    engine::Transform* root = GetTransform();
    engine::Templates& templates = engine::Engine::Current().GetTemplates();

    // The camera with the player's character, the owner of the player's shots.
    engine::SceneObject* cameraObject = engine::SceneObject::Create("ChapterArenaCamera");
    cameraObject->GetTransform()->SetParent(root, false);
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    // Level with the demons as they close in, so a shot at the centre of the screen meets them.
    cameraObject->GetTransform()->SetLocalPosition({0, 0.6f, -6});
    engine::SceneObject* playerObject = templates.Instantiate(Keys::Characters::Player, cameraObject->GetTransform());
    // The player sits under the camera and moves with it. If it is missing, EachFrame fires
    // nothing.
    player = playerObject ? playerObject->GetComponent<chapters::Player>() : nullptr;
    ColouredBox("Ground", root, {0, -0.05f, 6}, {20, 0.1f, 24}, {0.35f, 0.45f, 0.3f, 1});

    // The player's fireball and the factories its shots and their ends come from.
    engine::SceneObject* fire = engine::SceneObject::Create("Fireball");
    fire->GetTransform()->SetParent(root, false);
    auto* fireballs = fire->AddComponent<chapters::FireballFactory>();
    // Maps the key a factory is asked for to the name of the template it instantiates; here both
    // are the same string. The other factories below are filled in the same way.
    fireballs->Templates = {{Keys::Spendables::Fireball, Keys::Spendables::Fireball}};
    auto* fireballEnds = fire->AddComponent<chapters::FireballDeathFxFactory>();
    fireballEnds->Templates = {{"FireballDeathFX", "FireballDeathFX"}};
    fireball = fire->AddComponent<chapters::FireballSpendableAbility>();
    fireball->fireballFactory = fireballs;
    fireball->fireballDeathFxFactory = fireballEnds;

    // The popups of kills and damage.
    engine::SceneObject* popupsObject = engine::SceneObject::Create("Popups");
    popupsObject->GetTransform()->SetParent(root, false);
    auto* popups = popupsObject->AddComponent<location::PopupMessageFactory>();
    popups->Templates = {{location::PopupMessageFactory::PopupMessageId, kPopupTemplate}};

    // The heroine and her waypoints.
    engine::SceneObject* waypointsObject = engine::SceneObject::Create("Waypoints");
    waypointsObject->GetTransform()->SetParent(root, false);
    // Gives the waypoints (1.5, 0, 2), (1.5, 0, 3) and (1.5, 0, 4): a line to the right of the
    // camera's axis, which leaves the middle free for shots.
    for (int i = 0; i < 3; ++i)
        waypoints.emplace_back(ArenaPoint("Waypoint" + std::to_string(i + 1), waypointsObject->GetTransform(),
                                     {1.5f, 0, 2.0f + 1.0f * i}));
    engine::SceneObject* niraObject = templates.Instantiate(Keys::Characters::Nira, root);
    nira = niraObject ? niraObject->GetComponent<chapters::Nira>() : nullptr;
    if (nira) {
        // She starts on the first waypoint, which is why Walk begins with index 1.
        niraObject->GetTransform()->SetPosition(waypoints.front()->Position());
        nira->damageUITextFactory = popups;
        nira->SetDamageTable(Keys::Characters::Demon, 10);
    }

    // The demons: two lanes from either side of the arena to the heroine.
    engine::SceneObject* demonsObject = engine::SceneObject::Create("Demons");
    demonsObject->GetTransform()->SetParent(root, false);
    auto* demonFactory = demonsObject->AddComponent<chapters::DemonFactory>();
    demonFactory->Templates = {{kMonsterId, kMonsterId}};
    auto* pool = demonsObject->AddComponent<chapters::DemonFactoryPool>();
    // Demons pass along a chain: the manager asks the pool, and the pool has this factory to make
    // them from the template.
    pool->demonFactory = demonFactory;
    auto* deaths = demonsObject->AddComponent<chapters::DemonDeathFxFactory>();
    deaths->Templates = {{Keys::Particles::DemonDeath, Keys::Particles::DemonDeath}};
    auto* demons = demonsObject->AddComponent<ChapterArenaDemons>();
    demons->factoryPool = pool;
    demons->deathFxFactory = deaths;
    demons->popupMessageFactory = popups;
    // Without a heroine the target is null, and Spawn then sends the demons no further than the
    // middle of their lane.
    demons->target = niraObject ? niraObject->GetTransform() : nullptr;
    demons->player = player;
    // The lanes start at x = -4 and x = 4 and meet at (0, 0.6, 9). That point is straight ahead of
    // the camera, 15 units away, so demons from both sides cross the line of a shot at the
    // screen's centre.
    for (int side : {-1, 1}) {
        location::LanePositions lane;
        lane.Lane = side < 0 ? "Left" : "Right";
        lane.TargetTransform.emplace_back(ArenaPoint(lane.Lane + "Start", demonsObject->GetTransform(), {4.0f * side, 0.6f, 14}));
        lane.TargetTransform.emplace_back(ArenaPoint(lane.Lane + "Middle", demonsObject->GetTransform(), {0, 0.6f, 9}));
        demons->lanePositions.push_back(std::move(lane));
    }
    // One demon every 3 s, so one is on the line of fire while another reaches the heroine.
    demons->spawnOptions.MinSpawnCount = demons->spawnOptions.MaxSpawnCount = 1;
    // Minimum and maximum are equal for the count and for the interval, so the spawn rhythm does
    // not vary.
    demons->spawnOptions.MinSpawnInterval = demons->spawnOptions.MaxSpawnInterval = 3;
    demons->SetFactoryFilter({kMonsterId});
    // Spawning starts only now, because Spawn returns empty-handed without the pool and the lanes,
    // and the filter and the options should hold from the first demon on.
    demons->SpawnInteractables(false);

    // Three soldiers guarding the heroine and two props to break.
    for (int i = 0; i < 3; ++i) {
        // The soldiers stand at x = -3, 0 and 3, level with the heroine's last waypoint at z = 4.
        engine::SceneObject* soldier = templates.Instantiate(Keys::Characters::MonkeySoldier, root);
        if (soldier) soldier->GetTransform()->SetPosition({-3.0f + 3.0f * i, 0, 4});
    }
    for (int i = 0; i < 2; ++i) {
        // The props stand at x = -5 and x = 5, outside the lanes' starting points, so the demons'
        // paths do not run through them.
        engine::SceneObject* prop = templates.Instantiate("BreakableProp", root);
        if (prop) prop->GetTransform()->SetPosition({-5.0f + 10.0f * i, 0, 8});
    }

    // The Lens: its effect from the template, the ability that opens it over the camera.
    engine::SceneObject* lensFx = templates.Instantiate(Keys::Spendables::Lens, root);
    engine::SceneObject* lensObject = engine::SceneObject::Create("Lens");
    lensObject->GetTransform()->SetParent(root, false);
    auto* lens = lensObject->AddComponent<chapters::LensSpendableAbility>();
    // The effect and the camera's transform are handed over before Setup is called. The effect is
    // null if the template could not be instantiated.
    lens->FXController = lensFx ? lensFx->GetComponent<chapters::LensFXController>() : nullptr;
    lens->SetARCameraTransform(cameraObject->GetTransform());
    lens->Setup();

    if (nira) {
        nira->SetActive(true);
        nira->SpeakToPlayer(Line, 30, chapters::FaceAnimation::Happy, chapters::ActionAnimation::None, {});
    }
    // Started last, since Walk needs the heroine and the filled list of waypoints.
    StartRoutine(Walk());
}

// Runs for as long as the heroine and the next waypoint exist; both are checked again before each
// leg. The index goes 1, 2, 0, 1 and so on, so from the third waypoint she heads straight back to
// the first. The list must not be empty, because its size is the divisor.
engine::Routine ChapterArenaScene::Walk() {
    // The heroine walks her waypoints back and forth.
    for (size_t next = 1;; next = (next + 1) % waypoints.size()) {
        if (!nira || !waypoints[next]) co_return;
        // Each leg has a fresh flag. The callback holds a reference to it, so the wait has to stay
        // in the same scope. She then rests for a second before the next leg.
        bool arrived = false;
        nira->MoveTo(waypoints[next]->Position(), [&arrived] { arrived = true; });
        co_await engine::WaitUntil([&arrived] { return arrived; });
        co_await engine::WaitForSeconds{1};
    }
}

void ChapterArenaScene::EachFrame() {
    // Nothing can be fired until WhenStarted has made the camera, the player and the fireball
    // ability.
    if (!camera || !player || !fireball) return;
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        // Only the frame in which a finger goes down counts, so a held or dragged finger fires
        // once. Two fingers that land together fire two shots.
        if (touch.phase != engine::TouchPhase::Began) continue;
        const engine::Ray ray = camera->ScreenPointToRay({touch.position.x, touch.position.y, 0});
        const engine::Vector3 from = camera->GetTransform()->Position();
        // The shot runs from the camera along the ray through the touched point. A touch at the
        // centre of the screen aims from (0, 0.6, -6) at (0, 0.6, 24), along the height at which
        // the demons travel.
        fireball->Execute(player.Get(), from, from + kFireballReach * ray.direction);
    }
}

}  // namespace app::testscenes
