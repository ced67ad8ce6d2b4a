#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace devtools {

// Switches a set of costly scene objects on or off. The newest toggler wins: creating one
// destroys the one registered before it, and Show acts on the registered one only.
class HighPerformanceToggler : public engine::Component {
public:
    // Scene settings.
    void SetObjects(std::vector<engine::Ref<engine::SceneObject>> objects) { _objects = std::move(objects); }
    const std::vector<engine::Ref<engine::SceneObject>>& Objects() const { return _objects; }
    void SetShowHighPerformanceObjectsSetting(bool show) { _showHighPerformanceObjects = show; }

    // The registered toggler's flag (false without one); setting it without one does nothing.
    static bool Show();
    static void SetShow(bool show);
    // The registered toggler, or null.
    static HighPerformanceToggler* Instance();

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

protected:
    bool showHighPerformanceObjects() const { return _showHighPerformanceObjects; }
    void setShowHighPerformanceObjects(bool show);

private:
    void ApplyToObjects();

    std::vector<engine::Ref<engine::SceneObject>> _objects;
    bool _showHighPerformanceObjects = true;
};

}  // namespace devtools
