#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of its object; headless it is material slots and bounds.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace engine
