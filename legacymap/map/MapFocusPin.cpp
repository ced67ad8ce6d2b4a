/*
 * Shows, hides and moves the pin; the object is switched only when its own active flag differs
 * from the wanted state, so a repeated `Show` or `Hide` changes nothing.
 */
#include "legacymap/map/MapFocusPin.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace legacymap {

engine::Vector3 MapFocusPin::GetPosition() const {
    return GetTransform()->Position();
}

void MapFocusPin::SetPositon(const engine::Vector3& position) {
    engine::Transform* t = GetTransform();
    t->SetPosition(engine::Vector3(position.x, t->Position().y, position.z));
}

void MapFocusPin::Show() {
    if (!GetSceneObject()->ActiveSelf()) GetSceneObject()->SetActive(true);
}

void MapFocusPin::Hide() {
    if (GetSceneObject()->ActiveSelf()) GetSceneObject()->SetActive(false);
}

}  // namespace legacymap
