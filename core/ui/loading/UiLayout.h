#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Small builders shared by the templates of the loading screen, the spinners and the legacy
// managers: what an editor would have laid out by hand.
namespace core::layout {

// The portrait resolution the app's screens are laid out for.
inline constexpr float ReferenceWidth = 1080;
inline constexpr float ReferenceHeight = 1920;

inline engine::RectTransform* Rect(engine::SceneObject& o) {
    return dynamic_cast<engine::RectTransform*>(o.GetTransform());
}

// A child with a rect transform, centred on its parent with the given size.
inline engine::SceneObject* AddChild(engine::SceneObject& parent, const std::string& name,
                                     engine::Vector2 size = {0, 0}, engine::Vector2 position = {0, 0}) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    o->GetTransform()->SetParent(parent.GetTransform(), false);
    Rect(*o)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return o;
}

// Fills the parent's rect.
inline void Stretch(engine::SceneObject& o) {
    Rect(o)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// An overlay canvas covering the screen, scaled from the reference resolution, that catches taps.
inline void MakeRootCanvas(engine::SceneObject& root, int sortingOrder) {
    if (!Rect(root)) root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({ReferenceWidth, ReferenceHeight});
    root.AddComponent<engine::GraphicRaycaster>();
}

inline engine::Text* AddText(engine::SceneObject& parent, const std::string& name, int fontSize,
                             engine::Vector2 size, engine::Vector2 position = {0, 0}) {
    engine::SceneObject* o = AddChild(parent, name, size, position);
    auto* text = o->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color(1, 1, 1, 1));
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace core::layout
