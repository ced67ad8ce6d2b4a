#include "runner/content/StandInModels.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace runner::StandInModels {

engine::SceneObject* Block(engine::Transform* parent, const std::string& name, engine::Vector3 at,
                           engine::Vector3 size, engine::Color color) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    if (parent) o->GetTransform()->SetParent(parent, false);
    o->GetTransform()->SetLocalPosition(at);
    o->GetTransform()->SetLocalScale(size);
    o->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::CreateCube());
    auto material = engine::Material::Create("Standard");
    material->SetColor("_Color", color);
    o->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
    return o;
}

}  // namespace runner::StandInModels
