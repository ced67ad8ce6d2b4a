/*
 * Changes an object's parent while its local position, rotation and scale stay the same numbers,
 * so its place in the world follows the new parent.
 */
#include "chapters/core/TransformAttachable.h"

#include "engine/core/Transform.h"

namespace chapters {

void TransformAttachable::Reparent(engine::Transform* parent) {
    engine::Transform* t = GetTransform();
    const engine::Vector3 position = t->LocalPosition();
    const engine::Quaternion rotation = t->LocalRotation();
    const engine::Vector3 scale = t->LocalScale();
    t->SetParent(parent, false);
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    t->SetLocalScale(scale);
}

void TransformAttachable::AttachToNewParent(engine::Transform* newParent) {
    // Only one parent is remembered: a second attach without a restore replaces it with the first
    // new parent.
    originalParent = GetTransform()->Parent();
    Reparent(newParent);
}

void TransformAttachable::RestoreParent() { Reparent(originalParent.Get()); }

}  // namespace chapters
