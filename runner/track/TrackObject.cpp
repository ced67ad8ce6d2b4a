/*
 * Records the local positions of an object's children at creation and, when the pool's spawn
 * message reaches a coin object, reactivates them and puts them back there.
 */
#include "runner/track/TrackObject.h"

#include "core/SimplePool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace runner {

void TrackObject::WhenCreated() {
    _children.clear();
    for (engine::Transform* child : GetTransform()->Children()) _children.emplace_back(child, child->LocalPosition());
}

void TrackObject::ResetObject() {
    for (auto& [child, position] : _children) {
        engine::Transform* t = child.Get();
        // A child destroyed since creation is skipped; the others are still restored.
        if (!t) continue;
        t->GetSceneObject()->SetActive(true);
        t->SetLocalPosition(position);
    }
}

bool TrackObject::HandleMessage(std::string_view message, std::string_view) {
    if (message != core::SimplePool::SpawnMessage) return false;
    if (Type == TrackObjectType::Coin) ResetObject();
    return true;
}

}  // namespace runner
