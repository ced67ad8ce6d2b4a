/*
 * Lays a logo over an opaque white background under one canvas group, then adds the splash
 * component to the same root. Setup, cleanup and the fade are the base class's; the class adds
 * only the layout and its timings.
 */
#include "core/ui/spinners/SplashMapServiceUI.h"

#include "core/ui/loading/UiLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace core {

SplashMapServiceUI* SplashMapServiceUI::Build(engine::SceneObject& root) {
    // Stretching works on a rect transform, so a plain root gets one first.
    if (!layout::Rect(root)) root.AddComponent<engine::RectTransform>();
    layout::Stretch(root);
    root.AddComponent<engine::CanvasGroup>();
    engine::SceneObject* background = layout::AddChild(root, "Background");
    layout::Stretch(*background);
    background->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 1));
    engine::SceneObject* logo = layout::AddChild(root, "ImageLogo", {600, 200});
    logo->AddComponent<engine::Image>()->SetPreserveAspect(true);
    return root.AddComponent<SplashMapServiceUI>();
}

void SplashMapServiceUI::Setup() {
    TweenFadeSplashUI::Setup();
}

void SplashMapServiceUI::Cleanup() {
    TweenFadeSplashUI::Cleanup();
}

}  // namespace core
