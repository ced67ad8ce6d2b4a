#pragma once
#include <memory>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/TimedAction.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"

namespace core {

// The one component through which game-layer code runs work each frame, each fixed step and late
// in each frame, and schedules actions at a game time. Reached through `InstanceLazy`; it sets
// itself up when created and survives scene loads.
//
// Walks go from the last entry down to the first, by index, over the live list: the callback
// registered last runs first, one added during a walk waits for the next walk, and indexes that a
// removal pushed past the end are skipped. A callback that throws ends its list's walk for that
// frame (logged). Main thread only.
class UpdateManager : public ComponentSingleton<UpdateManager> {
public:
    using Callback = engine::Handler<void()>;
    using TimedActionHandle = std::shared_ptr<TimedAction>;

    void WhenCreated() override;
    void Setup() override;
    void Cleanup() override;

    void EachFrame() override;
    void EachFixedStep() override;
    void EachLateFrame() override;

    // Adds the callback unless an equal one (same target and method) is already there.
    void RegisterUpdate(Callback update) { Register(_listUpdate, std::move(update)); }
    void RegisterFixedStep(Callback fixedUpdate) { Register(_listFixedStep, std::move(fixedUpdate)); }
    void RegisterLateFrame(Callback lateUpdate) { Register(_listLateFrame, std::move(lateUpdate)); }
    // Removes the first equal callback, if any.
    void UnregisterUpdate(const Callback& update) { Unregister(_listUpdate, update); }
    void UnregisterFixedStep(const Callback& fixedUpdate) { Unregister(_listFixedStep, fixedUpdate); }
    void UnregisterLateFrame(const Callback& lateUpdate) { Unregister(_listLateFrame, lateUpdate); }

    // Schedules at game time `time`; appended, so the same action may be scheduled many times.
    TimedActionHandle AbsoluteTimeUpdate(float time, Callback action) {
        return Schedule(_timedUpdate, time, std::move(action));
    }
    TimedActionHandle AbsoluteTimeFixedStep(float time, Callback action) {
        return Schedule(_timedFixedStep, time, std::move(action));
    }
    TimedActionHandle AbsoluteTimeLateFrame(float time, Callback action) {
        return Schedule(_timedLateFrame, time, std::move(action));
    }
    // At now + seconds (now: the game time at the call).
    TimedActionHandle RelativeTimeUpdate(float seconds, Callback action) {
        return AbsoluteTimeUpdate(Now() + seconds, std::move(action));
    }
    TimedActionHandle RelativeTimeFixedStep(float seconds, Callback action) {
        return AbsoluteTimeFixedStep(Now() + seconds, std::move(action));
    }
    TimedActionHandle RelativeTimeLateFrame(float seconds, Callback action) {
        return AbsoluteTimeLateFrame(Now() + seconds, std::move(action));
    }
    // At now: the next walk of the list.
    TimedActionHandle NextTimeUpdate(Callback action) { return AbsoluteTimeUpdate(Now(), std::move(action)); }
    TimedActionHandle NextTimeFixedStep(Callback action) {
        return AbsoluteTimeFixedStep(Now(), std::move(action));
    }
    TimedActionHandle NextTimeLateFrame(Callback action) {
        return AbsoluteTimeLateFrame(Now(), std::move(action));
    }
    // Removes the handle from its list; null or absent handles are ignored.
    void CancelTimedActionUpdate(const TimedActionHandle& timedAction) { Cancel(_timedUpdate, timedAction); }
    void CancelTimedActionFixedStep(const TimedActionHandle& timedAction) {
        Cancel(_timedFixedStep, timedAction);
    }
    void CancelTimedActionLateFrame(const TimedActionHandle& timedAction) {
        Cancel(_timedLateFrame, timedAction);
    }

    // Routines on the dispatcher live across scene loads, as long as it does.
    engine::RoutineHandle StartCR(engine::Routine routine) { return StartRoutine(std::move(routine)); }
    void StopCR(const engine::RoutineHandle& handle) { StopRoutine(handle); }

protected:
    void ProcessUpdate() { Walk(_listUpdate); }
    void ProcessFixedStep() { Walk(_listFixedStep); }
    void ProcessLateFrame() { Walk(_listLateFrame); }
    void ProcessUpdateTimedAction() { WalkTimed(_timedUpdate); }
    void ProcessFixedStepTimedAction() { WalkTimed(_timedFixedStep); }
    void ProcessLateFrameTimedAction() { WalkTimed(_timedLateFrame); }

private:
    static float Now();
    static void Register(std::vector<Callback>& list, Callback callback);
    static void Unregister(std::vector<Callback>& list, const Callback& callback);
    static TimedActionHandle Schedule(std::vector<TimedActionHandle>& list, float time, Callback action);
    static void Cancel(std::vector<TimedActionHandle>& list, const TimedActionHandle& handle);
    static void Walk(std::vector<Callback>& list);
    static void WalkTimed(std::vector<TimedActionHandle>& list);

    std::vector<Callback> _listUpdate;
    std::vector<Callback> _listFixedStep;
    std::vector<Callback> _listLateFrame;
    std::vector<TimedActionHandle> _timedUpdate;
    std::vector<TimedActionHandle> _timedFixedStep;
    std::vector<TimedActionHandle> _timedLateFrame;
};

}  // namespace core
