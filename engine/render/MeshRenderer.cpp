/*
 * Derives world bounds from the mesh of the object's MeshFilter, using the base Renderer's bounds
 * when the object, filter, mesh or vertices are absent.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::GetBounds() const {
    SceneObject* o = GetSceneObject();
    MeshFilter* f = o ? _filter.Get(*o, [o] { return o->GetComponent<MeshFilter>(); }) : nullptr;
    if (!f || !f->SharedMesh() || f->SharedMesh()->VertexCount() == 0) return Renderer::GetBounds();
    return WorldBoundsOfBox(f->SharedMesh()->GetBounds());
}

}  // namespace engine
