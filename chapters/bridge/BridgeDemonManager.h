#pragma once
#include "chapters/core/DemonManager.h"

namespace chapters {

class IDemon;

// The Bridge chapter's demons: they fly along the lanes towards the bridge tip and circle above
// it until a soldier comes within reach, then go for him.
class BridgeDemonManager : public DemonManager {
public:
    static constexpr float DEMON_CIRCLING_OFFSET_Z = 5.0f;
    static constexpr float MOVE_TO_BRIDGE_TIP_SPEED_MULTIPLIER = 2.0f;
    static constexpr float MOVE_TO_MONKEY_SOLDIER_SPEED_MULTIPLIER = 1.4f;
    static constexpr float CirclingRadius = 6;
    static constexpr float LaneEndReach = 8;
    static constexpr float SoldierReach = 0.5f;

    int MaxSimulatenousInteractables() const override;
    int killPoints() const override;
    virtual float DemonCirclingOffsetZ() const { return DEMON_CIRCLING_OFFSET_Z; }

    void StartSpawn() override;
    int GetRandomLaneIndex() override;
    void Spawn() override;
    void DoTargetReached(location::IInteractable* demon, location::IInteractable* other) override;
    void RecycleInteractable(location::IInteractable* interactable) override;

    void StartCircling(IDemon* demon);
    IDemon* GetCirclingDemon() const;
    IDemon* GetNewlySpawnedDemon() const;
    IDemon* GetTargetlessDemon() const;
    void TargetInteractable(IDemon* demon, location::IInteractable* soldier);
    void ShowSpendablesIndicator(IDemon* demon);
    void HideSpendablesIndicator(IDemon* demon);

    // The end of lane 0: the bridge tip the demons circle above.
    engine::Transform* BridgeTip() const;
    engine::Vector3 CirclingOffset() const;

private:
    template <class Pred>
    IDemon* FirstDemon(Pred pred) const;
};

}  // namespace chapters
