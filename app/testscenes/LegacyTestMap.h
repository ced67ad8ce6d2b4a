#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace legacymap {
class MapViewManager;
class MapWrapper;
}  // namespace legacymap

namespace app::testscenes {

// The owner of the test legacy game's street map: at its start it puts the map wrapper at the
// device's location, sets it up and loads it, with the wrapper's events wired to the map view's
// hooks; each frame it tells the wrapper's camera manager when the map view moved the rig, so the
// view centre and the ground follow.
class LegacyTestMap : public engine::Component {
public:
    static constexpr const char* TemplateName = "LegacyTestMapView";
    // The map view's template with a map wrapper, its camera and ground managers and road labels.
    static void RegisterTemplate();

    engine::Ref<legacymap::MapWrapper> Wrapper;
    engine::Ref<legacymap::MapViewManager> MapView;

    void WhenStarted() override;
    void WhenDestroyed() override;
    void EachLateFrame() override;

private:
    engine::Vector3 _reportedRig;
};

}  // namespace app::testscenes
