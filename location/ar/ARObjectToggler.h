#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace location {

// Switches scene objects between their AR and non-AR variants when it starts.
class ARObjectToggler : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> AR;
    std::vector<engine::Ref<engine::SceneObject>> NonAR;

protected:
    void WhenStarted() override;
};

}  // namespace location
