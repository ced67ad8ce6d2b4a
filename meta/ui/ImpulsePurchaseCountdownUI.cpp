/*
 * Runs a countdown as a routine; a restart replaces the time, both handlers and the routine
 * together, so they stay matched.
 */
#include "meta/ui/ImpulsePurchaseCountdownUI.h"

#include "engine/core/Engine.h"

namespace meta {

void ImpulsePurchaseCountdownUI::SetCountdown(float time, engine::Delegate<void(float)> onUpdate,
                                              engine::Delegate<void()> onCompleted) {
    if (_routine) StopRoutine(_routine);
    _routine = {};
    _timeLeft = time;
    _onUpdate = std::move(onUpdate);
    _onCompleted = std::move(onCompleted);
    _routine = StartRoutine(Countdown());
}

engine::Routine ImpulsePurchaseCountdownUI::Countdown() {
    while (_timeLeft > 0) {
        _timeLeft -= engine::Engine::Current().DeltaTime();
        // From a copy: a handler may start the next countdown.
        if (engine::Delegate<void(float)> update = _onUpdate) update(_timeLeft);
        co_await engine::NextFrame{};
    }
    // Cleared before the end report, so a handler that calls SetCountdown does not stop the
    // routine it is called from.
    _routine = {};
    if (engine::Delegate<void()> completed = _onCompleted) completed();
}

}  // namespace meta
