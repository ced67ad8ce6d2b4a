/*
 * Brackets one camera's render with two callbacks that save, clear and restore the global fog
 * switch, so the change lasts only for that render. The callbacks are attached while the component
 * is enabled, and the restore relies on the save having run just before it.
 */
#include "core/ui/effects/FogFreeCamera.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace core {

// Copies only the base part, so a copy starts without a camera and looks up its own when it is
// enabled.
FogFreeCamera::FogFreeCamera(const FogFreeCamera& other) : engine::Component(other) {}

void FogFreeCamera::WhenEnabled() {
    _camera = GetComponent<engine::Camera>();
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        engine::Debug::LogError("FogFreeCamera: \"" + Name() + "\" has no camera");
        return;
    }
    camera->onPreRender += engine::Bind(this, &FogFreeCamera::BeforeRender);
    camera->onPostRender += engine::Bind(this, &FogFreeCamera::AfterRender);
}

void FogFreeCamera::WhenDisabled() {
    // Detaches from the camera found on enabling, if there was one, rather than looking it up
    // again.
    if (engine::Camera* camera = _camera.Get()) {
        camera->onPreRender -= engine::Bind(this, &FogFreeCamera::BeforeRender);
        camera->onPostRender -= engine::Bind(this, &FogFreeCamera::AfterRender);
    }
    _camera = nullptr;
}

void FogFreeCamera::BeforeRender(engine::Camera&) {
    _isFogOn = engine::RenderSettings::Fog();
    engine::RenderSettings::SetFog(false);
}

void FogFreeCamera::AfterRender(engine::Camera&) {
    engine::RenderSettings::SetFog(_isFogOn);
}

}  // namespace core
