/*
 * Narrows the factory's generic object to a scene object; another kind gives null.
 */
#include "location/core/PopupMessageFactory.h"

namespace location {

engine::SceneObject* PopupMessageFactory::GetNewInstance(engine::Transform* parent) const {
    return dynamic_cast<engine::SceneObject*>(GetInstance(PopupMessageId, parent));
}

}  // namespace location
