#pragma once
#include <memory>

#include "engine/core/SceneManager.h"

namespace engine::content {

// A scene loaded from content: the engine scene, and the engine's load operation so that a scene
// loaded without activation can be activated later.
class SceneInstance {
public:
    SceneInstance() = default;
    SceneInstance(engine::Scene scene, std::shared_ptr<AsyncOperation> load)
        : _scene(scene), _load(std::move(load)) {}

    // The scene; invalid until a load held before activation has been activated.
    engine::Scene GetScene() const { return _load && _load->IsDone() ? _load->GetScene() : _scene; }
    // Lets a scene loaded with activateOnLoad false activate; returns the engine's operation.
    std::shared_ptr<AsyncOperation> ActivateAsync() const {
        if (_load) _load->SetAllowSceneActivation(true);
        return _load;
    }

    friend bool operator==(const SceneInstance& a, const SceneInstance& b) { return a._scene == b._scene; }

private:
    engine::Scene _scene;
    std::shared_ptr<AsyncOperation> _load;
};

}  // namespace engine::content
