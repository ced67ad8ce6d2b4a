#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace app::testscenes {

// A cube of one unlit colour under `parent` (the scene root when null), at `at` with the size
// as its scale: the tests-only scenes' stand-in for models.
engine::SceneObject* ColouredBox(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                                 engine::Vector3 size, engine::Color color);

}  // namespace app::testscenes
