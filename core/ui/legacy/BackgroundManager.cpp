/*
 * Sets the scene's skybox and fog and takes them away again, through the global render settings
 * and the main camera's clear flags. While AR is on, `SetBackground` and `Clear` leave everything
 * as it is; `SetFog` does not depend on AR.
 */
#include "core/ui/legacy/BackgroundManager.h"

#include "backend/legacy/DatabaseManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace core {

bool BackgroundManager::IsAROn() {
    backend::DatabaseManager* manager = backend::DatabaseManager::Instance();
    // Without a database manager, AR counts as off.
    return manager && manager->IsAREnabled();
}

void BackgroundManager::SetBackground(std::shared_ptr<engine::Material> material) {
    if (IsAROn()) return;
    engine::RenderSettings::SetSkybox(std::move(material));
    // Remembered so that `Clear` switches back this same camera, even if another has become the
    // main one since.
    _cam = engine::Camera::Main();
    if (auto* cam = _cam.Get()) cam->SetClearFlags(engine::CameraClearFlags::Skybox);
}

// `c0` is written both as the density and as the start distance, so the caller passes whichever
// suits `mode`; `c1` is only the end distance.
void BackgroundManager::SetFog(engine::FogMode mode, const engine::Color& colour, float c0, float c1) {
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(mode);
    engine::RenderSettings::SetFogColor(colour);
    engine::RenderSettings::SetFogDensity(c0);
    engine::RenderSettings::SetFogStartDistance(c0);
    engine::RenderSettings::SetFogEndDistance(c1);
}

void BackgroundManager::Clear() {
    if (IsAROn()) return;
    engine::RenderSettings::SetSkybox(nullptr);
    engine::RenderSettings::SetFog(false);
    if (auto* cam = _cam.Get()) cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
}

}  // namespace core
