/*
 * Builds prefabs on demand from the engine's templates and caches them by key in a PrefabState
 * kept in the engine's registry. Get tries the cache, then makes sure a holder exists, then
 * instantiates under it, so a dead holder is replaced before anything new is built.
 */
#include "runner/track/RunnerPrefabs.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace runner {

namespace {
struct PrefabState {
    engine::Ref<engine::SceneObject> holder;
    std::unordered_map<std::string, engine::Ref<engine::SceneObject>> prefabs;
    std::unordered_set<std::string> missing;
};
}  // namespace

engine::SceneObject* RunnerPrefabs::Get(const std::string& key) {
    if (key.empty()) return nullptr;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    PrefabState& s = e->GetRegistry().Get<PrefabState>();
    // The lookup adds an empty ref for a new key; a ref whose object has died also reads as null,
    // so both fall through to a build.
    if (engine::SceneObject* p = s.prefabs[key].Get()) return p;
    if (!s.holder) {
        // A new holder: the prefabs of the old one died with their scene.
        s.missing.clear();
        engine::SceneObject* holder = engine::SceneObject::Create("RunnerPrefabs");
        holder->SetActive(false);
        s.holder = holder;
    }
    if (!e->GetTemplates().Has(key)) {
        if (s.missing.insert(key).second) engine::Debug::LogError("RunnerPrefabs: no template \"" + key + "\"");
        return nullptr;
    }
    engine::SceneObject* prefab = e->GetTemplates().Instantiate(key, s.holder->GetTransform());
    s.prefabs[key] = prefab;
    return prefab;
}

}  // namespace runner
