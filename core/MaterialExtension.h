#pragma once
#include <memory>

namespace engine {
class Material;
}

namespace core {

struct MaterialExtension {
    // The material's main colour keeps red, green and blue and takes the alpha.
    static void SetAlpha(engine::Material* material, float alpha);
    // A new material with the same shader and every property copied; null for no material.
    static std::shared_ptr<engine::Material> Clone(const engine::Material* material);
};

}  // namespace core
