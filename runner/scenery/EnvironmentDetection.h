#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace runner {

// A trigger volume that switches off the "MarketEnvironment" scenery pieces entering it, and
// switches them on again when it is disabled.
class EnvironmentDetection : public engine::Component {
public:
    static constexpr const char* ColliderTag = "MarketEnvironment";

    EnvironmentDetection() = default;
    // A copy has switched nothing off.
    EnvironmentDetection(const EnvironmentDetection& other) : engine::Component(other) {}

    void RestoreEnvironment();
    const std::vector<engine::Ref<engine::SceneObject>>& InactiveEnvironment() const { return _inactiveEnvironment; }

    void WhenTriggerEntered(engine::Collider& other) override;
    void WhenDisabled() override { RestoreEnvironment(); }

private:
    std::vector<engine::Ref<engine::SceneObject>> _inactiveEnvironment;
};

}  // namespace runner
