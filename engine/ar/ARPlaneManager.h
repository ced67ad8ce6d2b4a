#pragma once
#include <vector>

#include "engine/ar/ARPlane.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Plane tracking of a session origin (on the origin's object): while enabled it takes in the
// planes the device finds; disabled, detection is off and the tracked planes stay.
class ARPlaneManager : public Component {
public:
    // The tracked planes, oldest first (destroyed ones left out).
    std::vector<ARPlane*> Trackables() const;
    int TrackableCount() const { return static_cast<int>(Trackables().size()); }
    ARPlane* GetPlane(TrackableId id) const;

    // The session's end-of-frame step: a new plane object under the origin.
    ARPlane* AddPlane(TrackableId id, const Pose& pose, PlaneAlignment alignment, Vector2 size);
    // Destroys every tracked plane's object.
    void ClearPlanes();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    std::vector<Ref<ARPlane>> _planes;
};

}  // namespace engine
