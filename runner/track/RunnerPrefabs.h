#pragma once
#include <string>

namespace engine {
class SceneObject;
}

namespace runner {

// The runner's templates as pool prefabs: one inactive object per template key, built from the
// engine's registered template on first use under an inactive holder and kept until it dies with
// its scene. The pool copies it. Main thread only.
class RunnerPrefabs {
public:
    // The prefab of `key`; null (logged once per key and scene) for an unregistered key, null
    // without a log for an empty key.
    static engine::SceneObject* Get(const std::string& key);
};

}  // namespace runner
