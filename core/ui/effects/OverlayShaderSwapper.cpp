/*
 * Makes a single pass over the materials of the renderers below the object, changing both their
 * shader and their draw order.
 */
#include "core/ui/effects/OverlayShaderSwapper.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace core {

void OverlayShaderSwapper::WhenStarted() {
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (const std::shared_ptr<engine::Material>& material : renderer->Materials()) {
            if (!material) continue;
            // The name is built from the current shader, so a material met twice looks for a
            // second "Overlay" suffix and keeps its shader if none is found.
            if (auto overlay = engine::Shader::Find(material->ShaderName() + "Overlay"))
                material->SetShader(overlay);
            material->SetRenderQueue(OverlayRenderQueue);
        }
    }
}

}  // namespace core
