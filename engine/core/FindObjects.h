#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Components of type T on the objects of the loaded scenes: the scenes in load order, then the
// objects kept across loads; each scene's roots depth first. Active objects only unless asked.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine* e = Engine::CurrentOrNull();
    if (!e) return out;
    for (const Scene& scene : e->Scenes().LoadedScenes())
        for (SceneObject* root : scene.GetRootGameObjects())
            for (T* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}

// The first of them, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    for (const Scene& scene : e->Scenes().LoadedScenes())
        for (SceneObject* root : scene.GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

}  // namespace engine
