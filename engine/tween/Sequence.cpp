/*
 * Builds a timeline of child tweens and callbacks and plays it as a single tween. While building,
 * Adopt takes a tween away from the manager and Place files it by start time, growing the duration
 * as needed. While playing, the Tween base class calls Render, which turns loop time into timeline
 * time, and MoveChildrenTo then seeks the children from the previous position, _head, to the new
 * one. User callbacks can run in the middle of that walk, so it compares the generation counter
 * after each of them and stops if the sequence was restarted or killed.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// NaN and negative times become 0, since a NaN start would break the sorted order of the items.
float CleanTime(float t) {
    return (std::isnan(t) || t < 0) ? 0 : t;
}
}  // namespace

Sequence::Sequence(Token token) : Tween(token) {
    // A sequence's timeline runs linearly unless it is given an ease of its own.
    _ease = Ease::Linear;
}

Sequence::~Sequence() {
    // Only reached once no one drives the children; a child someone still holds must not point
    // back here.
    for (auto& i : _items) {
        if (!i.tween) continue;
        i.tween->_parent = nullptr;
        // An inactive tween ignores its control calls, so a handle that outlives the sequence
        // stays harmless to use.
        i.tween->_active = false;
    }
}

std::shared_ptr<Sequence> Sequence::Create() {
    auto s = std::make_shared<Sequence>(Token{});
    // The manager takes the sequence from the moment it is created; adding it to another sequence
    // untracks it again.
    TweenManager::Track(s);
    return s;
}

std::shared_ptr<Sequence> Sequence::SelfSequence() {
    // The cast is valid because this object is itself a Sequence; the base class returns the
    // untyped handle.
    return std::static_pointer_cast<Sequence>(Self());
}

bool Sequence::CanAdd() const {
    if (!_active) {
        Debug::LogError("Cannot add to a sequence that was killed");
        return false;
    }
    if (_started) {
        Debug::LogError("Cannot add to a sequence that has already started");
        return false;
    }
    return true;
}

// Checks everything before changing anything, so a refused tween stays as it was, still driven by
// the manager. Callers must stop on false, because the pointer may be null.
bool Sequence::Adopt(const TweenPtr& tween) {
    if (!CanAdd()) return false;
    if (!tween) {
        Debug::LogError("Cannot add a null tween to a sequence");
        return false;
    }
    // Walking up through the parents refuses this sequence and also any sequence that already
    // encloses it, which would make the tree a cycle.
    for (const Tween* p = this; p; p = p->_parent) {
        if (p == tween.get()) {
            Debug::LogError("A sequence cannot contain itself");
            return false;
        }
    }
    if (tween->_parent) {
        Debug::LogError("The tween is already in a sequence");
        return false;
    }
    if (!tween->_active) {
        Debug::LogError("Cannot add a killed tween to a sequence");
        return false;
    }
    if (tween->_started) {
        Debug::LogError("Cannot add a tween that has already started to a sequence");
        return false;
    }
    // Left with the manager, the tween would be advanced twice: by its own update and by this
    // sequence.
    TweenManager::Untrack(tween.get());
    tween->_parent = this;
    // An endless tween has an infinite span, and the sequence could then have no end.
    if (tween->_loops < 0) {
        Debug::LogWarning("A tween with endless loops plays its loop once inside a sequence");
        tween->_loops = 1;
    }
    return true;
}

void Sequence::Place(Item item) {
    _duration = std::max(_duration, item.start + item.span);
    // upper_bound puts the new item after those with an equal start, so items at the same time
    // keep the order in which they were added. MoveChildrenTo relies on the sorting to stop early.
    auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                               [](float t, const Item& i) { return t < i.start; });
    _items.insert(at, std::move(item));
}

void Sequence::Shift(float seconds) {
    for (auto& i : _items) i.start += seconds;
    _duration += seconds;
    // The remembered time moves with the items, so a later Join still lines up with the same one.
    _lastAddedTime += seconds;
}

std::shared_ptr<Sequence> Sequence::Insert(float time, const TweenPtr& tween) {
    if (!Adopt(tween)) return SelfSequence();
    time = CleanTime(time);
    Item item;
    // The delay becomes part of the position and is then cleared, or it would count twice.
    // Inserting at 2 a tween with delay 0.5 and span 1 gives a start of 2.5 and an end of 3.5.
    item.start = time + tween->_delay;
    tween->_delay = 0;
    tween->_delayElapsed = 0;
    item.span = tween->Span();
    item.tween = tween;
    // Stored without the delay, so in that example a joined tween is placed from 2, not from 2.5.
    _lastAddedTime = time;
    Place(std::move(item));
    return SelfSequence();
}

std::shared_ptr<Sequence> Sequence::Append(const TweenPtr& tween) {
    // _duration also covers trailing intervals, so the tween begins after them.
    return Insert(_duration, tween);
}

std::shared_ptr<Sequence> Sequence::Join(const TweenPtr& tween) {
    return Insert(_lastAddedTime, tween);
}

std::shared_ptr<Sequence> Sequence::Prepend(const TweenPtr& tween) {
    // Adoption comes before the span is read, because it rejects null and turns endless loops into
    // one, which keeps the shift finite.
    if (!Adopt(tween)) return SelfSequence();
    float length = tween->_delay + tween->Span();
    // Existing items move by the delay plus the span, so the new tween is over when they begin.
    Shift(length);
    Item item;
    item.start = tween->_delay;
    tween->_delay = 0;
    tween->_delayElapsed = 0;
    item.span = tween->Span();
    item.tween = tween;
    _lastAddedTime = 0;
    Place(std::move(item));
    return SelfSequence();
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float time, Delegate<void()> callback) {
    if (!CanAdd()) return SelfSequence();
    Item item;
    item.start = CleanTime(time);
    item.callback = std::move(callback);
    _lastAddedTime = item.start;
    Place(std::move(item));
    return SelfSequence();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(Delegate<void()> callback) {
    return InsertCallback(_duration, std::move(callback));
}

std::shared_ptr<Sequence> Sequence::PrependCallback(Delegate<void()> callback) {
    if (!CanAdd()) return SelfSequence();
    return InsertCallback(0, std::move(callback));
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    // An interval is no item, just extra duration; a Join after it still refers to the last item
    // added.
    if (CanAdd()) _duration += CleanTime(seconds);
    return SelfSequence();
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float seconds) {
    if (CanAdd()) Shift(CleanTime(seconds));
    return SelfSequence();
}

// --- playback ---------------------------------------------------------------------------------

void Sequence::Render(float loopTime, int loop) {
    // On a backwards loop the timeline is read from its end: with duration 4, loop time 1 shows
    // time 3.
    bool backwards = IsBackwardsLoop(loop);
    float t = backwards ? _duration - loopTime : loopTime;
    if ((_ease != Ease::Linear || _curved) && _duration > 0) t = EaseAt(t / _duration) * _duration;
    // A move against the loop's direction, which an overshooting ease can cause, counts as a jump:
    // callbacks it passes are re-armed and do not fire.
    MoveChildrenTo(t, backwards ? t <= _head : t >= _head);
}

void Sequence::MoveChildrenTo(float to, bool natural) {
    // Remembered so that a restart or kill from inside a callback can be noticed. The walk then
    // returns without writing _head, which by that time belongs to the new run.
    uint32_t gen = _generation;
    if (to >= _head) {
        // Forwards, in timeline order, so the later of two overlapping tweens wins.
        for (size_t i = 0; i < _items.size(); ++i) {
            Item& it = _items[i];
            // Items are sorted by start, so nothing further on has been reached.
            if (it.start > to) break;
            if (!it.tween) {
                if (!natural) {
                    it.fired = false;
                } else if (!it.fired) {
                    // Set before the call, so a callback that leads back here does not fire itself
                    // again.
                    it.fired = true;
                    Raise(it.callback);
                    if (gen != _generation || !_active) return;
                }
                continue;
            }
            Tween& c = *it.tween;
            if (!c._active) continue;
            float local = std::min(to - it.start, it.span);
            // Seeking it again would rewrite its end value on each update, over whatever has
            // changed the target since.
            if (c._complete && local >= it.span) continue;  // already at its end
            c.SeekFromParent(local);
            if (gen != _generation || !_active) return;
        }
    } else {
        // Backwards, in reverse order, so the earliest tween's start value wins.
        for (size_t i = _items.size(); i-- > 0;) {
            // This branch cannot stop early as the forward one does: a long tween that starts
            // first may still cover the new position.
            Item& it = _items[i];
            if (!it.tween) {
                if (it.start >= to) {
                    if (!natural) {
                        it.fired = false;
                    } else if (!it.fired) {
                        it.fired = true;
                        Raise(it.callback);
                        if (gen != _generation || !_active) return;
                    }
                }
                continue;
            }
            Tween& c = *it.tween;
            if (!c._active) continue;
            float local = to - it.start;
            if (local >= it.span && c._complete) continue;
            if (local <= 0) {
                if (!c._started || c.Elapsed() <= 0) continue;  // never reached, or already at its start
                // The playhead is now before this tween, so it is put back to its start value once
                // and skipped after that.
                local = 0;
            }
            c.SeekFromParent(std::min(local, it.span));
            if (gen != _generation || !_active) return;
        }
    }
    _head = to;
}

void Sequence::LoopStarted() {
    // Each loop may fire its callbacks once more.
    for (auto& i : _items) i.fired = false;
    // A yo-yo turns around where it is; the other kinds start over from the beginning.
    if (GetLoopType() != LoopType::Yoyo) MoveChildrenTo(0, false);
}

void Sequence::ResetToStart() {
    MoveChildrenTo(0, false);
    // The move alone can miss some flags. If a yo-yo has already come back to 0, the playhead does
    // not move and callbacks later on the timeline stay marked as fired.
    for (auto& i : _items) i.fired = false;
}

void Sequence::Killed() {
    for (auto& i : _items)
        if (i.tween) i.tween->KillNow();
}

// --- typed settings ---------------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::SetEase(Ease ease) {
    // These overrides run the base setting and hand back the sequence type, so calls such as
    // Append can still follow in a chain.
    Tween::SetEase(ease);
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::SetUpdate(bool independentUpdate) {
    Tween::SetUpdate(independentUpdate);
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::SetAutoKill(bool autoKill) {
    Tween::SetAutoKill(autoKill);
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::SetTarget(const void* target) {
    Tween::SetTarget(target);
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::SetTarget(const Object* target) {
    Tween::SetTarget(target);
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::OnStart(Delegate<void()> callback) {
    Tween::OnStart(std::move(callback));
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::OnUpdate(Delegate<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::OnStepComplete(Delegate<void()> callback) {
    Tween::OnStepComplete(std::move(callback));
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::OnComplete(Delegate<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return SelfSequence();
}
std::shared_ptr<Sequence> Sequence::OnKill(Delegate<void()> callback) {
    Tween::OnKill(std::move(callback));
    return SelfSequence();
}

}  // namespace engine
