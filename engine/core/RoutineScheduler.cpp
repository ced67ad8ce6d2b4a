/*
 * Drives coroutines frame by frame. Starting a routine takes over its coroutine handle and runs
 * its first step; each `co_await` then leaves a wait state in the coroutine's promise and
 * suspends. Ticking a pass checks those states and resumes what is due. Finishing destroys the
 * coroutine frame and wakes or releases the routines waiting on its id, while the entry itself
 * stays allocated until a compaction or the final clear. Links between routines are ids looked up
 * on use, so one that has ended is simply not found.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// The entry is in the list, the id map and the owner's list before the first step runs, so that
// step can already start nested routines or stop itself by id.
int RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine) return 0;
    auto* e = new Entry();
    e->handle = routine.Release();
    e->owner = owner;
    e->ownerRef = owner;
    // Ids count up from 1, which leaves 0 free to mean "no routine".
    e->id = _nextId++;
    e->handle.promise().scheduler = this;
    e->handle.promise().id = e->id;
    _list.push_back(e);
    _byId[e->id] = e;
    if (owner) owner->_routines.push_back(e->id);
    int id = e->id;
    Resume(e);
    // A routine that ended or was stopped in its first step has already left `_byId`, so the
    // caller gets 0.
    return _byId.count(id) ? id : 0;
}

int RoutineScheduler::StartNested(Routine child, int parentId) {
    auto p = _byId.find(parentId);
    if (p == _byId.end()) return 0;
    int id = Start(std::move(child), p->second->owner);
    // Looked up again: the child's first step may have ended the parent.
    if (id != 0) {
        // The link lets `Stop` and `Finish` reach the child through its parent. `Resume` resets it
        // when the parent goes on.
        if (auto again = _byId.find(parentId); again != _byId.end()) again->second->child = id;
    }
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::ChildOf(const Entry* e) const {
    if (e->child == 0) return nullptr;
    auto it = _byId.find(e->child);
    return it == _byId.end() ? nullptr : it->second;
}

// A routine flagged as stopped counts as ended here, although its frame lives on until it
// suspends.
bool RoutineScheduler::IsRunning(int id) const {
    auto it = _byId.find(id);
    return it != _byId.end() && !it->second->stopped && !it->second->finished;
}

Component* RoutineScheduler::OwnerOf(int id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second->owner;
}

void RoutineScheduler::Stop(int id) {
    auto it = _byId.find(id);
    if (it == _byId.end()) return;
    Entry* e = it->second;
    // A chain in which a routine runs now (the one stopped, one up the resume chain, or a nested
    // routine stopping its parent) ends once the running routine suspends: its frame is in use.
    bool busy = false;
    // Example: routine 1 awaits nested routine 2, and 2 calls `Stop(1)`. Routine 1 is suspended
    // but 2 is running, so both are only flagged. When 2 suspends, `Resume` finishes it, and
    // `Finish` then finds 1 stopped among its waiters and ends it too.
    for (Entry* c = e; c && !busy; c = ChildOf(c)) busy = c->running;
    if (busy) {
        for (Entry* c = e; c; c = ChildOf(c)) c->stopped = true;
        return;
    }
    Finish(e, false);
}

void RoutineScheduler::StopAllOf(Component* owner) {
    if (!owner) return;
    // Works on a copy, because `Finish` erases ids from the owner's list. An id that ended
    // meanwhile is ignored by `Stop`.
    std::vector<int> ids = owner->_routines;
    for (int id : ids) Stop(id);
}

bool RoutineScheduler::IsDue(const Entry& e, Pass pass) const {
    const auto& w = e.handle.promise().wait;
    using detail::WaitKind;
    // For this kind `frameStamp` holds a count of fixed steps, not frames: a wait begun at step 7
    // is due once the count is 8.
    if (pass == Pass::FixedStep) return w.kind == WaitKind::FixedStep && _clock.fixedSteps > w.frameStamp;
    if (pass == Pass::EndOfFrame) return w.kind == WaitKind::EndOfFrame;
    // Keeps a wait from ending in the frame it began, so waiting 0 seconds still resumes in a
    // later frame. Tested first below, it also keeps predicates from being called in that frame.
    bool laterFrame = _clock.frame > w.frameStamp;
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::Frames:
            // Three frames awaited in frame 10 are due in frame 13.
            return _clock.frame >= w.frameStamp + w.frames;
        case WaitKind::GameSeconds:
            return laterFrame && _clock.gameTime >= w.until;
        case WaitKind::RealSeconds:
            return laterFrame && _clock.realTime >= w.until;
        case WaitKind::Predicate:
        case WaitKind::Ready:
            return laterFrame && (!w.predicate || w.predicate());
        case WaitKind::Custom: {
            if (!laterFrame) return false;
            CustomWait* c = w.custom ? w.custom : w.ownedCustom.get();
            return !c || !c->KeepWaiting();
        }
        // These are not due in the frame pass: the first two have their own passes, and a routine
        // wait is ended by `Finish`.
        case WaitKind::FixedStep:
        case WaitKind::EndOfFrame:
        case WaitKind::Routine:
            return false;
    }
    return false;
}

void RoutineScheduler::Tick(Pass pass) {
    // The count is taken up front, so routines started during this pass are not visited until the
    // next one. Indexing stays valid when their `push_back` reallocates the list.
    size_t count = _list.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = _list[i];
        if (e->running || e->finished) continue;
        // `owner` stays set after the component is gone, so an empty `ownerRef` beside it marks a
        // lost owner, while a null `owner` marks a routine started without one.
        if (e->stopped || (e->owner && !e->ownerRef)) {
            Finish(e, false);
            continue;
        }
        bool due = false;
        try {
            due = IsDue(*e, pass);
        } catch (const std::exception& ex) {
            Debug::LogException(std::string("Routine wait condition failed: ") + ex.what());
            Finish(e, false);
            continue;
        }
        if (due) Resume(e);
    }
    // Left until after the loop, since removing entries would shift the indices and free entries
    // still being visited.
    if (_needsCompact) Compact();
}

void RoutineScheduler::Resume(Entry* e) {
    auto& promise = e->handle.promise();
    promise.wait = {};
    e->child = 0;
    // While this is set, `Stop` flags the routine instead of destroying a frame that is executing.
    e->running = true;
    e->handle.resume();
    e->running = false;
    // An exception that left the coroutine was stored in the promise. It is logged here and not
    // passed on: waiters resume as after a normal end.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Debug::LogException(std::string("Routine failed: ") + ex.what());
        } catch (...) {
            Debug::LogException("Routine failed: unknown exception");
        }
        Finish(e, true);
        return;
    }
    if (e->handle.done()) {
        Finish(e, true);
        return;
    }
    // A stop requested during the step takes effect now that the frame is suspended.
    if (e->stopped) {
        Finish(e, false);
        return;
    }
    // The awaiters only write the wait into the promise; the waiter is registered here, once it
    // has really suspended.
    if (promise.wait.kind == detail::WaitKind::Routine) {
        _waitingOn[promise.wait.routineId].push_back(e->id);
    }
}

void RoutineScheduler::Finish(Entry* e, bool resumeWaiters) {
    // Destroying a frame runs destructors of its locals, which may lead back here. The flag and
    // the early removal from `_byId` make such calls harmless repeats.
    if (e->finished) return;
    e->finished = true;
    int id = e->id;
    _byId.erase(id);
    if (e->owner && e->ownerRef) std::erase(e->owner->_routines, id);
    _needsCompact = true;
    // Innermost first: the nested routine it awaits may hold references to its locals.
    if (Entry* child = ChildOf(e)) {
        e->child = 0;
        if (child->running)
            child->stopped = true;
        else
            Finish(child, false);
    }
    // The entry itself is freed by the next compaction, so walks over the list stay valid.
    auto handle = e->handle;
    e->handle = nullptr;
    handle.destroy();

    auto w = _waitingOn.find(id);
    if (w == _waitingOn.end()) return;
    // Moved out first, because a resumed waiter may register new waits and change the map.
    std::vector<int> waiters = std::move(w->second);
    _waitingOn.erase(w);
    for (int parentId : waiters) {
        auto p = _byId.find(parentId);
        if (p == _byId.end()) continue;
        Entry* parent = p->second;
        if (parent->child == id) parent->child = 0;
        auto& pw = parent->handle.promise().wait;
        // The waiter may have moved on to another wait since it registered, so the id must still
        // match.
        if (pw.kind != detail::WaitKind::Routine || pw.routineId != id) continue;
        if (parent->stopped && !parent->running) {
            // Stopped while this nested routine ran: the chain ends from the inside out.
            Finish(parent, false);
            continue;
        }
        // After a normal end or a failure the waiter goes on within this same call, without losing
        // a frame.
        if (resumeWaiters && !parent->running && !parent->stopped && (!parent->owner || parent->ownerRef)) {
            Resume(parent);
        } else {
            // A stopped routine lets its waiters go on at the next routine pass.
            pw.kind = detail::WaitKind::None;
        }
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(_list, [](Entry* e) {
        if (!e->finished) return false;
        delete e;
        return true;
    });
    _needsCompact = false;
}

void RoutineScheduler::Clear() {
    // List and maps are emptied before any frame is destroyed, so a destructor that calls `Stop`
    // finds no routine.
    std::vector<Entry*> all = std::move(_list);
    _list.clear();
    _byId.clear();
    _waitingOn.clear();
    // Newest first: a nested routine always started after the routine that awaits it.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Entry* e = *it;
        if (!e->finished) {
            if (e->owner && e->ownerRef) e->owner->_routines.clear();
            e->finished = true;
            e->handle.destroy();
        }
    }
    // Entries are freed only after every frame is gone, including those finished earlier but not
    // yet compacted.
    for (Entry* e : all) delete e;
}

// ---- awaiters ----

bool Routine::Awaiter::await_suspend(Handle parent) {
    // Returning false lets the parent go on without suspending; without a scheduler the child is
    // not started.
    RoutineScheduler* s = parent.promise().scheduler;
    if (!s) return false;
    childId = s->StartNested(std::move(child), parent.promise().id);
    if (childId == 0) return false;  // ended within its first step
    parent.promise().wait.kind = detail::WaitKind::Routine;
    parent.promise().wait.routineId = childId;
    return true;
}

bool RoutineHandle::IsRunning() const {
    Engine* engine = Engine::CurrentOrNull();
    return engine && _id != 0 && engine->Routines().IsRunning(_id);
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    return !RoutineHandle(id).IsRunning();
}

// No `child` link is set here, so stopping the waiter leaves the awaited routine running.
void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait.kind = detail::WaitKind::Routine;
    h.promise().wait.routineId = id;
}

namespace detail {
WaitAwaiter PredicateWait(std::function<bool()> predicate) {
    WaitAwaiter a;
    a.state.kind = WaitKind::Predicate;
    a.state.predicate = std::move(predicate);
    return a;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineScheduler* s = h.promise().scheduler;
    if (s) {
        state.frameStamp = state.kind == WaitKind::FixedStep ? s->CurrentFixedStep() : s->CurrentFrame();
        // `until` arrives as a duration and becomes a point in time when the routine suspends: 2.5
        // seconds awaited at game time 10 gives 12.5.
        if (state.kind == WaitKind::GameSeconds) state.until += s->GameTime();
        if (state.kind == WaitKind::RealSeconds) state.until += s->RealTime();
    }
    h.promise().wait = std::move(state);
}
}  // namespace detail

detail::WaitAwaiter NextFrame::operator co_await() const {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::NextFrame;
    return a;
}
detail::WaitAwaiter WaitFrames::operator co_await() const {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::Frames;
    // Counts below 1 are raised to 1, as a count of 0 would be due in the frame the wait began.
    a.state.frames = count < 1 ? 1 : count;
    return a;
}
detail::WaitAwaiter WaitForSeconds::operator co_await() const {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::GameSeconds;
    a.state.until = seconds;
    return a;
}
detail::WaitAwaiter WaitForSecondsRealtime::operator co_await() const {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::RealSeconds;
    a.state.until = seconds;
    return a;
}
detail::WaitAwaiter WaitForFixedUpdate::operator co_await() const {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::FixedStep;
    return a;
}
detail::WaitAwaiter WaitForEndOfFrame::operator co_await() const {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::EndOfFrame;
    return a;
}
detail::WaitAwaiter operator co_await(CustomWait& wait) {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::Custom;
    // Not owned: the object must outlive the wait.
    a.state.custom = &wait;
    return a;
}
detail::WaitAwaiter operator co_await(std::shared_ptr<CustomWait> wait) {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::Custom;
    // The stored pointer shares ownership until `Resume` resets the wait.
    a.state.ownedCustom = std::move(wait);
    return a;
}

}  // namespace engine
