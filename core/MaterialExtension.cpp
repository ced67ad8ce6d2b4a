/*
 * Rewrites a material's main colour with a new alpha and duplicates materials through their copy
 * constructor; both tolerate null input.
 */
#include "core/MaterialExtension.h"

#include "engine/render/Material.h"

namespace core {

void MaterialExtension::SetAlpha(engine::Material* material, float alpha) {
    if (!material) return;
    engine::Color c = material->GetColor();
    c.a = alpha;
    material->SetColor(c);
}

std::shared_ptr<engine::Material> MaterialExtension::Clone(const engine::Material* material) {
    if (!material) return nullptr;
    return std::make_shared<engine::Material>(*material);
}

}  // namespace core
