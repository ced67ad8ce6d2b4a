/*
 * Puts position, rotation or both back to their neutral values, in world or in local space. The
 * local forms leave the transform at its parent's origin or orientation, while the world forms
 * ignore where the parent is. A null transform is passed back untouched, so calls can be chained
 * without a check.
 */
#include "core/TransformExtensionMethods.h"

namespace core {

engine::Transform* TransformExtensionMethods::Reset(engine::Transform* t) {
    if (!t) return t;
    t->SetPosition(engine::Vector3{});
    t->SetRotation(engine::Quaternion::Identity());
    return t;
}

engine::Transform* TransformExtensionMethods::ResetLocal(engine::Transform* t) {
    if (!t) return t;
    t->SetLocalPosition(engine::Vector3{});
    t->SetLocalRotation(engine::Quaternion::Identity());
    return t;
}

engine::Transform* TransformExtensionMethods::ResetPosition(engine::Transform* t) {
    if (t) t->SetPosition(engine::Vector3{});
    return t;
}

engine::Transform* TransformExtensionMethods::ResetLocalPosition(engine::Transform* t) {
    if (t) t->SetLocalPosition(engine::Vector3{});
    return t;
}

engine::Transform* TransformExtensionMethods::ResetRotation(engine::Transform* t) {
    // Zero angles on all three axes are the identity rotation, the same result as in Reset.
    if (t) t->SetRotation(engine::Quaternion::Euler(engine::Vector3{}));
    return t;
}

engine::Transform* TransformExtensionMethods::ResetLocalRotation(engine::Transform* t) {
    if (t) t->SetLocalRotation(engine::Quaternion::Euler(engine::Vector3{}));
    return t;
}

}  // namespace core
