/*
 * Switches an AR session and its origin on, finds planes under a ray and works out where to place
 * objects. The constructor fetches or adds the plane, raycast and camera managers and subscribes
 * to camera frames, which keep the brightness current. Raycast turns a screen point into a ray and
 * picks a usable plane, and Spawn takes its pose from that plane or from the camera. Dispose, also
 * run by the destructor, unsubscribes, destroys the clones and switches everything off.
 */
#include "location/ar/ARScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace location {

namespace {
// Reuses a component that is already there, so building a second scene on the same origin adds no
// duplicate managers.
template <class T>
T* GetOrAdd(engine::SceneObject* object) {
    if (!object) return nullptr;
    if (T* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
}

// Dropping the height keeps the placed object upright. A vector with no horizontal part has no
// direction to face, so it gives the identity rotation.
engine::Quaternion LookAlongFlat(engine::Vector3 v) {
    v.y = 0;
    return v.SqrMagnitude() > 0 ? engine::Quaternion::LookRotation(v) : engine::Quaternion::Identity();
}
}  // namespace

ARScene::ARScene(engine::ARSession* session, engine::ARSessionOrigin* origin, engine::Vector3 relativePosition)
    : ARScene(session, origin) {
    // Runs after the delegated constructor and replaces the default relative position.
    _relativePosition = relativePosition;
}

ARScene::ARScene(engine::ARSession* session, engine::ARSessionOrigin* origin) : _session(session), _origin(origin) {
    if (session) {
        session->GetSceneObject()->SetActive(true);
        session->SetEnabled(true);
    }
    if (!origin) return;
    origin->GetSceneObject()->SetActive(true);
    _planeTracker = GetOrAdd<engine::ARPlaneManager>(origin->GetSceneObject());
    _raycaster = GetOrAdd<engine::ARRaycastManager>(origin->GetSceneObject());
    if (engine::Camera* camera = origin->GetCamera()) {
        _cameraFrames = GetOrAdd<engine::ARCameraManager>(camera->GetSceneObject());
        // The handler captures this, so it is kept in a member for Dispose to remove before the
        // scene goes away.
        _frameHandler = [this](const engine::ARCameraFrameEventArgs& frame) { DoFrameReceived(frame); };
        _cameraFrames->frameReceived += _frameHandler;
    }
}

ARScene::~ARScene() { Dispose(); }

void ARScene::DoFrameReceived(const engine::ARCameraFrameEventArgs& frame) { Brightness = frame.averageBrightness; }

int ARScene::PlaneCount() const {
    engine::ARPlaneManager* tracker = _planeTracker.Get();
    return tracker ? tracker->TrackableCount() : 0;
}

ARScene::PlaneHit ARScene::Raycast(engine::Vector2 screenPosition) const {
    engine::Camera* camera = _origin ? _origin->GetCamera() : nullptr;
    if (!camera) return {nullptr, {}};
    return Raycast(camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0}));
}

// Walks the hits in the order the raycaster returns them and stops at the first usable one.
// Without both managers it finds nothing.
ARScene::PlaneHit ARScene::Raycast(const engine::Ray& ray, std::optional<engine::PlaneAlignment> alignment) const {
    engine::ARRaycastManager* raycaster = _raycaster.Get();
    engine::ARPlaneManager* tracker = _planeTracker.Get();
    if (!raycaster || !tracker) return {nullptr, {}};
    std::vector<engine::ARRaycastHit> hits;
    raycaster->Raycast(ray, hits);
    for (const engine::ARRaycastHit& hit : hits) {
        // A hit carries only an id, which may have no plane in the tracker.
        engine::ARPlane* plane = tracker->GetPlane(hit.trackableId);
        if (!plane || !plane->GetSceneObject()->ActiveInHierarchy()) continue;
        if (alignment && plane->Alignment() != *alignment) continue;
        return {plane, hit};
    }
    return {nullptr, {}};
}

// The object faces away from the camera, along the horizontal line from camera to plane. The plane
// must not be null; without a camera the world origin stands in for it.
engine::Pose ARScene::ARPlaneSpawnPose(engine::ARPlane* plane) const {
    engine::Vector3 position = plane->GetTransform()->Position();
    engine::Camera* camera = _origin ? _origin->GetCamera() : nullptr;
    engine::Vector3 from = camera ? camera->GetTransform()->Position() : engine::Vector3::Zero();
    return {position, LookAlongFlat(position - from)};
}

// Takes the distance ahead from the relative z and the height from its y. A camera at the origin
// looking along z, with (0, -0.75, 1.5), gives the position (0, -0.75, 1.5) and a rotation facing
// along z.
engine::Pose ARScene::DefaultSpawnPose(const engine::Transform& camera, engine::Vector3 relativePosition) {
    engine::Vector3 forward = camera.Forward();
    engine::Vector3 position = camera.Position();
    // The camera's height as the middle component, as the placement has always done.
    engine::Vector3 d = engine::Vector3(forward.x, position.y, forward.z).Normalized();
    engine::Vector3 offset = d * relativePosition.z + engine::Vector3::Up() * relativePosition.y;
    return {position + offset, LookAlongFlat(offset)};
}

engine::Pose ARScene::DefaultPlaneSpawnPose() const {
    engine::Camera* camera = _origin ? _origin->GetCamera() : nullptr;
    if (!camera) return {};
    return DefaultSpawnPose(*camera->GetTransform(), _relativePosition);
}

// Only clones are recorded for Dispose; a moved environment stays with the caller and outlives the
// scene.
engine::Transform* ARScene::Spawn(engine::Transform* environment, engine::ARPlane* plane, bool clone) {
    if (!environment) return nullptr;
    engine::Pose pose = plane ? ARPlaneSpawnPose(plane) : DefaultPlaneSpawnPose();
    if (clone) {
        engine::SceneObject* copy = engine::Instantiate(*environment->GetSceneObject());
        copy->GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
        _spawned.emplace_back(copy);
        return copy->GetTransform();
    }
    environment->SetPositionAndRotation(pose.position, pose.rotation);
    return environment;
}

void ARScene::Dispose() {
    // An explicit Dispose is followed by the destructor's call, which must not switch off a
    // session that a newer scene may be using.
    if (_disposed) return;
    _disposed = true;
    if (engine::ARCameraManager* frames = _cameraFrames.Get()) frames->frameReceived -= _frameHandler;
    for (const auto& object : _spawned)
        if (object) engine::Destroy(object.Get());
    _spawned.clear();
    if (engine::ARPlaneManager* tracker = _planeTracker.Get())
        for (engine::ARPlane* plane : tracker->Trackables()) plane->GetSceneObject()->SetActive(false);
    if (engine::ARSession* session = _session.Get()) {
        // The session is reset while it is still enabled, and only then switched off.
        session->Reset();
        session->SetEnabled(false);
        session->GetSceneObject()->SetActive(false);
    }
    if (engine::ARSessionOrigin* origin = _origin.Get()) origin->GetSceneObject()->SetActive(false);
}

}  // namespace location
