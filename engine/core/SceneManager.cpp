/*
 * Keeps the table of scenes, builds scenes from registered builder functions and unloads them
 * again. A `Scene` is just a handle, looked up through the current engine on each query, so one
 * whose data is gone answers with false, zero or empty. While a scene is being built its handle
 * sits on a build stack, which decides where new objects go. Asynchronous operations wait in a
 * queue whose head is advanced by each tick, and they end in the same build and unload code as the
 * direct calls. One extra scene for kept objects is left out of normal listing, unloading and
 * activation.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
constexpr const char* kKeptSceneName = "DontDestroyOnLoad";
// Frames an asynchronous load takes to reach 0.9 (0.3 per frame), before it may activate.
constexpr int kLoadFrames = 3;

}  // namespace

// Walks the hierarchy with an explicit stack instead of recursion, so deep trees cost no call
// depth. `scratch` is the caller's buffer and loses its contents.
void SceneManager::SetSubtreeScene(SceneObject* o, int handle, std::vector<SceneObject*>& scratch) {
    scratch.clear();
    scratch.push_back(o);
    while (!scratch.empty()) {
        SceneObject* cur = scratch.back();
        scratch.pop_back();
        cur->_sceneHandle = handle;
        for (Transform* child : cur->GetTransform()->Children()) scratch.push_back(child->GetSceneObject());
    }
}

// ---- Scene ----

bool Scene::IsValid() const {
    Engine* e = Engine::CurrentOrNull();
    return e && e->Scenes().Data(_handle) != nullptr;
}

bool Scene::IsLoaded() const {
    Engine* e = Engine::CurrentOrNull();
    // During an unload the data still exists with `loaded` cleared, so a scene can be valid and
    // not loaded at once.
    auto* d = e ? e->Scenes().Data(_handle) : nullptr;
    return d && d->loaded;
}

std::string Scene::Name() const {
    Engine* e = Engine::CurrentOrNull();
    auto* d = e ? e->Scenes().Data(_handle) : nullptr;
    return d ? d->name : std::string();
}

int Scene::RootCount() const {
    Engine* e = Engine::CurrentOrNull();
    auto* d = e ? e->Scenes().Data(_handle) : nullptr;
    return d ? static_cast<int>(d->roots.size()) : 0;
}

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    Engine* e = Engine::CurrentOrNull();
    auto* d = e ? e->Scenes().Data(_handle) : nullptr;
    // Returns a copy, so later changes to the scene's root list do not disturb a caller walking
    // it.
    return d ? d->roots : std::vector<SceneObject*>{};
}

// ---- SceneManager ----

SceneManager::SceneManager() {
    // As on a device, there is always an active scene, even before the first load.
    auto d = std::make_unique<SceneData>();
    d->handle = _nextHandle++;
    d->name = "Untitled";
    d->loaded = true;
    _activeHandle = d->handle;
    _scenes.push_back(std::move(d));
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a known name again replaces its builder, so names stay unique in the list.
    for (auto& [n, b] : _builders) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    _builders.emplace_back(name, std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) const {
    return std::any_of(_builders.begin(), _builders.end(), [&](auto& e) { return e.first == name; });
}

// Scene data is held by pointer, so the result stays valid when `_scenes` grows, until that scene
// is erased.
SceneManager::SceneData* SceneManager::Data(int handle) {
    for (auto& s : _scenes)
        if (s->handle == handle) return s.get();
    return nullptr;
}

const SceneManager::SceneData* SceneManager::Data(int handle) const {
    for (auto& s : _scenes)
        if (s->handle == handle) return s.get();
    return nullptr;
}

Scene SceneManager::TargetScene() const {
    // The innermost build wins over the active scene: objects made by a builder land in the scene
    // being built.
    if (!_buildStack.empty()) return Scene(_buildStack.back());
    if (Data(_activeHandle)) return Scene(_activeHandle);
    // Every scene was unloaded: new objects get a fresh one.
    auto* self = const_cast<SceneManager*>(this);
    auto d = std::make_unique<SceneData>();
    d->handle = self->_nextHandle++;
    d->name = "Untitled";
    d->loaded = true;
    // The replacement becomes active without raising `activeSceneChanged`.
    self->_activeHandle = d->handle;
    self->_scenes.push_back(std::move(d));
    return Scene(_activeHandle);
}

Scene SceneManager::KeptObjectsScene() const {
    // Created on first request, so until then there is no such scene in the table.
    if (!Data(_keptHandle)) {
        auto* self = const_cast<SceneManager*>(this);
        auto d = std::make_unique<SceneData>();
        d->handle = self->_nextHandle++;
        d->name = kKeptSceneName;
        d->loaded = true;
        self->_keptHandle = d->handle;
        self->_scenes.push_back(std::move(d));
    }
    return Scene(_keptHandle);
}

void SceneManager::AddRoot(SceneObject* object, int handle, int index) {
    SceneData* d = Data(handle);
    // An unknown handle falls back to the target scene, which is why the subtree gets `d->handle`
    // below and not `handle`.
    if (!d) d = Data(TargetScene().Handle());
    std::vector<SceneObject*> scratch;
    SetSubtreeScene(object, d->handle, scratch);
    // With three roots, index 1 inserts before the second one, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(d->roots.size())) {
        d->roots.push_back(object);
    } else {
        d->roots.insert(d->roots.begin() + index, object);
    }
}

void SceneManager::RemoveRoot(SceneObject* object) {
    // The list is found through the object's own handle, so this must run before that handle
    // changes.
    if (SceneData* d = Data(object->SceneHandle())) std::erase(d->roots, object);
}

void SceneManager::MoveToScene(SceneObject* object, int handle) {
    if (!Data(handle)) return;
    if (!object->GetTransform()->Parent()) {
        RemoveRoot(object);
        AddRoot(object, handle);
        return;
    }
    // An object with a parent is in no root list, so only the handles of its subtree change and it
    // stays under its parent.
    std::vector<SceneObject*> scratch;
    SetSubtreeScene(object, handle, scratch);
}

Scene SceneManager::GetActiveScene() const {
    return Scene(_activeHandle);
}

bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* d = Data(scene.Handle());
    if (!d || !d->loaded || d->handle == _keptHandle) {
        Debug::LogError("SceneManager.SetActiveScene failed; scene '" + scene.Name() + "' is not loaded");
        return false;
    }
    // Activating the active scene succeeds without an event.
    if (d->handle == _activeHandle) return true;
    Scene previous(_activeHandle);
    // Switched before the event, so a handler asking for the active scene gets the new one.
    _activeHandle = d->handle;
    if (activeSceneChanged) activeSceneChanged(previous, scene);
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) const {
    // Several loaded scenes can share a name, as each build adds a new one; the earliest in the
    // table is returned.
    for (auto& s : _scenes)
        if (s->loaded && s->name == name && s->handle != _keptHandle) return Scene(s->handle);
    return Scene();
}

int SceneManager::SceneCount() const {
    int n = 0;
    for (auto& s : _scenes)
        if (s->loaded && s->handle != _keptHandle) ++n;
    return n;
}

Scene SceneManager::GetSceneAt(int index) const {
    int n = 0;
    for (auto& s : _scenes) {
        if (!s->loaded || s->handle == _keptHandle) continue;
        // Counts with the same filter as `SceneCount`: in a table of A, the kept scene and B,
        // index 1 gives B. An index out of range ends in a default `Scene`.
        if (n++ == index) return Scene(s->handle);
    }
    return Scene();
}

std::vector<Scene> SceneManager::LoadedScenes(bool includeKeptObjects) const {
    // The handles are copied out, so callers can unload scenes while walking the result.
    std::vector<Scene> out;
    for (auto& s : _scenes)
        if (s->loaded && s->handle != _keptHandle) out.emplace_back(s->handle);
    if (includeKeptObjects && Data(_keptHandle)) out.emplace_back(_keptHandle);
    return out;
}

bool SceneManager::IsSearched(int handle) const {
    const SceneData* d = Data(handle);
    return d && (d->loaded || handle == _keptHandle);
}

Scene SceneManager::Build(const std::string& name, LoadSceneMode mode) {
    auto it = std::find_if(_builders.begin(), _builders.end(), [&](auto& e) { return e.first == name; });
    // Checked before anything is unloaded, so an unknown name leaves the current scenes as they
    // are.
    if (it == _builders.end()) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings");
        return Scene();
    }
    if (mode == LoadSceneMode::Single) {
        // The kept scene is not in this list, so its objects survive a single-mode load.
        for (Scene s : LoadedScenes(false)) UnloadScene(s);
    }
    auto d = std::make_unique<SceneData>();
    d->handle = _nextHandle++;
    d->name = name;
    d->loaded = true;
    int handle = d->handle;
    _scenes.push_back(std::move(d));

    Engine& engine = Engine::Current();
    SceneBuilder builder = it->second;  // a builder may register scenes
    _buildStack.push_back(handle);
    engine.BeginBuild();
    // A builder that throws is logged, and the load goes on with the objects made so far: they
    // still wake up and `sceneLoaded` is still raised.
    try {
        builder(Scene(handle));
    } catch (const std::exception& e) {
        Debug::LogException("Building scene '" + name + "' failed: " + e.what());
    }
    _buildStack.pop_back();
    // Looked up again, since the builder may have unloaded its own scene. The roots are copied so
    // that changes to the list during wake-up do not affect the walk.
    SceneData* built = Data(handle);
    std::vector<SceneObject*> roots = built ? built->roots : std::vector<SceneObject*>{};
    // The scene's own objects wake up while it is still the target of new objects.
    _buildStack.push_back(handle);
    engine.EndBuild(roots);
    _buildStack.pop_back();

    Scene scene(handle);
    // Runs after the objects woke up, so in their wake-up this scene is the target of new objects
    // but not yet the active one. An additive load becomes active only when the active handle
    // names no scene.
    if (mode == LoadSceneMode::Single || !Data(_activeHandle)) SetActiveScene(scene);
    if (sceneLoaded) sceneLoaded(scene, mode);
    return scene;
}

Scene SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return Build(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The last three values are the unload flag, the handle to unload and the frames counted so
    // far.
    _pending.push_back(Pending{op, name, mode, false, 0, 0});
    return op;
}

bool SceneManager::UnloadScene(Scene scene) {
    SceneData* d = Data(scene.Handle());
    if (!d || !d->loaded || d->handle == _keptHandle) return false;
    Engine& engine = Engine::Current();
    // Cleared first, so a nested call for the same scene returns false and searches skip it while
    // its objects are destroyed.
    d->loaded = false;
    // Destroying one root may destroy others or change the list, so the loop uses a copy of
    // references and skips those that have become empty.
    std::vector<Ref<SceneObject>> roots(d->roots.begin(), d->roots.end());
    for (auto& r : roots)
        if (SceneObject* o = r.Get()) engine.DestroyImmediate(o);
    int handle = d->handle;
    // Raised before the data is erased, so handlers can still read the scene's name.
    if (sceneUnloaded) sceneUnloaded(scene);
    std::erase_if(_scenes, [handle](auto& s) { return s->handle == handle; });
    if (_activeHandle == handle) {
        auto loaded = LoadedScenes(false);
        // The first scene left takes over: with 1, 2 and 3 loaded, unloading active scene 2
        // activates 1. With none left the handle is 0, no event is raised, and `TargetScene`
        // creates a scene when one is needed.
        _activeHandle = loaded.empty() ? 0 : loaded.front().Handle();
        if (_activeHandle && activeSceneChanged) activeSceneChanged(scene, Scene(_activeHandle));
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    SceneData* d = Data(scene.Handle());
    if (!d || !d->loaded || d->handle == _keptHandle) {
        Debug::LogError("Scene to unload is invalid");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = scene;
    // Only the handle is kept. If the scene is gone by the time its turn comes, nothing is
    // unloaded and the operation still completes.
    _pending.push_back(Pending{op, d->name, LoadSceneMode::Single, true, d->handle, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    // Queued as an unload with handle 0, so it touches no scene and just completes in its turn.
    _pending.push_back(Pending{op, "", LoadSceneMode::Additive, true, 0, 0});
    return op;
}

void SceneManager::Finish(AsyncOperation& op) {
    // Both fields are set before the callback, which therefore sees a finished operation.
    op._progress = 1;
    op._done = true;
    if (op.completed) op.completed(op);
}

void SceneManager::Tick() {
    // Operations run one after another, as on a device: a load held before activation holds
    // everything queued behind it.
    if (_pending.empty()) return;
    Pending& head = _pending.front();
    auto op = head.op;
    if (head.unload) {
        // Taken out of the queue before any callback can run, because a callback may queue more
        // operations and invalidate `head`.
        Pending p = std::move(head);
        _pending.erase(_pending.begin());
        if (p.handle) UnloadScene(Scene(p.handle));
        Finish(*op);
        return;
    }
    if (head.frames < kLoadFrames) {
        ++head.frames;
        // Three ticks report 0.3, 0.6 and 0.9, and the fourth may build the scene. The `min` stops
        // float rounding from passing 0.9.
        op->_progress = std::min(0.9f, 0.3f * static_cast<float>(head.frames));
        return;
    }
    if (!op->_allowActivation) return;
    Pending p = std::move(head);
    _pending.erase(_pending.begin());
    // Set before `Finish`, so the completion callback can read the scene.
    op->_scene = Build(p.name, p.mode);
    Finish(*op);
}

void SceneManager::UnloadAll() {
    // Queued operations are dropped without their `completed` callbacks.
    _pending.clear();
    for (Scene s : LoadedScenes(false)) UnloadScene(s);
    // Kept objects are destroyed after the normal scenes, and directly, because `UnloadScene`
    // refuses this handle. The scene's own entry stays in the table.
    if (Data(_keptHandle)) {
        SceneData* d = Data(_keptHandle);
        std::vector<Ref<SceneObject>> roots(d->roots.begin(), d->roots.end());
        for (auto& r : roots)
            if (SceneObject* o = r.Get()) Engine::Current().DestroyImmediate(o);
    }
}

SceneManager& Scenes() {
    return Engine::Current().Scenes();
}

}  // namespace engine
