#pragma once
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of its object's MeshFilter with its first material (none: white, lit).
// Its bounds are the mesh's when there is one, else the renderer's local bounds.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    Bounds GetBounds() const override;

private:
    LineageCache<MeshFilter*> _filter;  // asked every frame by the visibility pass
};

}  // namespace engine
