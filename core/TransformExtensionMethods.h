#pragma once
#include "core/SceneObjectExtensionMethods.h"
#include "engine/core/Transform.h"

namespace core {

// Resets of a transform; each returns the transform it was given.
struct TransformExtensionMethods {
    // World position zero, world rotation identity.
    static engine::Transform* Reset(engine::Transform* t);
    static engine::Transform* ResetLocal(engine::Transform* t);
    static engine::Transform* ResetPosition(engine::Transform* t);
    static engine::Transform* ResetLocalPosition(engine::Transform* t);
    static engine::Transform* ResetRotation(engine::Transform* t);
    static engine::Transform* ResetLocalRotation(engine::Transform* t);

    template <class T>
    static T* GetRequiredComponent(const engine::Transform* t) {
        return SceneObjectExtensionMethods::GetRequiredComponent<T>(t ? t->GetSceneObject() : nullptr);
    }
};

}  // namespace core
