/*
 * Runs the frame loop and owns each scene object from registration until its memory is released.
 * StepFrame advances the clocks, then passes control through phase hooks, component walks,
 * routines and the main-thread queue in a fixed order, and ends with EndOfFrame, the usual place
 * where destroyed objects are freed. Destruction has two halves: Destroy marks things dead and
 * detaches them at once, while their callbacks and memory wait in pending lists. Flags kept in
 * each component (_created, _enabledCalled, _started, _dispatched, _listed) record which callbacks
 * are still owed, so several paths can reach a component without calling it twice. Component
 * callbacks run under a catch, so an exception is logged and the frame goes on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/HostChannel.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Templates.h"
#include "engine/core/WorkerPool.h"
#include "engine/services/DataPaths.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"

namespace engine {

namespace {
// Atomic because PostToMainThread reads it to find the queue, and that call may come from a thread
// other than the one that builds or destroys engines.
std::atomic<Engine*> g_engine{nullptr};

// Runs one component callback and turns whatever it throws into a log entry. The handlers read the
// type name after the call, so `c` must still be in memory then; destroyed components meet this
// because they are freed only in EndOfFrame.
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(what) + " of " + c->TypeName() + " failed: " + e.what());
    } catch (...) {
        Debug::LogException(std::string(what) + " of " + c->TypeName() + " failed");
    }
}

// The environment variable wins without a check that the folder exists. Otherwise the search
// climbs from the working directory to the first ancestor that holds content/streaming, and a
// relative path is the last resort. The error_code overloads keep a failed lookup from throwing,
// and an empty working directory skips the loop.
std::filesystem::path FindStreamingAssets() {
    if (const char* src = std::getenv("GAMELAYER_SOURCE_DIR"))
        return std::filesystem::path(src) / "content/streaming";
    std::error_code ec;
    for (auto dir = std::filesystem::current_path(ec); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "content/streaming", ec)) return dir / "content/streaming";
        // A filesystem root is its own parent, so without this test the climb would never end
        // there.
        if (dir == dir.parent_path()) break;
    }
    return std::filesystem::path("content/streaming");
}
}  // namespace

Engine::Engine() : Engine(EngineOptions{}) {}

Engine::Engine(EngineOptions options) : _options(std::make_unique<EngineOptions>(std::move(options))) {
    // Engines nest (a tool may run one inside a test): the newest is current until it dies.
    _previous = g_engine.load();
    // Set before the services are built, so code in their constructors that asks for the current
    // engine or logger already gets this one.
    g_engine.store(this);
    SetCurrentLogger(&_logger);
    _logger.SetEcho(_options->echoLog);

    std::error_code ec;
    // One random folder serves both paths, but only an empty path is replaced: with a persistent
    // path given and no cache path, just root/cache is used. _ownedTempRoot remembers the folder
    // so that the destructor removes it and leaves folders given by the caller alone.
    if (_options->persistentDataPath.empty() || _options->temporaryCachePath.empty()) {
        std::random_device rd;
        auto root = std::filesystem::temp_directory_path(ec) /
                    ("gamelayer-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(root, ec);
        _ownedTempRoot = root.string();
        if (_options->persistentDataPath.empty()) _options->persistentDataPath = root / "persistent";
        if (_options->temporaryCachePath.empty()) _options->temporaryCachePath = root / "cache";
    }
    if (_options->streamingAssetsPath.empty()) _options->streamingAssetsPath = FindStreamingAssets();

    _routines = std::make_unique<RoutineScheduler>(_clock);
    _scenes = std::make_unique<SceneManager>();
    _templates = std::make_unique<Templates>();
    _queue = std::make_unique<MainThreadQueue>();
    _workers = std::make_unique<WorkerPool>(_options->workerThreads);
    _draw = std::make_unique<DebugDraw>();
    _host = std::make_unique<HostChannel>();
    _random = std::make_unique<Random>(_options->randomSeed);
    _paths = std::make_unique<DataPaths>(_options->persistentDataPath, _options->streamingAssetsPath,
                                         _options->temporaryCachePath);
    std::filesystem::create_directories(_options->persistentDataPath, ec);
    _prefs = std::make_unique<Prefs>(_options->persistentDataPath / "prefs.json");
}

Engine::~Engine() {
    // From here on UpdateDispatch refuses every component, and EndOfFrame treats each delayed
    // destroy as due whatever its time.
    _tearingDown = true;
    // Every live component hears WhenDisabled/WhenDestroyed while everything is still whole.
    std::vector<Ref<SceneObject>> all;
    // Objects reached through the scenes come first, in hierarchy order; the pass over _objects
    // then adds living ones that no loaded scene lists. The set keeps an object found both ways
    // from entering twice.
    std::unordered_set<const SceneObject*> seen;
    for (Scene s : _scenes->LoadedScenes())
        for (SceneObject* root : s.GetRootGameObjects()) {
            std::vector<SceneObject*> tree;
            root->CollectSubtree(tree);
            for (SceneObject* o : tree)
                if (seen.insert(o).second) all.emplace_back(o);
        }
    for (auto& [ptr, owned] : _objects)
        if (owned->IsAlive() && seen.insert(owned.get()).second) all.emplace_back(owned.get());
    // All WhenDisabled calls finish before the first WhenDestroyed. Each Ref is read again because
    // a callback may destroy an object later in the list. Clearing the flag before the call keeps
    // EndOfFrame from repeating the callback for such an object.
    for (auto& ref : all) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        for (Component* c : o->Components()) {
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                Guarded(c, "WhenDisabled", [&] { c->WhenDisabled(); });
            }
        }
    }
    for (auto& ref : all) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        for (Component* c : o->Components()) {
            if (c->_created) {
                c->_created = false;
                Guarded(c, "WhenDestroyed", [&] { c->WhenDestroyed(); });
            }
        }
    }
    // Pending objects and components had their callbacks at destroy time or get them now.
    EndOfFrame();
    _routines->Clear();
    // The pool goes before the queue is cleared, so work posted while the pool shuts down is
    // dropped as well.
    _workers.reset();
    _queue->Clear();
    // Everything is marked dead before any memory goes, so a destructor that runs during
    // _objects.clear() does not find another object still reported as alive.
    for (auto& [ptr, owned] : _objects) {
        for (auto& c : owned->_components) c->MarkDead();
        owned->MarkDead();
    }
    _live.clear();
    for (auto& list : _walkLists) list.clear();
    _joining.clear();
    _pendingComponents.clear();
    _objects.clear();
    _registry.Clear();
    _prefs.reset();
    if (!_ownedTempRoot.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_ownedTempRoot, ec);
    }
    if (g_engine.load() == this) g_engine.store(_previous);
    SetCurrentLogger(_previous ? &_previous->_logger : nullptr);
}

// Never returns without an engine: it logs and aborts. Code that may run with none uses
// CurrentOrNull, as Delay and PostToMainThread do.
Engine& Engine::Current() {
    Engine* e = g_engine.load();
    if (!e) {
        // Game code runs inside an engine; reaching here is a programming error in a test or tool.
        Debug::LogError("No engine is running");
        std::abort();
    }
    return *e;
}

Engine* Engine::CurrentOrNull() {
    return g_engine.load();
}

// Uses the clock function from the options when one is set, and the system clock otherwise.
std::chrono::system_clock::time_point WallClockNow(const Engine& engine) {
    const auto& clock = engine.Options().wallClock;
    return clock ? clock() : std::chrono::system_clock::now();
}

// Inside a fixed step this is the step length, so the same movement code gives the right distance
// from both EachFixedStep and EachFrame.
float Engine::DeltaTime() const {
    return _inFixedStep ? _fixedDelta : _scaledDelta;
}

// A negative scale is refused and the old one stays; a scale above 100 is clamped without a
// message, so 250 becomes 100. Zero is allowed and stops game time while unscaled time runs on.
void Engine::SetTimeScale(float scale) {
    if (scale < 0) {
        Debug::LogError("Time.timeScale is out of range. Needs to be between 0 and 100.");
        return;
    }
    _timeScale = std::min(scale, 100.0f);
}

// Zero must stay out because StepFrame divides by this value and moves the fixed clock forward by
// it.
void Engine::SetFixedDeltaTime(float seconds) {
    if (seconds <= 0) {
        Debug::LogError("Time.fixedDeltaTime must be positive");
        return;
    }
    _fixedDelta = seconds;
}

// Hooks of the same phase run in the order they were added. The key is never reused within an
// engine and is the only way to remove the hook.
int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    int key = _nextHookKey++;
    _hooks.push_back({key, phase, std::move(hook)});
    return key;
}

void Engine::RemovePhaseHook(int key) {
    std::erase_if(_hooks, [key](const Hook& h) { return h.key == key; });
}

// The functions are copied out first, so a hook may add or remove hooks while the phase runs. An
// added hook waits for the next run of its phase; one removed midway still runs this time.
void Engine::RunPhase(FramePhase phase) {
    std::vector<std::function<void()>> run;
    for (auto& h : _hooks)
        if (h.phase == phase) run.push_back(h.fn);
    for (auto& fn : run) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Engine module failed: ") + e.what());
        } catch (...) {
            // Whatever a module throws must not leave the frame.
            Debug::LogException("Engine module failed: unknown exception");
        }
    }
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames && !_quitRequested; ++i) StepFrame(_options->frameSeconds);
}

// With 0.25 s frames at time scale 1, a call for 1 second runs four frames. The 1e-9 keeps a tiny
// rounding shortfall from costing an extra frame, and the guard ends the loop when game time
// stands still, as at time scale 0.
void Engine::StepSeconds(double gameSeconds) {
    double end = _clock.gameTime + gameSeconds;
    int guard = 0;
    do {
        StepFrame(_options->frameSeconds);
    } while (_clock.gameTime + 1e-9 < end && !_quitRequested && ++guard < 10'000'000);
}

void Engine::RunRealtime(const std::function<bool()>& keepRunning) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!_quitRequested && (!keepRunning || keepRunning())) {
        // A target of zero or less, which includes the default of -1, means 30 frames per second.
        double fps = _targetFrameRate > 0 ? _targetFrameRate : 30.0;
        auto frame = std::chrono::duration<double>(1.0 / fps);
        // The wait is measured from the start of the last frame, so time spent working counts
        // towards it. A late frame starts at once and passes its real length to StepFrame; missed
        // frames are not made up.
        auto next = last + std::chrono::duration_cast<clock::duration>(frame);
        std::this_thread::sleep_until(next);
        auto now = clock::now();
        StepFrame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

void Engine::StepFrame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    ++_clock.frame;
    _clock.realTime += realSeconds;
    // The cap applies to the unscaled and game clocks but not to realTime. With the defaults, a
    // 0.5 s frame adds 0.5 to realTime and about 0.333 to unscaled time; at time scale 2 game time
    // gains about 0.667.
    float dt = std::min(static_cast<float>(realSeconds), _maxDelta);
    _unscaledDelta = dt;
    _unscaledTime += dt;
    _scaledDelta = dt * _timeScale;
    _clock.gameTime += _scaledDelta;
    // The first frame seeds the average, and later ones move it a fifth of the way: 0.02 followed
    // by a delta of 0.07 gives 0.016 + 0.014 = 0.03.
    _smoothDelta = _clock.frame == 1 ? _scaledDelta : _smoothDelta * 0.8f + _scaledDelta * 0.2f;

    RunPhase(FramePhase::Input);
    RunStarts();
    // Limits the fixed steps in one frame: the defaults give 0.333 / 0.02, cut to 16, plus 2 = 18.
    // A full-length frame at time scale 2 would need about 33, so 18 run and the fixed clock then
    // jumps to game time instead of carrying the backlog into later frames.
    int maxSteps = static_cast<int>(_maxDelta / _fixedDelta) + 2;
    // The 1e-7 lets a step run when the two clocks, each a running sum, differ only by rounding.
    for (int steps = 0; _fixedTime + _fixedDelta <= _clock.gameTime + 1e-7 && steps < maxSteps; ++steps) {
        _fixedTime += _fixedDelta;
        ++_clock.fixedSteps;
        _inFixedStep = true;
        WalkComponents(ComponentHook::FixedStep, [](Component* c) { c->EachFixedStep(); });
        RunPhase(FramePhase::FixedStep);
        _routines->Tick(RoutineScheduler::Pass::FixedStep);
        _inFixedStep = false;
    }
    if (_fixedTime + _fixedDelta <= _clock.gameTime) _fixedTime = _clock.gameTime;  // dropped steps
    RunStarts();
    WalkComponents(ComponentHook::Frame, [](Component* c) { c->EachFrame(); });
    _routines->Tick(RoutineScheduler::Pass::Frame);
    _queue->Drain();
    _scenes->Tick();
    RunPhase(FramePhase::MainThread);
    RunPhase(FramePhase::Tweens);
    WalkComponents(ComponentHook::LateFrame, [](Component* c) { c->EachLateFrame(); });
    RunPhase(FramePhase::Render);
    _routines->Tick(RoutineScheduler::Pass::EndOfFrame);
    EndOfFrame();
}

// Repeats until the queue stays empty, so a component queued by another's WhenStarted starts in
// the same pass.
void Engine::RunStarts() {
    while (!_pendingStart.empty()) {
        std::vector<Component*> batch;
        batch.swap(_pendingStart);
        // Refs cover the whole batch because one WhenStarted may destroy a component that comes
        // later in it.
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (auto& ref : refs) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when the component turns out to be inactive, so ComponentBecameActive
            // can queue it again the next time it is enabled.
            c->_startQueued = false;
            if (c->_started || !c->IsActiveAndEnabled()) continue;
            // Set before the call, so a WhenStarted that throws is not tried again, and the
            // component still joins the walks through UpdateDispatch.
            c->_started = true;
            Guarded(c, "WhenStarted", [&] { c->WhenStarted(); });
            UpdateDispatch(c);
        }
    }
}

// A walk visits its list as it stood when the walk began: whoever joins during it (started,
// enabled, activated) waits for the next walk; whoever stops dispatching during it is skipped by
// its flag and dropped before the next walk. The flag lives in the component, whose memory the
// call reads anyway.
template <class Call>
void Engine::WalkComponents(ComponentHook hook, Call call) {
    SyncWalkLists();
    const std::vector<Component*>& list = _walkLists[static_cast<size_t>(hook)];
    // While the depth is above zero SyncWalkLists changes nothing, which keeps the list in place
    // for this loop. The bound is still checked against the current size because EndOfFrame can
    // also shrink the lists.
    ++_walkDepth;
    for (size_t i = 0, n = list.size(); i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->_dispatched) continue;
        try {
            call(c);
        } catch (const std::exception& e) {
            Debug::LogException(c->TypeName() + " failed: " + e.what());
        } catch (...) {
            Debug::LogException(c->TypeName() + " failed");
        }
    }
    --_walkDepth;
}

// Works the answer out afresh from the component and its object, so it can be called after any
// change and as often as needed. A component switched off and on again before the next sync is
// still _listed and keeps its place instead of being added twice. One that overrides no walked
// hook is never listed.
void Engine::UpdateDispatch(Component* c) {
    const SceneObject* o = c->_sceneObject;
    const bool on = c->_started && c->_enabled && o && o->_activeInHierarchy && !o->_pendingDestroy &&
                    c->IsAlive() && !_tearingDown;
    if (!on) return StopDispatch(c);
    c->_dispatched = true;
    if (!c->_listed && c->_hooks != 0) {
        c->_listed = true;
        _joining.push_back(c);
    }
}

// Only flips flags and so may be called during a walk. The pointer stays in the lists until
// DropFromWalkLists runs, which must happen before the component is freed.
void Engine::StopDispatch(Component* c) {
    c->_dispatched = false;
    if (c->_listed) _someLeft = true;
}

void Engine::DropFromWalkLists() {
    // Decides by _dispatched alone, so a component that sits in several lists is dropped from each
    // of them, although the first hit already clears _listed.
    auto left = [](Component* c) {
        if (c->_dispatched) return false;
        c->_listed = false;
        return true;
    };
    for (auto& list : _walkLists) std::erase_if(list, left);
    std::erase_if(_joining, left);
    _someLeft = false;
}

void Engine::SyncWalkLists() {
    if (_walkDepth > 0) return;  // a walk inside a walk leaves the outer one's list alone
    if (_someLeft) DropFromWalkLists();
    if (_joining.empty()) return;
    auto earlier = [](const Component* a, const Component* b) { return a->_creationOrder < b->_creationOrder; };
    // Sorting the newcomers once is enough, since each list takes its share of them in this order.
    std::sort(_joining.begin(), _joining.end(), earlier);
    // Bit h of _hooks stands for list h. If a list holds creation orders 1, 4, 7 and 5 joins,
    // appending gives 1, 4, 7, 5 and the merge makes 1, 4, 5, 7; a newcomer numbered 9 needs no
    // merge.
    for (size_t h = 0; h < _walkLists.size(); ++h) {
        auto& list = _walkLists[h];
        const auto old = static_cast<std::ptrdiff_t>(list.size());
        for (Component* c : _joining)
            if (c->_hooks & (1u << h)) list.push_back(c);
        // Newcomers are usually the newest components: then the lists are already in order.
        if (old > 0 && static_cast<std::ptrdiff_t>(list.size()) > old && earlier(list[old], list[old - 1]))
            std::inplace_merge(list.begin(), list.begin() + old, list.end(), earlier);
    }
    _joining.clear();
}

// Counts without syncing the lists: those that stopped are left out by their flag, and those still
// waiting in _joining are added. A component is never in both places, because a sync moves all of
// _joining at once.
size_t Engine::WalkedComponentCount(ComponentHook hook) const {
    const unsigned bit = 1u << static_cast<unsigned>(hook);
    size_t n = 0;
    for (const Component* c : _walkLists[static_cast<size_t>(hook)]) n += c->_dispatched ? 1 : 0;
    for (const Component* c : _joining) n += c->_dispatched && (c->_hooks & bit) ? 1 : 0;
    return n;
}

// Brings a component up as far as WhenEnabled and queues its start for RunStarts. The object's
// activity is checked only after WhenCreated, so the caller must make sure it is active before
// calling.
void Engine::ComponentBecameActive(Component* c) {
    if (!c->_created) {
        c->_created = true;
        // Numbered before WhenCreated runs, so components created inside that callback get higher
        // numbers and _live stays in creation order.
        c->_creationOrder = ++_nextCreationOrder;
        _live.push_back(c);
        Guarded(c, "WhenCreated", [&] { c->WhenCreated(); });
        // WhenCreated may have destroyed the component or deactivated its object, and then
        // WhenEnabled must not follow.
        if (!c->IsAlive() || !c->_sceneObject->_activeInHierarchy) return;
    }
    if (c->_enabled && !c->_enabledCalled) {
        c->_enabledCalled = true;
        Guarded(c, "WhenEnabled", [&] { c->WhenEnabled(); });
        if (!c->_started && !c->_startQueued && c->IsAlive()) {
            c->_startQueued = true;
            _pendingStart.push_back(c);
        }
    }
}

// Does nothing unless WhenEnabled was called, which keeps the two callbacks paired. The flag falls
// before the call, so a WhenDisabled that leads back here returns at once.
void Engine::ComponentBecameInactive(Component* c) {
    if (!c->_enabledCalled) return;
    c->_enabledCalled = false;
    Guarded(c, "WhenDisabled", [&] { c->WhenDisabled(); });
}

void Engine::EndBuild(const std::vector<SceneObject*>& roots) {
    if (_buildDepth > 0) --_buildDepth;
    std::vector<Ref<SceneObject>> refs;
    // Clears _unbuilt on every tree before the first RefreshActive, so callbacks started by one
    // root already find the other roots built. The Refs skip a root that an earlier one destroyed.
    for (SceneObject* root : roots) {
        std::vector<SceneObject*> tree;
        root->CollectSubtree(tree);
        for (SceneObject* o : tree) o->_unbuilt = false;
        refs.emplace_back(root);
    }
    for (auto& r : refs)
        if (SceneObject* root = r.Get()) root->RefreshActive();
}

// The store owns the object from here on; the raw pointer serves as the key for Owns and for the
// release in EndOfFrame.
void Engine::RegisterObject(std::unique_ptr<SceneObject> object) {
    const SceneObject* key = object.get();
    _objects.emplace(key, std::move(object));
}

// Destroyed objects stay in the store until the end of the frame, so they have to be left out of
// the count.
size_t Engine::LiveObjectCount() const {
    size_t n = 0;
    for (auto& [k, o] : _objects)
        if (o->IsAlive()) ++n;
    return n;
}

// Takes ownership but runs no callbacks. _enabledCalled and _created are left as they are, and
// EndOfFrame reads them to see which callbacks are owed.
void Engine::QueueComponentDestroy(std::unique_ptr<Component> c) {
    _routines->StopAllOf(c.get());
    c->MarkDead();
    StopDispatch(c.get());
    _pendingComponents.push_back(std::move(c));
}

void Engine::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (delaySeconds > 0) {
        // The delay counts in game time, so it stretches or stops with the time scale. Destroy(o,
        // 2) at game time 10 takes effect at the end of the first frame that reaches 12. Holding
        // the Liveness instead of the pointer makes the entry harmless if the object goes sooner.
        _delayed.push_back({_clock.gameTime + delaySeconds, object->Life()});
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->_pendingDestroy) return;
        // Collected before detaching and marking, while the tree is whole. Only the root goes into
        // _pendingObjects; EndOfFrame finds the rest by collecting the subtree again.
        std::vector<SceneObject*> tree;
        o->CollectSubtree(tree);
        for (SceneObject* t : tree) {
            t->_pendingDestroy = true;
            for (auto& c : t->_components) _routines->StopAllOf(c.get());
        }
        // Detached at once: it no longer counts as a child, in searches or in handles.
        o->GetTransform()->DetachFromParent();
        o->LineageChanged();
        // A second pass, so that detaching and LineageChanged still work on living objects.
        for (SceneObject* t : tree) {
            t->_activeInHierarchy = false;
            for (auto& c : t->_components) {
                c->MarkDead();
                StopDispatch(c.get());
            }
            t->MarkDead();
        }
        _pendingObjects.push_back(o);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        SceneObject* owner = c->_sceneObject;
        // The transform is refused because the object depends on it, for example when Destroy
        // detaches the object through GetTransform.
        if (owner && owner->_transform == c) {
            Debug::LogError(
                "Destroying the transform component is not permitted; destroy the object instead.");
            return;
        }
        if (owner) {
            owner->RemoveComponent(c);
        } else {
            c->MarkDead();
        }
        return;
    }
    object->MarkDead();
}

void Engine::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        // Destroy marks and queues the tree, then DestroyObjectNow runs its callbacks right away.
        // The memory still waits for EndOfFrame, whose own DestroyObjectNow finds the flags
        // cleared and calls nothing twice.
        Destroy(o);
        DestroyObjectNow(o);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        Destroy(c);
        // Run its callbacks now; the memory goes at the end of the frame.
        for (auto& pc : _pendingComponents) {
            if (pc.get() != c) continue;
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                Guarded(c, "WhenDisabled", [&] { c->WhenDisabled(); });
            }
            if (c->_created) {
                c->_created = false;
                Guarded(c, "WhenDestroyed", [&] { c->WhenDestroyed(); });
            }
        }
        return;
    }
    object->MarkDead();
}

// Runs the owed callbacks of a tree and frees nothing. Every component is disabled before the
// first WhenDestroyed, so that callback never meets a neighbour in the tree that is still enabled.
void Engine::DestroyObjectNow(SceneObject* root) {
    std::vector<SceneObject*> tree;
    root->CollectSubtree(tree);
    for (SceneObject* o : tree) {
        for (auto& c : o->_components) {
            Component* comp = c.get();
            if (comp->_enabledCalled) {
                comp->_enabledCalled = false;
                Guarded(comp, "WhenDisabled", [&] { comp->WhenDisabled(); });
            }
        }
    }
    for (SceneObject* o : tree) {
        for (auto& c : o->_components) {
            Component* comp = c.get();
            if (comp->_created) {
                comp->_created = false;
                Guarded(comp, "WhenDestroyed", [&] { comp->WhenDestroyed(); });
            }
        }
    }
}

// A component stands for its object, and other kinds of object are ignored silently. A child gets
// a warning and stays where it is.
void Engine::DontDestroyOnLoad(Object* object) {
    if (!object || !object->IsAlive()) return;
    SceneObject* o = dynamic_cast<SceneObject*>(object);
    if (!o)
        if (auto* c = dynamic_cast<Component*>(object)) o = c->_sceneObject;
    if (!o) return;
    if (o->GetTransform()->Parent()) {
        Debug::LogWarning(
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    _scenes->MoveToScene(o, _scenes->KeptObjectsScene().Handle());
}

void Engine::EndOfFrame() {
    if (!_delayed.empty()) {
        std::vector<DelayedDestroy> due;
        // Due entries are moved out first and destroyed afterwards, so Destroy never runs while
        // _delayed is being edited.
        std::erase_if(_delayed, [&](const DelayedDestroy& d) {
            if (d.time > _clock.gameTime && !_tearingDown) return false;
            due.push_back(d);
            return true;
        });
        for (auto& d : due)
            if (d.target->object) Destroy(d.target->object);
    }
    // Callbacks may destroy more; repeat until nothing is pending.
    for (int round = 0; round < 64 && (!_pendingObjects.empty() || !_pendingComponents.empty()); ++round) {
        // The pending lists are taken over and emptied, so whatever the callbacks destroy lands in
        // fresh lists for the next round. After 64 rounds the remainder stays pending for the next
        // call, which stops callbacks that keep destroying new things from holding up the frame
        // forever.
        std::vector<std::unique_ptr<Component>> components = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (auto& c : components) {
            Component* comp = c.get();
            if (comp->_enabledCalled) {
                comp->_enabledCalled = false;
                Guarded(comp, "WhenDisabled", [&] { comp->WhenDisabled(); });
            }
            // A component destroyed before it ever became active has neither flag set and gets no
            // callback.
            if (comp->_created) {
                comp->_created = false;
                Guarded(comp, "WhenDestroyed", [&] { comp->WhenDestroyed(); });
            }
        }
        std::vector<SceneObject*> objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        for (SceneObject* o : objects) DestroyObjectNow(o);

        // _live, _pendingStart and the walk lists hold raw pointers, so everything about to be
        // freed is removed from them first. StopDispatch raises _someLeft for listed components,
        // which triggers the drop.
        std::unordered_set<const Component*> freed;
        auto release = [&](Component* c) {
            freed.insert(c);
            StopDispatch(c);
        };
        for (auto& c : components) release(c.get());
        std::vector<SceneObject*> trees;
        for (SceneObject* o : objects) o->CollectSubtree(trees);
        for (SceneObject* o : trees)
            for (auto& c : o->_components) release(c.get());
        if (!freed.empty()) {
            std::erase_if(_live, [&](Component* c) { return freed.count(c) > 0; });
            std::erase_if(_pendingStart, [&](Component* c) { return freed.count(c) > 0; });
            if (_someLeft) DropFromWalkLists();
        }
        // Memory goes only here, after the callbacks and the clean-up of the lists. Erasing an
        // object from _objects also frees the components it owns.
        components.clear();
        for (SceneObject* o : trees) _objects.erase(o);
    }
}

// The first call sets both flags before any callback, so a WhenApplicationQuits that calls Quit
// again returns at once. The current frame still finishes; the run loops test _quitRequested
// between frames.
void Engine::Quit() {
    if (_quitNotified) return;
    _quitNotified = true;
    _quitRequested = true;
    for (Scene s : _scenes->LoadedScenes())
        for (SceneObject* root : s.GetRootGameObjects()) {
            std::vector<SceneObject*> tree;
            root->CollectSubtree(tree);
            for (SceneObject* o : tree)
                for (Component* c : o->Components())
                    Guarded(c, "WhenApplicationQuits", [&] { c->WhenApplicationQuits(); });
        }
    // Saved last, so preferences written in WhenApplicationQuits are included.
    _prefs->Save();
}

// Works on Refs copied from _live, because a callback may create or destroy components. New ones
// are not told of this change, and a component that is destroyed or inactive when its turn comes
// is skipped.
void Engine::SetApplicationPaused(bool paused) {
    std::vector<Ref<Component>> all;
    for (Component* c : _live) all.emplace_back(c);
    for (auto& r : all)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled())
            Guarded(c, "WhenApplicationPaused", [&] { c->WhenApplicationPaused(paused); });
}

void Engine::SetApplicationFocused(bool focused) {
    std::vector<Ref<Component>> all;
    for (Component* c : _live) all.emplace_back(c);
    for (auto& r : all)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled())
            Guarded(c, "WhenApplicationFocused", [&] { c->WhenApplicationFocused(focused); });
}

void Destroy(Object* object, float delaySeconds) {
    Engine::Current().Destroy(object, delaySeconds);
}
void DestroyImmediate(Object* object) {
    Engine::Current().DestroyImmediate(object);
}
void DontDestroyOnLoad(Object* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

namespace detail {
// False means no engine was running and the work was dropped. True means only that it was queued;
// it runs when StepFrame drains the queue.
bool PostToMainThread(std::function<void()> work) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return false;
    e->Queue().Post(std::move(work));
    return true;
}
}  // namespace detail

namespace {
// The source is taken by value because the coroutine goes on after Delay has returned and its
// locals are gone.
Routine DelayRoutine(TaskCompletionSource<void> tcs, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    tcs.TrySetResult();
}
}  // namespace

// The wait moves on only while frames are stepped, since the scheduler's Tick resumes the routine.
// Without an engine nothing could resume it, so the task is completed at once. 1500 milliseconds
// become 1.5 seconds.
Task<void> Delay(int milliseconds) {
    TaskCompletionSource<void> tcs;
    Engine* e = Engine::CurrentOrNull();
    if (!e) {
        tcs.TrySetResult();
        return tcs.GetTask();
    }
    e->Routines().Start(DelayRoutine(tcs, static_cast<float>(milliseconds) / 1000.0f), nullptr);
    return tcs.GetTask();
}

}  // namespace engine
