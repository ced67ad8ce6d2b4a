/*
 * Keeps the chapter's score and health and connects soldiers, demons, the heroine and the level
 * scroll. A dropped rock scores and moves the scroll and the heroine on; a killed soldier costs
 * health, and a soldier in range has a demon sent at him. The heroine runs in a loop: she walks to
 * her place near the newest rock, then turns and fires at a nearby demon, makes a remark, or walks
 * on. Handlers stored on the managers, the heroine and her two movement drivers carry this flow,
 * so pausing and ending the game consist largely of clearing them in order.
 */
#include "chapters/bridge/BridgeGameplay.h"

#include <algorithm>

#include "chapters/bridge/BridgeConstants.h"
#include "chapters/bridge/BridgeDemonManager.h"
#include "chapters/bridge/BridgeGameplayUI.h"
#include "chapters/bridge/BridgeMonkeySoldierManager.h"
#include "chapters/bridge/NiraMovementBridge.h"
#include "chapters/core/BehaviorSeenByLens.h"
#include "chapters/core/Demon.h"
#include "chapters/core/IDemon.h"
#include "chapters/core/IMonkeySoldier.h"
#include "chapters/core/MonkeySoldier.h"
#include "chapters/core/Nira.h"
#include "chapters/core/NiraFactory.h"
#include "chapters/core/NiraMovementDemon.h"
#include "chapters/core/Player.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/LensSpendableAbility.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "chapters/data/ILocationGameData.h"
#include "chapters/data/Monster.h"
#include "core/LevelScroller.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Random.h"
#include "host/localization/ScriptLocalization.h"
#include "host/log/DeveloperLog.h"
#include "location/core/InteractableDetector.h"
#include "location/core/LocationGameplayUI.h"
#include "location/core/LocationServices.h"
#include "location/core/OffscreenIndicatorManager.h"
#include "location/core/SpendableAbility.h"

namespace chapters {

namespace {

// Uses the monster record's id, falls back to the scene object's name when there is no record, and
// gives an empty string for null. The spawned and killed counts both use it, so they fall under
// the same key.
std::string MonsterIdOf(location::IInteractable* demon) {
    auto* monster = dynamic_cast<location::IMonster*>(demon);
    std::shared_ptr<Monster> record = monster ? monster->GetMonster() : nullptr;
    return record ? record->Id : (demon ? demon->GetSceneObjectName() : std::string());
}

// Null for anything that is not a Character or lacks the behaviour, so callers test the result
// before registering a lens.
BehaviorSeenByLens* SeenByLensOf(location::IInteractable* demon) {
    auto* character = dynamic_cast<location::Character*>(demon);
    return character ? character->GetBehavior<BehaviorSeenByLens>() : nullptr;
}

// Soldiers on fewer than three lanes of three points, or demons on fewer than two lanes, cannot
// play the chapter: said once at set-up.
void CheckBridgeLanes(const BridgeMonkeySoldierManager* soldiers, const BridgeDemonManager* demons) {
    // Only lanes with at least three points count: three lanes of which one has two points give 2
    // and an error. The check just logs, and set-up goes on.
    int soldierLanes = 0;
    if (soldiers)
        for (const auto& lane : soldiers->LanePositionsList())
            if (lane.TargetTransform.size() >= 3) ++soldierLanes;
    if (soldierLanes < 3)
        host::DeveloperLog::LogError("BridgeGameplay: the soldiers need three lanes of three points; found " +
                                     std::to_string(soldierLanes));
    if (!demons || demons->LanePositionsList().size() < 2)
        host::DeveloperLog::LogError("BridgeGameplay: the demons need two lanes");
}

}  // namespace

float BridgeGameplay::MaxFireballDistance() const { return BridgeConstants::MaxFireballDistance; }

// Calls `each` once per spawned object, with the first component that is an IInteractable. The
// break keeps an object with several such components from being paused or resumed twice. A null
// manager is a no-op.
template <class Manager, class Each>
void BridgeGameplay::ForEachSpawned(Manager* manager, Each each) {
    if (!manager) return;
    for (engine::SceneObject* object : manager->SpawnedInteractables())
        for (engine::Component* c : object->Components())
            if (auto* interactable = dynamic_cast<location::IInteractable*>(c)) {
                each(interactable);
                break;
            }
}

// --- set-up ------------------------------------------------------------------------------------------

void BridgeGameplay::Setup() {
    NiraLocationGameplay::Setup();
    CheckBridgeLanes(monkeySoldierManager.Get(), demonManager.Get());
    // Added here and not in SubscribeInteractables, while UnsubscribeInteractables does remove it.
    // After a GameOver or Cleanup, Setup has to run again before spawns are counted.
    if (BridgeDemonManager* demons = demonManager.Get())
        demons->OnInteractableSpawned += engine::Bind(this, &BridgeGameplay::OnDemonSpawned);
    if (BridgeMonkeySoldierManager* soldiers = monkeySoldierManager.Get())
        soldiers->AssignShield(shieldSpendableAbility.Get());
}

void BridgeGameplay::SetEnvironmentTransform(engine::Transform* environment) {
    if (core::LevelScroller* scroller = levelScroller.Get()) scroller->SetEnvironmentTransform(environment);
}

// Health starts full at 10 of 10 and the winning score is 11. These are set after the base call,
// so the chapter's values are the ones that stay.
void BridgeGameplay::DataSetup() {
    NiraLocationGameplay::DataSetup();
    if (!data) return;
    data->SetHealth(BridgeConstants::Health);
    data->SetTotalHealth(BridgeConstants::Health);
    data->SetTotalScore(BridgeConstants::ScoreWin);
}

void BridgeGameplay::UISetup() {
    NiraLocationGameplay::UISetup();
    auto* hud = dynamic_cast<BridgeGameplayUI*>(gameplayUI.Get());
    if (!hud) return;
    // Handed over before Setup, so that the display can already use the asset while it sets itself
    // up.
    hud->SetCollectibleDataAsset(CollectibleDataAsset());
    hud->Setup();
    if (data) data->OnUpdate += engine::Bind(hud, &BridgeGameplayUI::DoDataUpdate);
}

// The display stops listening before the base clean-up runs, so a late data change does not reach
// a cleaned-up display. GameOver makes the same removal, so the handler may already be gone here.
void BridgeGameplay::UICleanup() {
    if (auto* hud = dynamic_cast<BridgeGameplayUI*>(gameplayUI.Get()); hud && data)
        data->OnUpdate -= engine::Bind(hud, &BridgeGameplayUI::DoDataUpdate);
    NiraLocationGameplay::UICleanup();
}

// SetupNira has to precede SubscribeInteractables, which needs the heroine and her demon driver to
// connect her detector.
void BridgeGameplay::InteractablesSetup() {
    NiraLocationGameplay::InteractablesSetup();
    SetupPlayer();
    SetupNira();
    SubscribeInteractables();
}

void BridgeGameplay::SetupNira() {
    Nira* heroine = niraFactory ? niraFactory->GetNewInstance(GetTransform()) : nullptr;
    if (!heroine) {
        host::DeveloperLog::LogError("BridgeGameplay: no heroine could be made");
        return;
    }
    SetNira(heroine);
    heroine->SetupFireball();
    engine::Transform* t = heroine->GetTransform();
    engine::Vector3 local = t->LocalPosition();
    // Only x and z are replaced; the height the factory gave her stays.
    local.x = _niraSpawnOffsetX();
    local.z = _niraSpawnOffsetZ();
    t->SetLocalPosition(local);
    engine::Vector3 origin = GetTransform()->Position();
    // The look target is raised to her own height, so she turns about the vertical axis without
    // tilting. When both points coincide there is no direction to face, and the turn is skipped.
    origin.y = t->Position().y;
    if (origin != t->Position()) t->LookAt(origin);
    engine::SceneObject* object = heroine->GetSceneObject();
    niraMovementBridge = object->AddComponent<NiraMovementBridge>();
    niraMovementBridge->Setup();
    niraMovementDemon = object->AddComponent<NiraMovementDemon>();
    niraMovementDemon->Setup();
    NiraLocationGameplay::SetupNira();
}

// Assigns handlers with `=`, which drops whatever was bound before. It must therefore run before
// SpawnTutorialMonster adds its own kill handler, or the tutorial would never learn of its demon's
// death.
void BridgeGameplay::SubscribeInteractables() {
    if (BridgeDemonManager* demons = demonManager.Get())
        demons->OnInteractableKilled = engine::Bind(this, &BridgeGameplay::DoKillEnemy);
    if (BridgeMonkeySoldierManager* soldiers = monkeySoldierManager.Get()) {
        soldiers->OnInteractableKilled = engine::Bind(this, &BridgeGameplay::DoKillFriend);
        soldiers->OnDropRock = engine::Bind(this, &BridgeGameplay::DoDropBridgeRock);
        if (location::InteractableDetector* detector = soldiers->InteractableDetector())
            detector->OnDetectorEnter = engine::Bind(this, &BridgeGameplay::DoMonkeySoldierEnterTargetRange);
    }
    Nira* heroine = GetNira();
    NiraMovementDemon* driver = niraMovementDemon.Get();
    // The detector feeds the driver directly: demons entering and leaving her range reach it
    // without passing through this class.
    if (location::InteractableDetector* detector = heroine ? heroine->InteractableDetector() : nullptr; detector && driver) {
        detector->OnDetectorEnter = engine::Bind(driver, &NiraMovementDemon::DoEnterCollisionInteractableDetector);
        detector->OnDetectorExit = engine::Bind(driver, &NiraMovementDemon::DoExitCollisionInteractableDetector);
    }
}

// Clearing the kill handler also drops the tutorial's one, if it is still attached. The spawn
// event loses only this class's own binding, so other listeners stay.
void BridgeGameplay::UnsubscribeInteractables() {
    if (BridgeDemonManager* demons = demonManager.Get()) {
        demons->OnInteractableKilled = {};
        demons->OnInteractableSpawned -= engine::Bind(this, &BridgeGameplay::OnDemonSpawned);
    }
    if (BridgeMonkeySoldierManager* soldiers = monkeySoldierManager.Get()) {
        soldiers->OnInteractableKilled = {};
        soldiers->OnDropRock = {};
        if (location::InteractableDetector* detector = soldiers->InteractableDetector()) detector->OnDetectorEnter = {};
    }
    if (Nira* heroine = GetNira())
        if (location::InteractableDetector* detector = heroine->InteractableDetector()) {
            detector->OnDetectorEnter = {};
            detector->OnDetectorExit = {};
        }
}

// --- the start ---------------------------------------------------------------------------------------

void BridgeGameplay::SpawnTutorialMonster(const std::string& monsterId) {
    if (BridgeDemonManager* demons = demonManager.Get()) {
        // The filter is set before pooling, so that the one pooled object is of the wanted
        // monster.
        demons->SetFactoryFilter({monsterId});
        demons->PoolObjects(1);
        demons->SetIsTutorialMode(true);
        // The spawn flag is up only around Spawn, where it selects the last lane. The mode flag
        // stays up until the demon dies, and makes it wait with its indicator shown instead of
        // circling.
        demons->SetIsTutorialSpawn(true);
        demons->Spawn();
        demons->SetIsTutorialSpawn(false);
        demons->PauseSpawn();
        // Added beside DoKillEnemy, not in place of it, so the tutorial demon's death is also
        // handled as a normal kill.
        demons->OnInteractableKilled += engine::Bind(this, &BridgeGameplay::OnTutorialDemonKilled);
    }
    NiraLocationGameplay::SpawnTutorialMonster(monsterId);
}

// Tutorial mode ends and this handler is removed before the base class is told, so later kills do
// not count as tutorial kills. Spawning, paused since the tutorial demon appeared, resumes last.
void BridgeGameplay::OnTutorialDemonKilled(location::IInteractable*, location::IInteractable*) {
    BridgeDemonManager* demons = demonManager.Get();
    if (!demons) return;
    demons->SetIsTutorialMode(false);
    demons->OnInteractableKilled -= engine::Bind(this, &BridgeGameplay::OnTutorialDemonKilled);
    DoTutorialMonsterKilled();
    demons->ResumeSpawn();
}

// The base call comes first; if the game is not active after it, nothing is started. The heroine's
// demon handler is bound before any demons spawn, so the first target she is given is not missed.
void BridgeGameplay::TutorialOver(Callback callback) {
    NiraLocationGameplay::TutorialOver(std::move(callback));
    if (!IsGameActive()) return;
    SubscribeNiraDemonTarget();
    StartNiraMovementBridge();
    SetupDemonRosters(demonManager.Get());
    if (BridgeDemonManager* demons = demonManager.Get()) demons->SpawnInteractables(false);
    if (BridgeMonkeySoldierManager* soldiers = monkeySoldierManager.Get()) soldiers->SpawnInteractables(false);
    ScrollToBridgeTip();
    PlayBackgroundMusic();
}

// --- rules -------------------------------------------------------------------------------------------

void BridgeGameplay::DoDropBridgeRock(location::IInteractable*, location::IInteractable*) {
    // Once 11 points are reached further rocks are ignored, so the score does not run past the
    // winning value.
    if (CheckWin() || !data) return;
    // The score rises before ScrollToBridgeTip, which reads it to choose between the normal and
    // the final scroll.
    data->AddScore(BridgeConstants::ScoreAdd);
    // A turn towards a demon may still be under way. Without this its end would launch a fireball
    // while she is already walking to the new rock.
    if (Nira* heroine = GetNira()) heroine->OnTargetRotationReached = {};
    StartNiraMovementBridge();
    NextDemonAction(nullptr);
    ScrollToBridgeTip();
}

// Deaths after health has reached 0 change nothing, so a loss is not counted again.
void BridgeGameplay::DoKillFriend(location::IInteractable*, location::IInteractable* killer) {
    if (!data || data->GetHealth() == 0) return;
    const std::string shieldId = ShieldSpendableId();
    const auto used = SpendablesUsed().find(shieldId);
    // An id missing from the map means the same as a count of 0: the shield has not been used.
    const bool shieldUnused = used == SpendablesUsed().end() || used->second == 0;
    // The hint looks at health before this death is deducted. From 10, and with no health
    // regained, the fourth death is the first to see 7 and show it.
    if (shieldUnused && data->GetHealth() <= data->GetTotalHealth() - 3)
        if (auto* hud = dynamic_cast<location::LocationGameplayUI*>(gameplayUI.Get()))
            hud->ShowTapPromptOnSpendable(shieldId, false);
    // The demon that made the kill goes back to circling, which makes it available for the next
    // soldier.
    if (dynamic_cast<IDemon*>(killer)) NextDemonAction(killer);
    data->AddHealth(-BridgeConstants::HealthDeduct);
    if (CheckLose()) PauseGame();
    EvaluateWinLose();
}

// Only a kill by an ability whose owner is the Player counts towards the record and enemiesKilled.
// The steps after that run for every kill, whoever made it.
void BridgeGameplay::DoKillEnemy(location::IInteractable* demon, location::IInteractable* killer) {
    auto* ability = dynamic_cast<location::SpendableAbility*>(killer);
    if (ability && dynamic_cast<Player*>(ability->GetOwner()) && data) {
        data->IncrementAccomplishmentValue(MonsterIdOf(demon), "killed", 1);
        ++enemiesKilled;
    }
    if (BehaviorSeenByLens* seen = SeenByLensOf(demon); seen && tool_Lens && tool_Lens->FXController)
        seen->UnregisterLens(tool_Lens->FXController.Get());
    // The heroine's driver may still list the dead demon as a target; it is taken out so that she
    // does not turn to it again.
    if (NiraMovementDemon* driver = niraMovementDemon.Get())
        if (location::Interactable* body = demon ? demon->GetInteractable() : nullptr)
            if (driver->IsDemonNearby() &&
                std::find(driver->demons.begin(), driver->demons.end(), body) != driver->demons.end())
                driver->RemoveDemon(body);
    // If the demon died while it was after a soldier, that soldier is given to another demon.
    auto* monster = dynamic_cast<location::IMonster*>(demon);
    location::IInteractable* target = monster ? monster->GetTargetInteractable() : nullptr;
    if (dynamic_cast<IMonkeySoldier*>(target)) FindDemonToTargetMonkeySoldier(target);
}

// Spawn raises this for the tutorial demon too, so it is part of the spawned count.
void BridgeGameplay::OnDemonSpawned(location::IInteractable* demon) {
    if (data) data->IncrementAccomplishmentValue(MonsterIdOf(demon), "spawned", 1);
    if (BehaviorSeenByLens* seen = SeenByLensOf(demon); seen && tool_Lens && tool_Lens->FXController)
        seen->RegisterLens(tool_Lens->FXController.Get());
}

bool BridgeGameplay::CheckWin() { return data && data->GetScore() >= data->GetTotalScore(); }

bool BridgeGameplay::CheckLose() { return data && data->GetHealth() < 1; }

// --- soldiers and demons meet -------------------------------------------------------------------------

void BridgeGameplay::DoMonkeySoldierEnterTargetRange(location::IInteractable* object) {
    if (!location::IsExactly<MonkeySoldier>(object)) return;
    auto* soldier = dynamic_cast<IMonkeySoldier*>(object);
    // The flag on the soldier lets him draw a demon only on his first entry; leaving the range and
    // coming back does not send a second one.
    if (!soldier || soldier->HasEnteredInteractableDetector()) return;
    soldier->SetHasEnteredInteractableDetector(true);
    FindDemonToTargetMonkeySoldier(object);
}

// A circling demon is preferred, and gets a hostile offscreen indicator that RecycleInteractable
// later removes. Otherwise a newly spawned one is diverted from its lane, without an indicator. If
// there is neither, nothing is sent and no request is kept.
void BridgeGameplay::FindDemonToTargetMonkeySoldier(location::IInteractable* soldier) {
    BridgeDemonManager* demons = demonManager.Get();
    if (!demons || !soldier) return;
    if (IDemon* circling = demons->GetCirclingDemon()) {
        demons->TargetInteractable(circling, soldier);
        if (auto* indicators = location::OffscreenIndicatorManager::Instance())
            if (Demon* body = circling->GetDemon())
                indicators->AddTransformToTrack(body->GetTransform(),
                                                location::OffscreenIndicatorManager::Classification::Hostile,
                                                circling->GetSpriteIndicator(), 0);
        return;
    }
    if (IDemon* fresh = demons->GetNewlySpawnedDemon()) demons->TargetInteractable(fresh, soldier);
}

// Null means any demon without a target, as after a rock drop. An interactable that is not a demon
// leads to no action.
void BridgeGameplay::NextDemonAction(location::IInteractable* demon) {
    BridgeDemonManager* demons = demonManager.Get();
    if (!demons) return;
    IDemon* next = demon ? dynamic_cast<IDemon*>(demon) : demons->GetTargetlessDemon();
    if (next) demons->StartCircling(next);
}

// --- the level scroll --------------------------------------------------------------------------------

void BridgeGameplay::ScrollToBridgeTip() {
    core::LevelScroller* scroller = levelScroller.Get();
    BridgeDemonManager* demons = demonManager.Get();
    if (!data || !scroller || !demons || data->GetScore() < 2) return;
    engine::Transform* tip = demons->BridgeTip();
    if (!tip) return;
    const bool final = data->GetTotalScore() - data->GetScore() < 1 || data->GetHealth() < 1;
    const float speed = final ? GAMEOVER_LEVEL_SCROLL_SPEED : GAME_LEVEL_SCROLL_SPEED;
    const float offset =
        BridgeConstants::BridgeRockLength * (final ? WIN_BRIDGE_TIP_SCROLL_OFFSET_Z : GAME_BRIDGE_TIP_SCROLL_OFFSET_Z);
    scroller->SetTargetZ(-(tip->LocalPosition().z - offset));
    scroller->SetSpeed(speed);
    // Bound before StartMove, so that a scroll which is already at its target still reports. After
    // the winning rock, this report is what leads to the win being evaluated.
    scroller->OnTargetReached = engine::Bind(this, &BridgeGameplay::DoLevelScrollTargetReached);
    scroller->StartMove();
}

void BridgeGameplay::DoLevelScrollTargetReached() {
    // Unbound before the evaluation, so one scroll is reported once.
    if (core::LevelScroller* scroller = levelScroller.Get()) scroller->OnTargetReached = {};
    EvaluateWinLose();
}

void BridgeGameplay::StartLevelScroller() {
    core::LevelScroller* scroller = levelScroller.Get();
    // A scroll that has reached its target has none to go on to.
    if (scroller && scroller->currentTargetType != core::LevelScroller::TargetType::None) scroller->StartMove();
}

void BridgeGameplay::StopLevelScroller() {
    if (core::LevelScroller* scroller = levelScroller.Get()) scroller->StopMove();
}

// --- the heroine's loop ------------------------------------------------------------------------------

engine::Transform* BridgeGameplay::NextBridgeRock() const {
    BridgeMonkeySoldierManager* soldiers = monkeySoldierManager.Get();
    if (!soldiers || soldiers->LanePositionsList().size() < 3) return nullptr;
    const auto& lane = soldiers->LanePositionsList()[2].TargetTransform;
    return lane.empty() ? nullptr : lane.back().Get();
}

// Without a rock the goal falls back to this object's own position. The z offset is taken off in
// both cases, so she stops short of the rock itself.
engine::Vector3 BridgeGameplay::NiraBridgeGoal() const {
    engine::Transform* rock = NextBridgeRock();
    engine::Vector3 goal = rock ? rock->Position() : GetTransform()->Position();
    goal.z -= NIRA_BRIDGE_TIP_SCROLL_OFFSET_Z;
    return goal;
}

void BridgeGameplay::StartNiraMovementBridge() {
    Nira* heroine = GetNira();
    NiraMovementBridge* driver = niraMovementBridge.Get();
    if (!heroine || !driver) return;
    heroine->ClearTarget();
    // Both handlers are in place before the move begins, so a target chosen during that call is
    // not lost.
    driver->OnTargetSelected = engine::Bind(this, &BridgeGameplay::DoNiraBridgeTargetSelected);
    heroine->OnTargetPositionReached = engine::Bind(this, &BridgeGameplay::DoNiraPositionReached);
    MoveNiraToBridgeTip();
}

// The handlers go along with the movement: otherwise a late arrival would restart the loop through
// DoNiraPositionReached during a pause or a turn.
void BridgeGameplay::StopNiraMovementBridge() {
    if (NiraMovementBridge* driver = niraMovementBridge.Get()) {
        driver->OnTargetSelected = {};
        driver->StopMoveToBridgeTip();
    }
    if (Nira* heroine = GetNira()) heroine->OnTargetPositionReached = {};
}

void BridgeGameplay::MoveNiraToBridgeTip() {
    Nira* heroine = GetNira();
    NiraMovementBridge* driver = niraMovementBridge.Get();
    if (!heroine || !driver) return;
    const engine::Vector3 goal = NiraBridgeGoal();
    // No move is started when she already stands at the goal.
    if (heroine->IsTargetPositionReachedFromWorldPosition(goal)) return;
    driver->MoveToBridgeTip(goal, heroine->GetTransform());
}

// Position is local while rotation is in world space, so the two must go to the matching setters.
void BridgeGameplay::DoNiraBridgeTargetSelected(engine::Vector3 localPosition, engine::Quaternion worldRotation) {
    Nira* heroine = GetNira();
    if (!heroine) return;
    heroine->SetFlagRotation(true);
    heroine->SetTargetWorldRotation(worldRotation);
    heroine->SetFlagPosition(true, true);
    heroine->SetTargetLocalPosition(localPosition);
}

void BridgeGameplay::DoNiraPositionReached() { CheckNearbyDemons(); }

// The decision point of the heroine's loop, reached on arrival and from ResumeNira. A nearby demon
// comes before speech, and nothing happens while the game is not active.
void BridgeGameplay::CheckNearbyDemons() {
    if (!IsGameActive()) return;
    Nira* heroine = GetNira();
    NiraMovementDemon* driver = niraMovementDemon.Get();
    if (heroine && driver && driver->IsDemonNearby()) {
        // Bound before FindNextTarget, so that a target picked inside that call finds the fireball
        // handler ready.
        heroine->OnTargetRotationReached = engine::Bind(this, &BridgeGameplay::DoNiraRotationReached);
        driver->FindNextTarget();
        return;
    }
    CheckNiraSpeech();
}

void BridgeGameplay::DoNiraDemonTargetSelected(engine::Transform* target) {
    Nira* heroine = GetNira();
    // Targets offered while she is still on her way are ignored; CheckNearbyDemons looks again
    // once she arrives.
    if (!heroine || !heroine->IsTargetPositionReachedFromWorldPosition(NiraBridgeGoal())) return;
    StopNiraMovementBridge();
    heroine->ClearTarget();
    heroine->OnTargetRotationReached = engine::Bind(this, &BridgeGameplay::DoNiraRotationReached);
    // The position flag is off and the rotation flag on, so she turns on the spot. The end of the
    // turn fires through DoNiraRotationReached.
    heroine->SetFlagPosition(false, false);
    heroine->SetFlagRotation(true);
    heroine->SetTargetRotation(target);
}

void BridgeGameplay::DoNiraRotationReached() {
    if (Nira* heroine = GetNira()) heroine->ExecuteFireball();
}

void BridgeGameplay::SubscribeNiraDemonTarget() {
    if (NiraMovementDemon* driver = niraMovementDemon.Get())
        driver->OnTargetTransformSelected = engine::Bind(this, &BridgeGameplay::DoNiraDemonTargetSelected);
}

void BridgeGameplay::UnsubscribeNiraDemonTarget() {
    if (NiraMovementDemon* driver = niraMovementDemon.Get()) driver->OnTargetTransformSelected = {};
}

void BridgeGameplay::CheckNiraSpeech() {
    const float now = location::GameTimeNow();
    if (now - lastSpeechTime > SPEECH_INTERVAL) {
        // Stored before the remark starts. If she cannot speak, NiraComment comes straight back
        // here through ResumeNira, and the fresh time sends that second pass to the walk instead
        // of another remark.
        lastSpeechTime = now;
        // Raw health beside the share of rocks placed, as the chapter has always weighed them.
        const float score = data ? static_cast<float>(data->GetScore()) : 0;
        const float health = data ? static_cast<float>(data->GetHealth()) : 0;
        // With health 10 and 5 of 11 rocks this gives (10 + 45.5) / 2, about 27.7, so the rocks
        // weigh far more than health.
        const float performance = (health + score / BridgeConstants::ScoreWin * 100) * 0.5f;
        NiraComment(performance > MIN_PERFORMANCE_PERCENTAGE_CONGRATULATE_SPEECH);
        return;
    }
    // She walks on without a shot, so the fireball handler is removed before the walk, whose own
    // rotation could otherwise trigger it.
    if (Nira* heroine = GetNira()) heroine->OnTargetRotationReached = {};
    StartNiraMovementBridge();
}

// The sources of new targets are cut before her current one is cleared, so nothing can hand her
// another in between. It holds no state of its own and may be called repeatedly, as GameOver and
// Cleanup do.
void BridgeGameplay::PauseNira() {
    UnsubscribeNiraDemonTarget();
    StopNiraMovementBridge();
    Nira* heroine = GetNira();
    if (!heroine) return;
    heroine->OnTargetRotationReached = {};
    heroine->SetFlagPosition(false, false);
    heroine->SetFlagRotation(false);
    heroine->ClearTarget();
}

// Only the demon subscription is restored directly; the walk to the rock comes back through
// CheckNearbyDemons and CheckNiraSpeech.
void BridgeGameplay::ResumeNira() {
    SubscribeNiraDemonTarget();
    CheckNearbyDemons();
}

// She stands still for the remark, and the loop resumes when it ends. One draw selects both line
// and face, so the two match.
void BridgeGameplay::NiraComment(bool congratulate) {
    PauseNira();
    Nira* heroine = GetNira();
    if (!heroine) return;
    const bool first = engine::Engine::Current().GetRandom().Value() < 0.5f;
    std::string line;
    FaceAnimation face;
    if (congratulate) {
        line = first ? host::ScriptLocalization::NIRA_MESSAGE_BRIDGE_INGAME_SUCCEEDING_1()
                     : host::ScriptLocalization::NIRA_MESSAGE_BRIDGE_INGAME_SUCCEEDING_2();
        face = first ? FaceAnimation::Determined : FaceAnimation::Happy;
    } else {
        line = first ? host::ScriptLocalization::NIRA_MESSAGE_BRIDGE_INGAME_FAILING_1()
                     : host::ScriptLocalization::NIRA_MESSAGE_BRIDGE_INGAME_FAILING_2();
        face = first ? FaceAnimation::Confused : FaceAnimation::Disgust;
    }
    // The speech may outlast this object, so its end checks the reference before resuming.
    engine::Ref<BridgeGameplay> self(this);
    auto done = [self] {
        if (BridgeGameplay* play = self.Get()) play->ResumeNira();
    };
    // She cannot speak without a camera to face: the loop goes on at once.
    if (!engine::Camera::Main() || line.empty()) {
        done();
        return;
    }
    heroine->SpeakToPlayer(line, SpeechSeconds, face, ActionAnimation::None, done);
}

// --- pause, resume, game over ------------------------------------------------------------------------

void BridgeGameplay::PauseGame() {
    if (!IsGameActive()) return;
    NiraLocationGameplay::PauseGame();
    PauseNira();
    ForEachSpawned(demonManager.Get(), [](location::IInteractable* d) { d->Pause(); });
    if (BridgeDemonManager* demons = demonManager.Get()) demons->PauseSpawn();
    ForEachSpawned(monkeySoldierManager.Get(), [](location::IInteractable* s) { s->Pause(); });
    if (BridgeMonkeySoldierManager* soldiers = monkeySoldierManager.Get()) soldiers->PauseSpawn();
    StopLevelScroller();
}

void BridgeGameplay::ResumeGame() {
    if (IsGameActive()) return;
    NiraLocationGameplay::ResumeGame();
    // Must follow the base call: CheckNearbyDemons returns at once while the game is not active,
    // and her loop would not start again.
    ResumeNira();
    ForEachSpawned(demonManager.Get(), [](location::IInteractable* d) { d->Resume(); });
    if (BridgeDemonManager* demons = demonManager.Get()) demons->ResumeSpawn();
    ForEachSpawned(monkeySoldierManager.Get(), [](location::IInteractable* s) { s->Resume(); });
    if (BridgeMonkeySoldierManager* soldiers = monkeySoldierManager.Get()) soldiers->ResumeSpawn();
    StartLevelScroller();
}

void BridgeGameplay::GameOver(Callback callback) {
    NiraLocationGameplay::GameOver(std::move(callback));
    // Spawning stops before the handlers are removed and the heroine is hidden, so no new demon or
    // soldier enters a game that is ending.
    if (BridgeDemonManager* demons = demonManager.Get()) demons->StopSpawnInteractables(false);
    if (BridgeMonkeySoldierManager* soldiers = monkeySoldierManager.Get()) soldiers->StopSpawnInteractables(false);
    if (auto* hud = dynamic_cast<BridgeGameplayUI*>(gameplayUI.Get()); hud && data)
        data->OnUpdate -= engine::Bind(hud, &BridgeGameplayUI::DoDataUpdate);
    UnsubscribeInteractables();
    // Clears her handlers before she is deactivated and before the drivers are cleaned up, so
    // neither step can set off another turn or walk.
    PauseNira();
    if (Nira* heroine = GetNira()) heroine->SetActive(false);
    if (NiraMovementBridge* driver = niraMovementBridge.Get()) driver->Cleanup();
    if (NiraMovementDemon* driver = niraMovementDemon.Get()) driver->Cleanup();
    StopLevelScroller();
    // The length of the game is the current game time less the start time: a start at 12 and an
    // end at 95 give 83.
    if (data) data->SetAccomplishmentDuration(location::GameTimeNow() - time_GameStart);
}

// Can follow GameOver, which has already cleared much of the same. The handlers are cleared again
// here, which also covers a game left before its end, and the kill count returns to 0.
void BridgeGameplay::Cleanup() {
    NiraLocationGameplay::Cleanup();
    if (Nira* heroine = GetNira()) heroine->Cleanup();
    UnsubscribeInteractables();
    PauseNira();
    enemiesKilled = 0;
}

}  // namespace chapters
