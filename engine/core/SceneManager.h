#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

class SceneObject;
class SceneManager;

// A value handle to a loaded (or once loaded) scene; invalid after the scene is unloaded.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}
    int Handle() const { return _handle; }
    bool IsValid() const;
    bool IsLoaded() const;
    std::string Name() const;
    int RootCount() const;
    std::vector<SceneObject*> GetRootGameObjects() const;
    friend bool operator==(const Scene&, const Scene&) = default;

private:
    int _handle = 0;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load or unload. A load that may not activate yet stops at
// progress 0.9 until `SetAllowSceneActivation(true)`.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    int Priority() const { return _priority; }
    void SetPriority(int p) { _priority = p; }
    // The scene being loaded or unloaded.
    Scene GetScene() const { return _scene; }
    // Raised once when the operation is done.
    Delegate<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    float _progress = 0;
    bool _done = false;
    bool _allowActivation = true;
    int _priority = 0;
    Scene _scene;
};

// Builds a scene: creates its objects (with components and field values) in the given scene.
using SceneBuilder = std::function<void(Scene scene)>;

// Scenes registered by name as builders; loads them singly or additively, at once or over frames.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;

    // Loads at once; returns the new scene (invalid, with an error logged, for an unknown name).
    Scene LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over the coming frames; null (with an error logged) for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads at once: every object of the scene is destroyed with its callbacks.
    bool UnloadScene(Scene scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Nothing to reclaim headless; completes in the next frame, as a device's would.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    Scene GetActiveScene() const;
    bool SetActiveScene(Scene scene);
    Scene GetSceneByName(const std::string& name) const;
    int SceneCount() const;
    Scene GetSceneAt(int index) const;
    // Loaded scenes in load order, then the scene of the objects kept across loads.
    std::vector<Scene> LoadedScenes(bool includeKeptObjects = true) const;
    Scene KeptObjectsScene() const;
    // Whether the scene is one of LoadedScenes(): searches of the loaded scenes reach its objects.
    bool IsSearched(int handle) const;
    // The scene new objects go into: the one being built, else the active one.
    Scene TargetScene() const;

    Delegate<void(Scene, LoadSceneMode)> sceneLoaded;
    Delegate<void(Scene)> sceneUnloaded;
    Delegate<void(Scene, Scene)> activeSceneChanged;

    // Internal: roots of each scene and the frame's progress of asynchronous operations.
    struct SceneData {
        int handle = 0;
        std::string name;
        bool loaded = false;
        std::vector<SceneObject*> roots;
    };
    SceneData* Data(int handle);
    const SceneData* Data(int handle) const;
    void AddRoot(SceneObject* object, int handle, int index = -1);
    void RemoveRoot(SceneObject* object);
    void MoveToScene(SceneObject* root, int handle);
    void Tick();
    // Unloads everything (engine teardown).
    void UnloadAll();

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool unload = false;
        int handle = 0;
        int frames = 0;
    };

    Scene Build(const std::string& name, LoadSceneMode mode);
    static void SetSubtreeScene(SceneObject* o, int handle, std::vector<SceneObject*>& scratch);
    void Finish(AsyncOperation& op);

    std::vector<std::pair<std::string, SceneBuilder>> _builders;
    std::vector<std::unique_ptr<SceneData>> _scenes;
    std::vector<Pending> _pending;
    int _nextHandle = 1;
    int _activeHandle = 0;
    int _keptHandle = 0;
    std::vector<int> _buildStack;
};

// The current engine's scene manager.
SceneManager& Scenes();

}  // namespace engine
