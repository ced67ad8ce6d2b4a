#pragma once
#include <string>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The builders of the loading screen's, the spinners' and the legacy managers' templates, in the
// terms those templates use; the layout itself is PanelLayout's, shared with the prompts.
namespace core::layout {

inline engine::RectTransform* Rect(engine::SceneObject& o) { return PanelLayout::RectOf(&o); }

// A child with a rect transform, centred on its parent with the given size.
inline engine::SceneObject* AddChild(engine::SceneObject& parent, const std::string& name,
                                     engine::Vector2 size = {0, 0}, engine::Vector2 position = {0, 0}) {
    return PanelLayout::Box(parent.GetTransform(), name, position, size);
}

// Fills the parent's rect.
inline void Stretch(engine::SceneObject& o) {
    Rect(o)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// An overlay canvas covering the screen, scaled from the reference resolution, that catches taps.
inline void MakeRootCanvas(engine::SceneObject& root, int sortingOrder) {
    if (!Rect(root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::MakeCanvas(root, sortingOrder);
}

// A white, centred label whose text the code sets.
inline engine::Text* AddText(engine::SceneObject& parent, const std::string& name, int fontSize,
                             engine::Vector2 size, engine::Vector2 position = {0, 0}) {
    return PanelLayout::Label(parent.GetTransform(), name, "", "", fontSize, position, size);
}

}  // namespace core::layout
