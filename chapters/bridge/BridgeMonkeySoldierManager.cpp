/*
 * Spawns soldiers from a pool and sends each along a lane: to the second point to lift a rock,
 * then to the last point to throw it onto the bridge. Callbacks chain the steps: reaching a point
 * starts an animation, whose progress or end starts the next step. The tip, the last point of each
 * lane, moves forward with bridgeRockCount as a throw begins, and a death in mid-throw is handled
 * by taking that step back. The base class hears of a drop once the rock lies in place, or at the
 * throw's end if there is no rock.
 */
#include "chapters/bridge/BridgeMonkeySoldierManager.h"

#include <string>

#include "chapters/bridge/BridgeConstants.h"
#include "chapters/core/IMonkeySoldier.h"
#include "chapters/core/MonkeySoldier.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "host/log/DeveloperLog.h"
#include "location/core/FactoryPool.h"
#include "location/core/Interactable.h"
#include "location/core/OffscreenIndicatorManager.h"
#include "location/core/ScorePopup.h"

namespace chapters {

namespace {

// One lift waits on this state twice: at RockTakenAt the rock is spawned, at the end the soldier
// walks on.
constexpr const char* LiftRockState = "AN_LiftRock";
constexpr float RockTakenAt = 0.3f;
constexpr float RockPlacingSeconds = 0.4f;

// Null in gives null out, so callers need just one test for both a missing object and one that is
// no soldier.
IMonkeySoldier* SoldierOf(location::IInteractable* i) { return dynamic_cast<IMonkeySoldier*>(i); }

location::Interactable* AsInteractable(location::IInteractable* i) { return i ? i->GetInteractable() : nullptr; }

}  // namespace

// The same constant is shown by SpawnFriendKilledTextPopup; change both together, or the popup and
// the points differ.
int BridgeMonkeySoldierManager::killPoints() const { return BridgeConstants::HealthDeduct; }

// Kept for Spawn, which hands it to each new soldier; those already spawned are not touched here.
void BridgeMonkeySoldierManager::AssignShield(IShieldSpendableAbility* shield) { _shieldSpendable = shield; }

void BridgeMonkeySoldierManager::Spawn() {
    // The last lane is never walked by soldiers: with fewer than two there is none to spawn on.
    const int laneCount = static_cast<int>(lanePositions.size());
    if (laneCount < 2) {
        host::DeveloperLog::LogError(GetSceneObject()->Name() + ": soldiers need at least two lanes");
        return;
    }
    location::FactoryPool* pool = factoryPool.Get();
    engine::SceneObject* object = pool ? pool->GetNew() : nullptr;
    auto* soldier = object ? object->GetComponent<MonkeySoldier>() : nullptr;
    if (!soldier) {
        host::DeveloperLog::LogError(GetSceneObject()->Name() + ": the pool gave no soldier; the spawn is aborted");
        return;
    }
    engine::Random& random = engine::Engine::Current().GetRandom();
    // The upper bound is not drawn: three lanes give 0 or 1, two lanes give 0.
    const int lane = random.Range(0, laneCount - 1);
    const float height = random.Range(spawnOptions.MinSpawnHeight, spawnOptions.MaxSpawnHeight);
    const auto& points = lanePositions[static_cast<size_t>(lane)].TargetTransform;
    const engine::Vector3 raise{0, height, 0};

    // A pooled soldier may have been used before, so he is cleared ahead of the handlers and
    // targets set below.
    soldier->Clear();
    soldier->OnKillInteractableStart() = engine::Bind(this, &BridgeMonkeySoldierManager::DoKillInteractableStart);
    soldier->AssignShield(_shieldSpendable.Get());
    // A lane without a usable first point starts him at the manager's own position.
    const engine::Vector3 start = !points.empty() && points[0] ? points[0]->Position() : GetTransform()->Position();
    soldier->SetPosition(start + raise);
    if (points.size() > 1 && points[1]) {
        engine::Vector3 look = points[1]->Position();
        // Looks at the next point from his own height, so that he stays level: with a start at y 1
        // and a height of 0.2, he looks at y 1.2.
        look.y = start.y + height;
        soldier->SetLookAt(look);
    }
    const size_t last = points.empty() ? 0 : points.size() - 1;
    // Point 0 is the start, so targets begin at 1. With three points, point 1 carries the pick-up
    // and point 2 is flagged as last; with two, point 1 is the pick-up and none is flagged.
    for (size_t i = 1; i < points.size(); ++i) {
        location::IInteractable::Finished callback;
        if (i == 1) callback = engine::Bind(this, &BridgeMonkeySoldierManager::DoPickupRock);
        soldier->SetTarget(points[i].Get(), i == last && i > 1, raise, std::move(callback));
    }
    soldier->SetSpeed(random.Range(spawnOptions.MinMoveSpeed, spawnOptions.MaxMoveSpeed), engine::Ease::Linear);
    soldier->PlayMovementAnimation(std::string("Walk"));
    soldier->OnKilled = engine::Bind(this, &BridgeMonkeySoldierManager::DoKilled);
    soldier->OnTargetReached = engine::Bind(this, &BridgeMonkeySoldierManager::DoTargetReached);

    PlaySpawnFX(soldier->GetTransform()->Position());
    if (auto* indicators = location::OffscreenIndicatorManager::Instance())
        indicators->AddTransformToTrack(soldier->GetTransform(), location::OffscreenIndicatorManager::Classification::Friendly,
                                        soldier->GetSpriteIndicator(), 0);
    // Comes last, so that listeners receive a soldier whose lane, speed and handlers are already
    // set.
    if (OnInteractableSpawned) OnInteractableSpawned(soldier);
}

void BridgeMonkeySoldierManager::RecycleInteractable(location::IInteractable* interactable) {
    // The indicator goes first, while the transform still belongs to this soldier; otherwise it
    // would go on tracking a recycled object.
    if (auto* indicators = location::OffscreenIndicatorManager::Instance(); indicators && interactable)
        indicators->RemoveTransformToTrack(interactable->GetTransform());
    MonkeySoldierManager::RecycleInteractable(interactable);
}

void BridgeMonkeySoldierManager::SpawnFriendKilledTextPopup(const engine::Vector3& killPosition) {
    // Appended, not "c" + a temporary: that makes GCC 12 warn falsely (-Wrestrict).
    location::SpawnScorePopup(popupMessageFactory.Get(), GetTransform(), killPosition + engine::Vector3{0, 0.75f, 0},
                              std::string("-").append(std::to_string(BridgeConstants::HealthDeduct)));
}

// --- the rock ----------------------------------------------------------------------------------

void BridgeMonkeySoldierManager::DoPickupRock(location::IInteractable* interactable) {
    IMonkeySoldier* soldier = SoldierOf(interactable);
    location::Interactable* body = AsInteractable(interactable);
    if (!soldier || !body) return;
    // He stands still for the whole lift; PickupRockDone sets him walking again.
    soldier->StopMove();
    soldier->PlayActionAnimation(std::string("LiftRock"));
    engine::Ref<location::Interactable> held(body);
    body->OnAnimationFinished(LiftRockState, RockTakenAt, true,
                              engine::Bind(this, [this, held] { PickupRockStart(held); }));
}

void BridgeMonkeySoldierManager::PickupRockStart(engine::Ref<location::Interactable> held) {
    location::Interactable* body = held.Get();
    IMonkeySoldier* soldier = SoldierOf(body);
    // Time has passed since the wait began, so the soldier is looked up again and the chain ends
    // here if he is gone.
    if (!soldier) return;
    soldier->SpawnRandomRock();
    body->OnAnimationFinished(LiftRockState, false, engine::Bind(this, [this, held] { PickupRockDone(held); }));
}

void BridgeMonkeySoldierManager::PickupRockDone(engine::Ref<location::Interactable> held) {
    if (IMonkeySoldier* soldier = SoldierOf(held.Get())) soldier->StartMove();
}

void BridgeMonkeySoldierManager::DoTargetReached(location::IInteractable* soldier, location::IInteractable* other) {
    DoDropRock(soldier, other);
}

void BridgeMonkeySoldierManager::DoDropRock(location::IInteractable* interactable, location::IInteractable* other) {
    IMonkeySoldier* soldier = SoldierOf(interactable);
    location::Interactable* body = AsInteractable(interactable);
    if (!soldier || !body) return;
    // DoKillInteractableStart reads this flag to tell whether a death has a begun throw to undo.
    soldier->SetIsDroppingRock(true);
    engine::Transform* t = body->GetTransform();
    const engine::Vector3 euler = t->LocalRotation().EulerAngles();
    // Only the yaw is cleared; pitch and roll stay. He then faces along his parent's z axis, which
    // the choice of a left or right throw below relies on.
    t->SetLocalRotation(engine::Quaternion::Euler(euler.x, 0, euler.z));
    soldier->StopMove();
    // The tip moves on as the throw begins, not when the rock lands. DoDropRockDone allows for
    // this when it works out the rock's place, and InterruptDropRock takes the step back.
    AddBridgeTipPosition();

    // The throw takes the rock from the soldier: killed mid-throw, he gets it back and it bursts
    // with his death.
    engine::Ref<engine::SceneObject> rock(soldier->GetRock());
    soldier->ClearRock();
    const engine::Vector3 local = t->LocalPosition();
    const engine::Vector3 world = t->Position();
    // The side of the parent's origin he stands on picks the throw: x 1.5 throws left, x -1.5 or 0
    // throws right.
    const bool left = local.x > 0;
    soldier->PlayActionAnimation(std::string(left ? "ThrowRockLeft" : "ThrowRockRight"));
    engine::Ref<location::Interactable> held(body);
    engine::Ref<location::Interactable> otherRef(AsInteractable(other));
    // Replaces the soldier's own wait for the same state.
    body->OnAnimationFinished(left ? "AN_ThrowRockLeft" : "AN_ThrowRockRight", true,
                              engine::Bind(this, [this, held, otherRef, rock, world] {
                                  DoDropRockDone(held, otherRef, rock, world);
                              }));
}

void BridgeMonkeySoldierManager::DoDropRockDone(engine::Ref<location::Interactable> held,
                                                engine::Ref<location::Interactable> other,
                                                engine::Ref<engine::SceneObject> rock, engine::Vector3 worldPosition) {
    IMonkeySoldier* soldier = SoldierOf(held.Get());
    // A soldier who is dying places nothing and scores nothing; InterruptDropRock deals with his
    // rock.
    if (!soldier || soldier->GetIsDying()) return;

    engine::Transform* tipPoint = nullptr;
    if (lanePositions.size() > 2 && lanePositions[2].TargetTransform.size() > 2)
        tipPoint = lanePositions[2].TargetTransform[2].Get();
    if (!tipPoint) {
        host::DeveloperLog::LogError(GetSceneObject()->Name() + ": lane 2 has no third point to place the rock at");
    }
    engine::Vector3 target = tipPoint ? tipPoint->LocalPosition() : engine::Vector3::Zero();
    // The tip has already moved on for this throw, so the rock goes 2 behind it: a tip at z 12
    // puts it at z 10. Without a tip point it goes to (0, 0, -2), and the drop still counts.
    target.z -= 2;

    if (engine::SceneObject* r = rock.Get()) {
        engine::Transform* rt = r->GetTransform();
        // Ends any tween still running on the rock, which would otherwise pull against the two
        // started below.
        engine::TweenManager::Kill(rt);
        const engine::Vector3 scale = rt->LocalScale() * BridgeConstants::BridgeRockLength;
        engine::TweenShortcuts::LocalMove(*rt, target, RockPlacingSeconds)
            ->OnComplete(engine::Bind(this, [this, held, other, rock, target] { SetRockPosition(held, other, rock, target); }));
        engine::TweenShortcuts::Scale(*rt, scale, RockPlacingSeconds);
        // The move's target is a local position, so the rock must hang under BridgeRoot to end up
        // in the right place.
        rt->SetParent(BridgeRoot.Get(), true);
    }

    PlaySelfDestructFX(worldPosition);
    InteractableTargetReached(held.Get(), other.Get());

    if (engine::AudioSource* source = NextAvailableAudioSource()) {
        source->GetTransform()->SetPosition(tipPoint ? tipPoint->Position() : GetTransform()->Position());
        source->SetClip(_sfxPositiveAlert);
        source->Play();
    }
    // Without a rock to place, the drop still counts once the throw has ended.
    if (!rock) MonkeySoldierManager::DoDropRock(held.Get(), other.Get());
}

void BridgeMonkeySoldierManager::SetRockPosition(engine::Ref<location::Interactable> held,
                                                 engine::Ref<location::Interactable> other,
                                                 engine::Ref<engine::SceneObject> rock, engine::Vector3 target) {
    if (engine::SceneObject* r = rock.Get()) {
        // Sets the exact end pose, whatever the tween left. A rock that vanished on the way skips
        // this, but its drop is still counted below.
        r->GetTransform()->SetLocalPosition(target);
        r->GetTransform()->SetRotation(engine::Quaternion::Euler(0, -90, 180));
    }
    // The class name is needed: a plain DoDropRock would call this class's own and start a second
    // throw.
    MonkeySoldierManager::DoDropRock(held.Get(), other.Get());
}

void BridgeMonkeySoldierManager::DoKillInteractableStart(location::IInteractable* interactable) {
    IMonkeySoldier* soldier = SoldierOf(interactable);
    if (soldier && soldier->IsDroppingRock()) InterruptDropRock(soldier);
}

void BridgeMonkeySoldierManager::InterruptDropRock(IMonkeySoldier* soldier) {
    // A kill that has started but does not leave him dying must not disturb the throw.
    if (!soldier->GetIsDying()) return;
    SubtractBridgeTipPosition();
    // Cleared so that a second call for the same death cannot move the tip back twice.
    soldier->SetIsDroppingRock(false);
    soldier->ReassignClearedRock();
}

// --- the tip -------------------------------------------------------------------------------------

void BridgeMonkeySoldierManager::AddBridgeTipPosition() {
    // At ScoreWin the bridge is full: the throw that raises the count to it still moves the tip,
    // later ones change nothing.
    if (bridgeRockCount == BridgeConstants::ScoreWin) return;
    ++bridgeRockCount;
    MoveBridgeTip(BridgeConstants::BridgeRockLength);
}

void BridgeMonkeySoldierManager::SubtractBridgeTipPosition() {
    // Below ScoreWin this undoes one AddBridgeTipPosition by the same length, so count and tip
    // stay in step.
    if (bridgeRockCount == BridgeConstants::ScoreWin) return;
    --bridgeRockCount;
    MoveBridgeTip(-BridgeConstants::BridgeRockLength);
}

void BridgeMonkeySoldierManager::MoveBridgeTip(float distance) {
    // Every lane is moved, also the last one, where no soldier walks, since DoDropRockDone reads
    // the rock's place from lane 2. Lanes without points or with an empty last point are passed
    // over.
    for (const auto& lane : lanePositions) {
        if (lane.TargetTransform.empty()) continue;
        engine::Transform* tip = lane.TargetTransform.back().Get();
        if (!tip) continue;
        engine::Vector3 p = tip->LocalPosition();
        p.z += distance;
        tip->SetLocalPosition(p);
    }
}

}  // namespace chapters
