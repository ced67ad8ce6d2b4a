/*
 * Dresses a scene object in a plain coloured mesh and reshapes a mesh to fill given bounds; the
 * two functions share no state, so either works alone.
 */
#include "engine/render/StandInLook.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Returns the object's renderer so the caller can go on configuring it.
MeshRenderer* GiveStandInLook(SceneObject& object, std::shared_ptr<Mesh> mesh, Color color) {
    auto* filter = object.GetComponent<MeshFilter>();
    if (!filter) filter = object.AddComponent<MeshFilter>();
    filter->SetSharedMesh(std::move(mesh));
    auto* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) renderer = object.AddComponent<MeshRenderer>();
    auto material = Material::Create("Unlit/Color");
    material->SetColor(color);
    renderer->SetMaterial(std::move(material));
    return renderer;
}

std::shared_ptr<Mesh> FitMeshToBounds(const Mesh& mesh, const Bounds& box) {
    auto fitted = std::make_shared<Mesh>(mesh);
    const Bounds from = mesh.GetBounds();
    const Vector3 fromSize = from.Size(), toSize = box.Size();
    // An axis without extent gets factor 0 instead of a division by zero, which puts its vertices
    // on the box's centre plane. Going from size 2 to size 6 gives 3.
    auto scale = [](float to, float size) { return size > 0 ? to / size : 0.0f; };
    const Vector3 k(scale(toSize.x, fromSize.x), scale(toSize.y, fromSize.y), scale(toSize.z, fromSize.z));
    std::vector<Vector3> vertices = mesh.Vertices();
    for (Vector3& p : vertices) p = box.Center() + Vector3::Scale(p - from.Center(), k);
    fitted->SetVertices(std::move(vertices));
    return fitted;
}

}  // namespace engine
