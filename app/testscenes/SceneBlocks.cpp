/*
 * Makes simple scenery for the test scenes by stretching one cube mesh through its object's scale.
 */
#include "app/testscenes/SceneBlocks.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/StandInLook.h"

namespace app::testscenes {

engine::SceneObject* ColouredBox(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                                 engine::Vector3 size, engine::Color color) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    // Parenting comes first, so the position and scale set next are relative to the parent.
    if (parent) o->GetTransform()->SetParent(parent, false);
    o->GetTransform()->SetLocalPosition(at);
    o->GetTransform()->SetLocalScale(size);
    engine::GiveStandInLook(*o, engine::Mesh::CreateCube(), color);
    return o;
}

}  // namespace app::testscenes
