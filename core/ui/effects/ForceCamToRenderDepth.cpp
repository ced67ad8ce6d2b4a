/*
 * Asks a camera for depth output once per enabling; the request stays in place after the component
 * is disabled.
 */
#include "core/ui/effects/ForceCamToRenderDepth.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace core {

void ForceCamToRenderDepth::WhenEnabled() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Debug::LogError("ForceCamToRenderDepth: \"" + Name() + "\" has no camera");
        return;
    }
    // Adds the depth bit to the modes already set, so a mode that other code asked for stays on.
    int mode =
        static_cast<int>(camera->GetDepthTextureMode()) | static_cast<int>(engine::DepthTextureMode::Depth);
    camera->SetDepthTextureMode(static_cast<engine::DepthTextureMode>(mode));
}

}  // namespace core
