#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Transform;
}

namespace core {

struct SceneObjectExtensionMethods {
    // Bit i is set unless the physics settings ignore collisions between the object's layer and i.
    static int32_t GetPhysicsInteractableLayers(const engine::SceneObject* object);
    // The object's layer and, depth first, every descendant's.
    static void SetLayerRecursively(engine::SceneObject* object, int layer);
    // The name without the " (Instance)" the engine appends to copies; other names unchanged.
    static std::string GetOriginalName(const engine::SceneObject* object);
    // The names from the root down to the node, joined with "/".
    static std::string GetScenePath(const engine::Transform* node);

    // The object's component of type T; none logs "Expected to find component of type <full
    // name> but found none." to the engine log.
    template <class T>
    static T* GetRequiredComponent(const engine::SceneObject* object) {
        T* c = object ? object->GetComponent<T>() : nullptr;
        if (!c) ReportMissing(typeid(T));
        return c;
    }

    static void ReportMissing(const std::type_info& type);
};

}  // namespace core
