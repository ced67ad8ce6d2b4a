#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// The clocks a scheduler reads; owned by the engine.
struct RoutineClock {
    long long frame = 0;
    long long fixedSteps = 0;
    double gameTime = 0;
    double realTime = 0;
};

// Runs every routine of one engine. Routines are resumed from a snapshot of the list, so a routine
// may start or stop any routine (itself included) while it runs.
//
// A routine started by awaiting it (`co_await Child()`) belongs to the routine that awaits it: it
// may hold references to that routine's locals, so stopping the parent ends the chain of nested
// routines first, innermost first. A routine awaited through a `RoutineHandle` was started by
// someone else and is not stopped with the routine that waits for it.
class RoutineScheduler {
public:
    enum class Pass { Frame, FixedStep, EndOfFrame };

    explicit RoutineScheduler(const RoutineClock& clock) : _clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine on `owner` and runs its first step at once. Returns its id, or 0 when it
    // ended within that first step.
    int Start(Routine routine, Component* owner);
    // Starts `child` on the owner of routine `parentId` as the routine that parent awaits.
    int StartNested(Routine child, int parentId);
    void Stop(int id);
    void StopAllOf(Component* owner);
    bool IsRunning(int id) const;
    void Tick(Pass pass);
    size_t Count() const { return _byId.size(); }
    // Ends every routine without running it further (engine teardown).
    void Clear();

    long long CurrentFrame() const { return _clock.frame; }
    long long CurrentFixedStep() const { return _clock.fixedSteps; }
    double GameTime() const { return _clock.gameTime; }
    double RealTime() const { return _clock.realTime; }
    Component* OwnerOf(int id) const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        Ref<Component> ownerRef;
        int id = 0;
        int child = 0;  // the nested routine this one started by awaiting it, while it waits
        bool running = false;
        bool stopped = false;
        bool finished = false;
    };

    bool IsDue(const Entry& e, Pass pass) const;
    Entry* ChildOf(const Entry* e) const;
    void Resume(Entry* e);
    void Finish(Entry* e, bool resumeWaiters);
    void Compact();

    const RoutineClock& _clock;
    std::vector<Entry*> _list;
    std::unordered_map<int, Entry*> _byId;
    std::unordered_map<int, std::vector<int>> _waitingOn;  // routine id -> routines awaiting it
    int _nextId = 1;
    bool _needsCompact = false;
};

}  // namespace engine
