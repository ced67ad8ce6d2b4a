#pragma once
#include "chapters/core/DemonManager.h"
#include "chapters/goldencircle/GoldenCircleConstants.h"

namespace chapters {

// Sends demons along a drawn lane to the heroine, flying (half of them, at a drawn height) or on
// the ground walking or crawling; the player's kills show the kill popup.
class GoldenCircleDemonManager : public DemonManager {
public:
    int MaxSimulatenousInteractables() const override { return GoldenCircleConstants::MaxSimulatenousDemons; }
    int killPoints() const override { return GoldenCircleConstants::ScoreAdd; }

    void Spawn() override;
    void EnemyKilled(location::IInteractable* killed, location::IInteractable* killer) override;
    void RecycleInteractable(location::IInteractable* interactable) override;

    // The killer is an ability the player owns.
    static bool IsPlayerKill(location::IInteractable* killer);
};

}  // namespace chapters
