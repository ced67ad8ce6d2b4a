#pragma once
#include <cstdint>

namespace engine::detail {

// Counts, per thread, the edits that can change what a whole-scene answer sees: an object's
// pose, hierarchy, components, enabled and active state, layer or death, a collider's shape or
// trigger flag. A cache of such an answer (the physics snapshot) stands while the count does.
// A scene is edited on the thread that runs its engine, so a per-thread count needs no locking.
inline thread_local uint64_t t_sceneEdits = 0;
inline void SceneEdited() { ++t_sceneEdits; }
inline uint64_t SceneEdits() { return t_sceneEdits; }

}  // namespace engine::detail
