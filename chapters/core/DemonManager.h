#pragma once
#include "chapters/core/ChapterCharacterManager.h"
#include "location/core/EnemyManager.h"

namespace chapters {

// The base of the chapters' demon managers: a killed demon goes back into the pool with a death
// effect, and one that reached its target attacks it.
class DemonManager : public ChapterCharacterManager<location::EnemyManager> {
public:
    static constexpr int flyPercentage = 50;
    static constexpr int flyChanceMin = 0;
    static constexpr int flyChanceMax = 100;
    static constexpr int walkPercentage = 50;
    static constexpr int walkChanceMin = 0;
    static constexpr int walkChanceMax = 100;

    virtual void DoKilled(location::IInteractable* interactable, location::IInteractable* other);
    virtual void DoTargetReached(location::IInteractable* interactable, location::IInteractable* other);
};

}  // namespace chapters
