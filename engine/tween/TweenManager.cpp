#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {
TweenManager* Existing() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetRegistry().Find<TweenManager>() : nullptr;
}

bool TargetGone(const std::shared_ptr<detail::Liveness>& life) {
    return life && !life->object;
}
}  // namespace

TweenManager::~TweenManager() {
    if (_engine && _hookKey) _engine->RemovePhaseHook(_hookKey);
}

TweenManager& TweenManager::Of(Engine& engine) {
    auto& m = engine.GetRegistry().Get<TweenManager>();
    if (!m._engine) {
        m._engine = &engine;
        TweenManager* self = &m;
        m._hookKey = engine.AddPhaseHook(FramePhase::Tweens, [self] { self->Update(); });
    }
    return m;
}

TweenManager& TweenManager::Instance() {
    return Of(Engine::Current());
}

void TweenManager::Track(const std::shared_ptr<Tween>& tween) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) {
        Debug::LogError("A tween was made with no engine running; it will never play");
        return;
    }
    Of(*e)._pending.push_back(tween);
}

void TweenManager::Untrack(const Tween* tween) {
    TweenManager* m = Existing();
    if (!m) return;
    for (size_t i = m->_pending.size(); i-- > 0;) {
        if (m->_pending[i].get() == tween) {
            m->_pending.erase(m->_pending.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    // While updating, the walk skips it and the list is compacted afterwards.
    if (!m->_updating) std::erase_if(m->_running, [tween](const auto& t) { return t.get() == tween; });
}

void TweenManager::Update() {
    if (_updating) return;
    float scaled = _engine->DeltaTime();
    float unscaled = _engine->UnscaledDeltaTime();
    // Tweens made before this update start now; those made by its callbacks wait for the next.
    for (auto& t : _pending) _running.push_back(std::move(t));
    _pending.clear();
    _updating = true;
    // Callbacks only ever append to _pending, so the running list stays put during the walk.
    // The list is compacted only after a walk that met an ended tween (one ended by a later
    // callback is met by the next walk).
    bool ended = false;
    constexpr size_t kAhead = 8, kTargetAhead = 4;
    for (size_t i = 0, n = _running.size(); i < n; ++i) {
        if (i + kAhead < n) {
            // Tweens live apart on the heap: ask for a later one while this one updates.
            const char* next = reinterpret_cast<const char*>(_running[i + kAhead].get());
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
            __builtin_prefetch(next + 128);
        }
        if (i + kTargetAhead < n) {
            // And for what a nearer one reads beyond itself (asked for above, it is in the cache
            // by now): its target's liveness, and where it writes (a value of a few floats, which
            // may cross a line) or else the start of its target.
            const Tween* soon = _running[i + kTargetAhead].get();
            if (const char* target = static_cast<const char*>(soon->_target)) {
                __builtin_prefetch(soon->_targetLife.get());
                if (const char* touches = static_cast<const char*>(soon->_touches)) {
                    __builtin_prefetch(touches, 1);
                    __builtin_prefetch(touches + 15, 1);
                } else {
                    __builtin_prefetch(target);
                    __builtin_prefetch(target + 64);
                }
            }
        }
        Tween* t = _running[i].get();
        if (!t->_active || t->_parent) {
            ended = true;
            continue;
        }
        if (TargetGone(t->_targetLife)) {
            t->KillNow();  // its target is gone: never touched again
            ended = true;
            continue;
        }
        try {
            t->Step(t->_independent ? unscaled : scaled);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("A tween failed: ") + e.what());
            t->KillNow();
        } catch (...) {
            Debug::LogException("A tween failed");
            t->KillNow();
        }
        ended = ended || !t->_active || t->_parent;
    }
    _updating = false;
    if (ended) std::erase_if(_running, [](const auto& t) { return !t->_active || t->_parent; });
}

std::vector<std::shared_ptr<Tween>> TweenManager::Snapshot() const {
    std::vector<std::shared_ptr<Tween>> out;
    out.reserve(_running.size() + _pending.size());
    for (const auto* list : {&_running, &_pending})
        for (const auto& t : *list)
            if (t->_active && !t->_parent) out.push_back(t);
    return out;
}

int TweenManager::Kill(const void* target, bool complete) {
    TweenManager* m = Existing();
    if (!m || !target) return 0;
    int n = 0;
    for (auto& t : m->Snapshot()) {
        if (!t->_active || t->_target != target) continue;
        t->Kill(complete && !TargetGone(t->_targetLife));
        ++n;
    }
    return n;
}

int TweenManager::Kill(const Object* target, bool complete) {
    return Kill(static_cast<const void*>(target), complete);
}

int TweenManager::Complete(const void* target) {
    TweenManager* m = Existing();
    if (!m || !target) return 0;
    int n = 0;
    for (auto& t : m->Snapshot()) {
        if (!t->_active || t->_complete || t->_target != target) continue;
        if (TargetGone(t->_targetLife)) {
            t->KillNow();
            continue;
        }
        t->Complete();
        ++n;
    }
    return n;
}

int TweenManager::Complete(const Object* target) {
    return Complete(static_cast<const void*>(target));
}

int TweenManager::KillAll(bool complete) {
    TweenManager* m = Existing();
    if (!m) return 0;
    int n = 0;
    for (auto& t : m->Snapshot()) {
        if (!t->_active) continue;
        t->Kill(complete && !TargetGone(t->_targetLife));
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const void* target, bool alsoCheckIfPlaying) {
    TweenManager* m = Existing();
    if (!m || !target) return false;
    for (const auto* list : {&m->_running, &m->_pending})
        for (const auto& t : *list) {
            if (!t->_active || t->_parent || t->_complete || t->_target != target) continue;
            if (TargetGone(t->_targetLife)) continue;
            if (!alsoCheckIfPlaying || t->_playing) return true;
        }
    return false;
}

bool TweenManager::IsTweening(const Object* target, bool alsoCheckIfPlaying) {
    return IsTweening(static_cast<const void*>(target), alsoCheckIfPlaying);
}

int TweenManager::TotalPlayingTweens() {
    TweenManager* m = Existing();
    if (!m) return 0;
    int n = 0;
    for (const auto* list : {&m->_running, &m->_pending})
        for (const auto& t : *list)
            if (!t->_parent && t->IsPlaying()) ++n;
    return n;
}

int TweenManager::TotalActiveTweens() {
    TweenManager* m = Existing();
    if (!m) return 0;
    int n = 0;
    for (const auto* list : {&m->_running, &m->_pending})
        for (const auto& t : *list)
            if (!t->_parent && t->_active) ++n;
    return n;
}

void TweenManager::SetDefaultEase(Ease ease) {
    Instance()._defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}
Ease TweenManager::DefaultEase() {
    return Instance()._defaultEase;
}
void TweenManager::SetDefaultAutoKill(bool autoKill) {
    Instance()._defaultAutoKill = autoKill;
}
bool TweenManager::DefaultAutoKill() {
    return Instance()._defaultAutoKill;
}

}  // namespace engine
