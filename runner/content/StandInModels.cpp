/*
 * Builds one-colour primitives scaled to a requested size. The shape picks a mesh, the mesh's own
 * bounds give the scale, and the renderer then takes the colour and, if it can be found, the
 * shaded look.
 */
#include "runner/content/StandInModels.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/StandInLook.h"

namespace runner::StandInModels {

namespace {

std::shared_ptr<engine::Mesh> MeshOf(Shape shape) {
    switch (shape) {
        case Shape::Sphere: return engine::Mesh::CreateSphere();
        case Shape::Capsule: return engine::Mesh::CreateCapsule();
        case Shape::Cylinder: return engine::Mesh::CreateCylinder();
        case Shape::Box: break;
    }
    // Box ends up here, and so does a value outside the enumeration.
    return engine::Mesh::CreateCube();
}

}  // namespace

engine::SceneObject* Model(engine::Transform* parent, const std::string& name, Shape shape, engine::Vector3 at,
                           engine::Vector3 size, engine::Color color, engine::Quaternion turn) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    engine::Transform* t = o->GetTransform();
    if (parent) t->SetParent(parent, false);
    t->SetLocalPosition(at);
    t->SetLocalRotation(turn);
    std::shared_ptr<engine::Mesh> mesh = MeshOf(shape);
    // Dividing by the mesh's bounds makes `size` the final measure whatever the primitive's own
    // proportions: a mesh 1 by 2 by 1 asked to be 1.2 by 3 by 1.2 is scaled by 1.2, 1.5 and 1.2.
    // The bounds are read before the mesh is moved into the renderer.
    const engine::Vector3 unit = mesh->GetBounds().Size();
    t->SetLocalScale({size.x / unit.x, size.y / unit.y, size.z / unit.z});
    // Shaded rather than flat, so that a block's sides read as a solid.
    engine::MeshRenderer* renderer = engine::GiveStandInLook(*o, std::move(mesh), color);
    if (auto shaded = engine::Shader::Find("Standard")) renderer->GetSharedMaterial()->SetShader(std::move(shaded));
    return o;
}

}  // namespace runner::StandInModels
