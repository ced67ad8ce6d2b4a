#pragma once
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace core {

// The first live component of type T on an active object of the loaded scenes (the scenes in load
// order, then the objects kept across loads; each scene's roots depth first), or null.
template <class T>
T* FindFirstInLoadedScenes() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    for (const engine::Scene& scene : e->Scenes().LoadedScenes())
        for (engine::SceneObject* root : scene.GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
}

}  // namespace core
