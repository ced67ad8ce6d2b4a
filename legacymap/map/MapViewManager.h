#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "legacymap/map/PlayableLocation.h"

namespace engine {
class Transform;
}

namespace legacymap {

// The map view the game manager spawns from its template. For now only what the manager uses:
// showing and hiding the view and the four events it listens to; the street map, pins and camera
// rig come with the map itself.
class MapViewManager : public engine::Component {
public:
    static constexpr const char* TemplateName = "MapView";
    // Registers the view's template under `TemplateName` in the current engine (an empty view).
    static void RegisterTemplate();

    engine::Delegate<void(const std::string& key, float distance, engine::Transform* hitTransform)> OnPindropTapped;
    engine::Delegate<void(const std::string& pindropKey)> OnPindropRemoved;
    engine::Delegate<void(const PlayableLocation& playableLocation)> OnEnterPlayableLocation;
    engine::Delegate<void()> OnShowMap;

    void ShowMap();
    void HideMap();
    bool IsShowing() const { return _isShowing; }

private:
    bool _isShowing = false;
};

}  // namespace legacymap
