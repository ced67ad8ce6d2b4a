#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of its object's MeshFilter with its first material (none: white, lit).
// Its bounds are the mesh's when there is one, else the renderer's local bounds.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    Bounds GetBounds() const override;
};

}  // namespace engine
