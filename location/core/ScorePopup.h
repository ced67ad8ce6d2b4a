#pragma once
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace location {

class PopupMessageFactory;

// A floating score text from the factory under `parent`, 0.75 above `position`; nothing without
// a factory or a template.
void SpawnScorePopup(const PopupMessageFactory* factory, engine::Transform* parent,
                     const engine::Vector3& position, const std::string& text);

}  // namespace location
