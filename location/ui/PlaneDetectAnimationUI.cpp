/*
 * Builds the panel in code: a root with a clear background, a message label under it, and the
 * component itself on the root, which the caller gets back.
 */
#include "location/ui/PlaneDetectAnimationUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"

namespace location {

PlaneDetectAnimationUI* PlaneDetectAnimationUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "PlaneDetectAnimationUI", engine::Color::Clear());
    core::PanelLayout::Label(root->GetTransform(), "Message", "", "", 36, {0, -500}, {700, 120});
    return root->AddComponent<PlaneDetectAnimationUI>();
}

}  // namespace location
