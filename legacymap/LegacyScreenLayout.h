#pragma once
#include <string>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace legacymap {

// A full-screen child of `parent` with a canvas group and its CanvasFader, made inactive: a panel
// builder adds its component and references, then activates it, so that the panel's creation
// finds everything set.
engine::SceneObject* InactiveFadedScreen(engine::Transform* parent, const std::string& name);

}  // namespace legacymap
