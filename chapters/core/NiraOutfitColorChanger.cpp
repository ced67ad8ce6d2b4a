/*
 * Collects the outfit materials in Setup, recolours them in ApplyColors and destroys them in
 * Cleanup. Colours applied before Setup or after Cleanup reach no material, because the list is
 * empty then.
 */
#include "chapters/core/NiraOutfitColorChanger.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace chapters {

void NiraOutfitColorChanger::Setup() {
    // Starting from an empty list keeps a repeated Setup from collecting a material twice.
    _outfitMaterials.clear();
    for (const auto& renderer : _outfitRenderers) {
        if (!renderer) continue;
        for (const auto& material : renderer->Materials())
            if (material && material->HasProperty("_ColorMap")) _outfitMaterials.push_back(material);
    }
}

void NiraOutfitColorChanger::Cleanup() {
    for (const auto& material : _outfitMaterials)
        if (material) engine::Destroy(material.get());
    // Emptied after the destruction so that a later ApplyColors cannot write to destroyed
    // materials.
    _outfitMaterials.clear();
}

void NiraOutfitColorChanger::ApplyColors(const engine::Color& color0, const engine::Color& color1,
                                         const engine::Color& color2, const engine::Color& color3,
                                         const engine::Vector4& colorMapper) {
    for (const auto& material : _outfitMaterials) {
        material->SetColor("_Color0", color0);
        material->SetColor("_Color1", color1);
        material->SetColor("_Color2", color2);
        material->SetColor("_Color3", color3);
        material->SetVector("_ColorMap", colorMapper);
    }
}

}  // namespace chapters
