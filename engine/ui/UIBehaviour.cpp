/*
 * Ensures a UI component's object has a rect transform, looking for one first so that several
 * components on one object share it.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

void UIBehaviour::WhenCreated() {
    if (SceneObject* o = GetSceneObject()) RequireRectTransform(*o);
}

RectTransform* RequireRectTransform(SceneObject& object) {
    if (auto* rt = dynamic_cast<RectTransform*>(object.GetTransform())) return rt;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine
