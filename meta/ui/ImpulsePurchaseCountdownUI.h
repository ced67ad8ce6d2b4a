#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"

namespace meta {

// The impulse offer's countdown: each frame takes the frame's game time off the time left and
// reports it, then reports the end once. It runs on its object, so deactivating the object ends it
// without an end report.
class ImpulsePurchaseCountdownUI : public engine::Component {
public:
    // Stops a running countdown and starts one of `time` seconds; the first step runs at once.
    void SetCountdown(float time, engine::Delegate<void(float)> onUpdate,
                      engine::Delegate<void()> onCompleted);

    float TimeLeft() const { return _timeLeft; }

private:
    engine::Routine Countdown();

    float _timeLeft = 0;
    engine::Delegate<void(float)> _onUpdate;
    engine::Delegate<void()> _onCompleted;
    engine::RoutineHandle _routine;
};

}  // namespace meta
