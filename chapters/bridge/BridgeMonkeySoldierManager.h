#pragma once
#include <memory>

#include "chapters/core/MonkeySoldierManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "chapters/core/abilities/IShieldSpendableAbility.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace chapters {

class IMonkeySoldier;
class IShieldSpendableAbility;

// Spawns the soldiers that build the bridge: each takes a rock at its lane's second point, carries
// it to the tip and throws it; the rock becomes a new piece of the bridge and the tip (the last
// point of every lane) moves one rock length on.
class BridgeMonkeySoldierManager : public MonkeySoldierManager {
public:
    engine::Ref<engine::Transform> BridgeRoot;
    std::shared_ptr<engine::AudioClip> _sfxPositiveAlert;

    int BridgeRockCount() const { return bridgeRockCount; }

    int killPoints() const override;
    void AssignShield(IShieldSpendableAbility* shield);
    void Spawn() override;
    void RecycleInteractable(location::IInteractable* interactable) override;
    void SpawnFriendKilledTextPopup(const engine::Vector3& killPosition) override;
    void DoTargetReached(location::IInteractable* soldier, location::IInteractable* other) override;
    void DoPickupRock(location::IInteractable* soldier) override;
    void DoDropRock(location::IInteractable* soldier, location::IInteractable* other) override;
    void DoKillInteractableStart(location::IInteractable* soldier);

    void AddBridgeTipPosition();
    void SubtractBridgeTipPosition();

private:
    void PickupRockStart(engine::Ref<location::Interactable> soldier);
    void PickupRockDone(engine::Ref<location::Interactable> soldier);
    void DoDropRockDone(engine::Ref<location::Interactable> soldier, engine::Ref<location::Interactable> other,
                        engine::Ref<engine::SceneObject> rock, engine::Vector3 worldPosition);
    void SetRockPosition(engine::Ref<location::Interactable> soldier, engine::Ref<location::Interactable> other,
                         engine::Ref<engine::SceneObject> rock, engine::Vector3 target);
    void InterruptDropRock(IMonkeySoldier* soldier);
    void MoveBridgeTip(float distance);

    engine::Ref<IShieldSpendableAbility> _shieldSpendable;
    int bridgeRockCount = 0;
};

}  // namespace chapters
