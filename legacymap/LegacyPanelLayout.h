#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace legacymap {

// The object of a faded legacy panel as the scene has it: a box under `parent` with a canvas
// group and its CanvasFader (and a sound source with `withSound`), to which the panel's component
// is added next.
engine::SceneObject* FadedPanelObject(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                      engine::Vector2 size, bool withSound);

// The same, stretched over the whole parent.
engine::SceneObject* FadedFullScreenObject(engine::Transform* parent, const std::string& name, bool withSound);

// Writes `text` into the label when it is set.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);

}  // namespace legacymap
