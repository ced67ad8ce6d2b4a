#pragma once
#include "selector/legacy/GameSpawnManager.h"

namespace selector {

// The spawner of the legacy game scenes: its games collection is the legacy data manager's, taken
// when a legacy game scene sets it up, and that set-up is also its start.
class GameSpawnManagerLegacy : public GameSpawnManager {
public:
    // Takes the games collection from the legacy data manager, then the base's start step.
    void Setup() override;

    void WhenStarted() override {}
    // Lets go of the content loader's events, then the base's.
    void WhenDestroyed() override;
};

}  // namespace selector
