/*
 * Holds one environment object through a reference and switches the scene's sky between a material
 * and none. Each sky change touches two places, the global render settings and the clear flags of
 * the AR origin's camera. The camera half is skipped when there is no AR controller or it has no
 * camera.
 */
#include "session/environment/GameEnvironment.h"

#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "location/ui/ARController.h"

namespace session {

engine::Transform* GameEnvironment::TransformEnvironment() const {
    engine::SceneObject* object = _environmentObject.Get();
    return object ? object->GetTransform() : nullptr;
}

void GameEnvironment::DestroyEnvironment() {
    if (engine::SceneObject* object = _environmentObject.Get()) engine::Destroy(object);
    // Reset by hand so that TransformEnvironment gives null from here on and a second call
    // destroys nothing.
    _environmentObject = nullptr;
    // In AR the camera feed is the background; its sky settings are left alone.
    if (!AppDataManager || !AppDataManager->IsArAllowed()) ClearSkybox();
}

void GameEnvironment::ApplySkybox(std::shared_ptr<engine::Material> skyboxMaterial) {
    engine::RenderSettings::SetSkybox(std::move(skyboxMaterial));
    if (engine::Camera* camera = arController ? arController->OriginCamera() : nullptr)
        camera->SetClearFlags(engine::CameraClearFlags::Skybox);
}

void GameEnvironment::ClearSkybox() {
    engine::RenderSettings::SetSkybox(nullptr);
    if (engine::Camera* camera = arController ? arController->OriginCamera() : nullptr)
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
}

}  // namespace session
