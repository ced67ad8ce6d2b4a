#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace runner {

class DashvaleGameController;

// The contract between the run and a villain of a villain level: the run initialises it and
// listens for its defeat; a stopped villain never reports one.
class DashvaleVillainBase : public engine::Component {
public:
    engine::Delegate<void()> OnDefeated;

    virtual void Init(DashvaleGameController* gameController) = 0;
    virtual void Stop() { _stopped = true; }
    bool IsStopped() const { return _stopped; }

    // Raises OnDefeated unless stopped.
    void Defeat() {
        if (!_stopped && OnDefeated) OnDefeated();
    }

protected:
    bool _stopped = false;
};

}  // namespace runner
