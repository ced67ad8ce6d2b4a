/*
 * Queries and changes scene objects through their layers, names and parent links. Null input gives
 * a zero mask, an empty string or no change.
 */
#include "core/SceneObjectExtensionMethods.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace core {

int32_t SceneObjectExtensionMethods::GetPhysicsInteractableLayers(const engine::SceneObject* object) {
    if (!object) return 0;
    uint32_t mask = 0;
    // Covers all 32 layers; if only layer 3 is ignored, the mask is 0xFFFFFFF7, returned as -9.
    for (int i = 0; i < 32; ++i)
        if (!engine::Physics::GetIgnoreLayerCollision(object->Layer(), i)) mask |= (1u << i);
    return static_cast<int32_t>(mask);
}

void SceneObjectExtensionMethods::SetLayerRecursively(engine::SceneObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    engine::Transform* t = object->GetTransform();
    for (int i = 0; t && i < t->ChildCount(); ++i)
        SetLayerRecursively(t->GetChild(i)->GetSceneObject(), layer);
}

std::string SceneObjectExtensionMethods::GetOriginalName(const engine::SceneObject* object) {
    if (!object) return {};
    // Removed once and only at the end: "Crate (Instance) (Instance)" becomes "Crate (Instance)".
    static constexpr std::string_view kSuffix = " (Instance)";
    const std::string& name = object->Name();
    if (name.size() >= kSuffix.size() &&
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
        return name.substr(0, name.size() - kSuffix.size());
    return name;
}

std::string SceneObjectExtensionMethods::GetScenePath(const engine::Transform* node) {
    // Parent links lead upward, so the nodes are collected first and then read backwards to put
    // the root in front.
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* t = node; t; t = t->Parent()) chain.push_back(t);
    std::string path;
    // The test runs before the decrement, so the unsigned index stops after 0 and an empty chain
    // is skipped.
    for (size_t i = chain.size(); i-- > 0;) {
        if (!path.empty()) path += '/';
        path += chain[i]->GetSceneObject()->Name();
    }
    return path;
}

void SceneObjectExtensionMethods::ReportMissing(const std::type_info& type) {
    engine::Debug::LogError("Expected to find component of type " + engine::FullTypeName(type) +
                            " but found none.");
}

}  // namespace core
