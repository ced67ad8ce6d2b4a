/*
 * Holds one raycast hit as a plain value, which PointerEventData keeps for the pointer's current
 * position and for its press.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

// One object found under a pointer.
struct RaycastResult {
    Ref<SceneObject> sceneObject;
    Ref<BaseRaycaster> module;
    float distance = 0;
    float index = 0;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    // The refs are weak, so a stored hit turns invalid once its object or raycaster is destroyed.
    bool IsValid() const { return sceneObject && module; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
