/*
 * Builds the small scene that indicator tests start from and returns its manager. The arrow
 * template and its two children are made first, then the manager goes under the canvas and
 * receives the template through its field. A caller needs just the returned pointer.
 */
#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "location/core/OffscreenIndicatorManager.h"

namespace location::test {

// An offscreen indicator manager on a canvas, with an inactive 60 x 60 arrow template (its
// "Frame" and its "Icon" image) as the arrow of every indicator.
inline OffscreenIndicatorManager* MakeIndicatorCanvas() {
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* arrow = engine::SceneObject::CreateWith<engine::RectTransform>("Arrow");
    static_cast<engine::RectTransform*>(arrow->GetTransform())->SetSizeDelta({60, 60});
    engine::SceneObject::CreateWith<engine::RectTransform>("Frame")->GetTransform()->SetParent(arrow->GetTransform(), false);
    engine::SceneObject* icon = engine::SceneObject::CreateWith<engine::RectTransform>("Icon");
    icon->GetTransform()->SetParent(arrow->GetTransform(), false);
    icon->AddComponent<engine::Image>();
    arrow->SetActive(false);
    engine::SceneObject* m = engine::SceneObject::CreateWith<engine::RectTransform>("Indicators");
    // The object stays inactive while the component is added and its arrow assigned, and is
    // activated as the last step. Activating it earlier would let the manager start without its
    // template.
    m->SetActive(false);
    m->GetTransform()->SetParent(canvas->GetTransform(), false);
    auto* manager = m->AddComponent<OffscreenIndicatorManager>();
    manager->PF_OffscreenIndicatorArrow = arrow;
    m->SetActive(true);
    return manager;
}

}  // namespace location::test
