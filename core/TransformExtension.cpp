/*
 * Holds the parts of the path helpers that need no template: clearing a node's children and
 * logging the two kinds of failure.
 */
#include "core/TransformExtension.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace core {

void TransformExtension::DestroyChildren(const engine::Transform* node) {
    if (!node) return;
    // The objects are gathered first, so the index loop over the children is finished before the
    // first destroy call can affect them.
    std::vector<engine::SceneObject*> children;
    for (int i = 0; i < node->ChildCount(); ++i) children.push_back(node->GetChild(i)->GetSceneObject());
    for (engine::SceneObject* c : children) engine::Destroy(c);
}

void TransformExtension::ReportPathNotFound(std::string_view path, const engine::Transform* from) {
    std::string message = "Path not found \"" + std::string(path) + "\" ";
    // A null node leaves out the "from" part.
    if (from) message += "from \"" + from->GetSceneObject()->Name() + "\" ";
    engine::Debug::LogError(message);
}

void TransformExtension::ReportBadConversion() {
    engine::Debug::LogError("AddComponentsFromPaths: the added component is not of the requested type");
}

}  // namespace core
