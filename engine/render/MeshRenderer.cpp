#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

#include <vector>

namespace engine {

Bounds MeshRenderer::GetBounds() const {
    SceneObject* o = GetSceneObject();
    MeshFilter* f = o ? o->GetComponent<MeshFilter>() : nullptr;
    if (!f || !f->SharedMesh() || f->SharedMesh()->VertexCount() == 0) return Renderer::GetBounds();
    Bounds local = f->SharedMesh()->GetBounds();
    Vector3 mn = local.Min(), mx = local.Max();
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z);
    return WorldBoundsOfPoints(corners, false, 0.0f);
}

}  // namespace engine
