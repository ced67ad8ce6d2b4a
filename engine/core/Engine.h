#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class SceneObject;
class Component;
enum class ComponentHook : uint8_t;
class Object;
class Transform;
class SceneManager;
class Templates;
class MainThreadQueue;
class WorkerPool;
class DebugDraw;
class Random;
class Prefs;
class DataPaths;
class HostChannel;

// In engine/core/EngineOptions.h.
struct EngineOptions;

// Where in the frame an engine module runs its own work.
enum class FramePhase {
    Input,       // before anything else: injected input becomes this frame's state
    FixedStep,   // after each fixed step's component callbacks: physics and triggers
    MainThread,  // after the main-thread queue: polled transfers, scene operations
    Tweens,      // before the late callbacks
    Render,      // after the late callbacks, before end-of-frame waits
};

// The engine: clocks, the frame loop, the object store and the services. One lives at a time;
// `Engine::Current()` reaches it. Destroying it runs `WhenDestroyed` on every live component
// before anything is freed.
//
// Frame order (one `Step`):
//   1. clocks advance (scaled delta = unscaled delta x time scale)
//   2. Input phase
//   3. `WhenStarted` of components that have not started yet
//   4. fixed steps while the fixed clock is behind game time: `EachFixedStep`, FixedStep phase
//      (physics, triggers), routines waiting for the fixed step
//   5. `WhenStarted` of components created during the fixed steps
//   6. `EachFrame`
//   7. routines (next frame, timed, conditions, tasks)
//   8. main-thread queue (async completions), then the MainThread phase (web polls, scene loads)
//   9. Tweens phase
//  10. `EachLateFrame`
//  11. Render phase, then routines waiting for the end of the frame
//  12. end-of-frame destruction: delayed destroys that are due, then every destroyed object's
//      `WhenDisabled`/`WhenDestroyed`, then its memory
class Engine {
public:
    Engine();
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs frames with the simulated clock.
    void Step(int frames = 1);
    void StepFrame(double realSeconds);
    // Runs frames until `gameSeconds` of game time have passed (at least one frame).
    void StepSeconds(double gameSeconds);
    // Paces frames in real time at the target frame rate until `keepRunning` returns false or
    // the application quits.
    void RunRealtime(const std::function<bool()>& keepRunning);

    void Quit();
    bool QuitRequested() const { return _quitRequested; }
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    bool IsPlaying() const { return true; }

    // Clocks.
    double GameTime() const { return _clock.gameTime; }
    float DeltaTime() const;
    float UnscaledDeltaTime() const { return _unscaledDelta; }
    double UnscaledTime() const { return _unscaledTime; }
    double RealtimeSinceStartup() const { return _clock.realTime; }
    double FixedTime() const { return _fixedTime; }
    long long FrameCount() const { return _clock.frame; }
    float SmoothDeltaTime() const { return _smoothDelta; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    float FixedDeltaTime() const { return _fixedDelta; }
    void SetFixedDeltaTime(float seconds);
    float MaximumDeltaTime() const { return _maxDelta; }
    void SetMaximumDeltaTime(float seconds) { _maxDelta = seconds; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int VSyncCount() const { return _vSyncCount; }
    void SetVSyncCount(int count) { _vSyncCount = count; }
    int SleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int value) { _sleepTimeout = value; }
    bool InFixedStep() const { return _inFixedStep; }
    // The options the engine runs with (its folders filled in); engine/core/EngineOptions.h.
    const EngineOptions& Options() const { return *_options; }

    // Services.
    Logger& Log() { return _logger; }
    Registry& GetRegistry() { return _registry; }
    RoutineScheduler& Routines() { return *_routines; }
    SceneManager& Scenes() { return *_scenes; }
    Templates& GetTemplates() { return *_templates; }
    MainThreadQueue& Queue() { return *_queue; }
    WorkerPool& Workers() { return *_workers; }
    DebugDraw& Draw() { return *_draw; }
    Random& GetRandom() { return *_random; }
    Prefs& GetPrefs() { return *_prefs; }
    DataPaths& Paths() { return *_paths; }
    HostChannel& Host() { return *_host; }

    // Engine modules (input, physics, tweens, rendering, web polls) hook into the frame here.
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int key);

    // How many components the next walk of `hook` calls: those whose type overrides it that are
    // started, enabled and active.
    size_t WalkedComponentCount(ComponentHook hook) const;

    // Object store.
    size_t LiveObjectCount() const;
    void Destroy(Object* object, float delaySeconds = 0);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);

    // Creation of components is held back while a scene or template is being built: the whole
    // tree exists before any `WhenCreated` runs.
    bool IsBuilding() const { return _buildDepth > 0; }
    void BeginBuild() { ++_buildDepth; }
    void EndBuild(const std::vector<SceneObject*>& roots);

    // Called by the object model.
    void RegisterObject(std::unique_ptr<SceneObject> object);
    bool Owns(const SceneObject* object) const { return _objects.contains(object); }
    void ComponentBecameActive(Component* c);
    void ComponentBecameInactive(Component* c);
    // Re-reads whether the walks call `c` (after it started, was enabled or disabled, or its
    // object's activity changed).
    void UpdateDispatch(Component* c);
    void QueueComponentDestroy(std::unique_ptr<Component> c);
    void CreateComponent(Component* c);
    SceneObject* CloneHierarchy(const SceneObject& original, Transform* parent, bool worldPositionStays);

private:
    static SceneObject* CloneTree(const SceneObject& src, detail::CloneContext& ctx);
    void RunStarts();
    template <class Call>
    void WalkComponents(ComponentHook hook, Call call);
    void StopDispatch(Component* c);
    void SyncWalkLists();
    void DropFromWalkLists();
    void RunPhase(FramePhase phase);
    void EndOfFrame();
    void DestroyObjectNow(SceneObject* root);
    void FreeObject(SceneObject* object);

    std::unique_ptr<EngineOptions> _options;
    Logger _logger;
    Registry _registry;
    RoutineClock _clock;
    double _unscaledTime = 0;
    double _fixedTime = 0;
    float _unscaledDelta = 0;
    float _scaledDelta = 0;
    float _smoothDelta = 0;
    float _timeScale = 1;
    float _fixedDelta = 0.02f;
    float _maxDelta = 0.3333333f;
    int _targetFrameRate = -1;
    int _vSyncCount = 1;
    int _sleepTimeout = -1;
    bool _inFixedStep = false;
    bool _quitRequested = false;
    bool _quitNotified = false;
    int _buildDepth = 0;
    std::string _ownedTempRoot;  // a folder the engine made for itself and removes

    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<Templates> _templates;
    std::unique_ptr<MainThreadQueue> _queue;
    std::unique_ptr<WorkerPool> _workers;
    std::unique_ptr<DebugDraw> _draw;
    std::unique_ptr<Random> _random;
    std::unique_ptr<Prefs> _prefs;
    std::unique_ptr<DataPaths> _paths;
    std::unique_ptr<HostChannel> _host;

    struct Hook {
        int key;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> _hooks;
    int _nextHookKey = 1;

    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> _objects;
    std::vector<Component*> _live;  // created components, in creation order
    uint64_t _nextCreationOrder = 0;
    // Per hook, the components that override it and dispatch, in creation order. Kept between
    // frames: components join when they start, are enabled or activated (sorted in before the
    // next walk) and leave when they stop dispatching (dropped before the next walk).
    std::array<std::vector<Component*>, 3> _walkLists;
    std::vector<Component*> _joining;
    bool _someLeft = false;
    int _walkDepth = 0;
    std::vector<Component*> _pendingStart;
    std::vector<SceneObject*> _pendingObjects;  // destroyed, released at the end of the frame
    std::vector<std::unique_ptr<Component>> _pendingComponents;
    struct DelayedDestroy {
        double time;
        std::shared_ptr<detail::Liveness> target;
    };
    std::vector<DelayedDestroy> _delayed;
    bool _tearingDown = false;
    Engine* _previous = nullptr;
};

// Game time and its relatives, read from the current engine.
struct Time {
    static double GameTime() { return Engine::Current().GameTime(); }
    static float DeltaTime() { return Engine::Current().DeltaTime(); }
    static float UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
    static double UnscaledTime() { return Engine::Current().UnscaledTime(); }
    static double RealtimeSinceStartup() { return Engine::Current().RealtimeSinceStartup(); }
    static float SmoothDeltaTime() { return Engine::Current().SmoothDeltaTime(); }
    static float FixedDeltaTime() { return Engine::Current().FixedDeltaTime(); }
    static long long FrameCount() { return Engine::Current().FrameCount(); }
    static float TimeScale() { return Engine::Current().TimeScale(); }
    static void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
};

// Destruction and persistence of objects in the current engine.
void Destroy(Object* object, float delaySeconds = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(Object* object);

}  // namespace engine
