#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "location/ui/ISetup.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace chapters {

// Writes the outfit colours into the heroine's outfit materials: the renderers' own material
// copies that have "_ColorMap".
class NiraOutfitColorChanger : public engine::Component, public location::ISetup {
public:
    std::vector<engine::Ref<engine::Renderer>> _outfitRenderers;

    void Setup() override;
    // Destroys the collected material copies.
    void Cleanup() override;
    void ApplyColors(const engine::Color& color0, const engine::Color& color1, const engine::Color& color2,
                     const engine::Color& color3, const engine::Vector4& colorMapper);
    const std::vector<std::shared_ptr<engine::Material>>& OutfitMaterials() const { return _outfitMaterials; }

private:
    std::vector<std::shared_ptr<engine::Material>> _outfitMaterials;
};

}  // namespace chapters
