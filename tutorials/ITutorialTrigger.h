#pragma once
#include "engine/core/Delegate.h"
#include "tutorials/GameEvent.h"

namespace tutorials {

// Decides, from the game events offered to it, when its tutorial is to be shown.
class ITutorialTrigger {
public:
    virtual ~ITutorialTrigger() = default;

    // What to do when the trigger fires; the sequencer replaces it when it adopts the trigger.
    engine::Delegate<void()> OnTriggered;

    // Offers one game event to the trigger.
    virtual void RegisterEvent(GameEvent gameEvent) = 0;
};

}  // namespace tutorials
