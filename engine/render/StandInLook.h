#pragma once
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;
class SceneObject;

// Gives `object` a look of one unlit colour: `mesh` drawn by the object's MeshRenderer with an
// "Unlit/Color" material of its own. The filter and the renderer are added when missing; a
// renderer already there keeps its other settings.
MeshRenderer* GiveStandInLook(SceneObject& object, std::shared_ptr<Mesh> mesh, Color color);

// A copy of `mesh` moved and stretched so that its bounds are `box`: a stand-in drawn on a
// renderer whose bounds were set by hand keeps those bounds. A mesh flat along an axis stays flat.
std::shared_ptr<Mesh> FitMeshToBounds(const Mesh& mesh, const Bounds& box);

}  // namespace engine
