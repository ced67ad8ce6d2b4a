#pragma once
#include <memory>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Material;
}
namespace core {
class IAppDataManager;
}
namespace location {
class ARController;
}

namespace session {

class IGameDataManager;

// The 3D scenery of a play: the play state adds it to its own object and fills in the links; each
// game's environment overrides the hooks to build its scenery and switch the sky.
class GameEnvironment : public core::ComponentSetup {
public:
    engine::Ref<engine::Transform> Root3d;
    IGameDataManager* GameDataManager = nullptr;
    core::IAppDataManager* AppDataManager = nullptr;
    location::ARController* arController = nullptr;

    // The transform of the instantiated environment; null while there is none.
    engine::Transform* TransformEnvironment() const;

    virtual void InstantiateEnvironment() {}
    virtual void ApplyEnvironmentSkybox() {}
    // Destroys the environment's object; without AR the sky goes back to a solid colour too.
    virtual void DestroyEnvironment();
    virtual void StartGame() {}
    virtual void StopGame() {}

    // The scene's sky becomes the material and the AR origin's camera clears to it.
    void ApplySkybox(std::shared_ptr<engine::Material> skyboxMaterial);
    // No sky, and that camera clears to a solid colour.
    void ClearSkybox();

    engine::SceneObject* EnvironmentObject() const { return _environmentObject.Get(); }
    void SetEnvironmentObject(engine::SceneObject* environmentObject) { _environmentObject = environmentObject; }

protected:
    engine::Ref<engine::SceneObject> _environmentObject;
};

}  // namespace session
