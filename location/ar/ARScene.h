#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/ar/ARCameraManager.h"
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARSession.h"
#include "engine/ar/ARSessionOrigin.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace location {

// One running AR session: it turns the session and its origin on, keeps the latest light estimate
// and places objects on tracked planes. `Dispose` turns everything off again.
class ARScene {
public:
    using PlaneHit = std::pair<engine::ARPlane*, engine::ARRaycastHit>;

    ARScene(engine::ARSession* session, engine::ARSessionOrigin* origin, engine::Vector3 relativePosition);
    ARScene(engine::ARSession* session, engine::ARSessionOrigin* origin);
    ~ARScene();
    ARScene(const ARScene&) = delete;
    ARScene& operator=(const ARScene&) = delete;

    // The latest camera frame's average brightness.
    std::optional<float> Brightness;

    int PlaneCount() const;
    engine::ARPlaneManager* PlaneTracker() const { return _planeTracker.Get(); }
    // The tracked plane under a screen point (no alignment filter); an empty pair when none.
    PlaneHit Raycast(engine::Vector2 screenPosition) const;
    // The first hit whose plane's object is active in the hierarchy and, when asked, has the
    // alignment; an empty pair when none.
    PlaneHit Raycast(const engine::Ray& ray, std::optional<engine::PlaneAlignment> alignment = std::nullopt) const;

    // Moves `environment` to the plane's pose (the default pose without a plane) and returns it;
    // with `clone`, a copy is made there instead, kept and destroyed by `Dispose`.
    engine::Transform* Spawn(engine::Transform* environment, engine::ARPlane* plane, bool clone);
    engine::Pose ARPlaneSpawnPose(engine::ARPlane* plane) const;
    engine::Pose DefaultPlaneSpawnPose() const;
    // The default pose in front of `camera` for a relative position (shared with the non-AR
    // placement).
    static engine::Pose DefaultSpawnPose(const engine::Transform& camera, engine::Vector3 relativePosition);

    void Dispose();

private:
    void DoFrameReceived(const engine::ARCameraFrameEventArgs& frame);

    engine::Ref<engine::ARSession> _session;
    engine::Ref<engine::ARSessionOrigin> _origin;
    engine::Vector3 _relativePosition{0, -0.75f, 1.5f};
    engine::Ref<engine::ARPlaneManager> _planeTracker;
    engine::Ref<engine::ARRaycastManager> _raycaster;
    engine::Ref<engine::ARCameraManager> _cameraFrames;
    engine::Delegate<void(const engine::ARCameraFrameEventArgs&)>::HandlerType _frameHandler;
    std::vector<engine::Ref<engine::SceneObject>> _spawned;
    bool _disposed = false;
};

}  // namespace location
