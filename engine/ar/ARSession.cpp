/*
 * Simulates an AR device inside the engine. One state record per engine holds the session state,
 * the planes the device knows, the light estimate and references to the sessions and managers,
 * which add themselves when enabled. A hook in the render phase does the work of each frame: it
 * moves the session state on, hands found planes to the enabled plane managers and sends a camera
 * frame to the listeners. Raycasts do not use the record; they test the planes tracked by the
 * manager on the same object.
 */
#include "engine/ar/ARSession.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ar/ARCameraManager.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/DeviceSupport.h"

namespace engine {

namespace {

struct DevicePlane {
    TrackableId id;
    Pose pose;
    PlaneAlignment alignment;
    Vector2 size;
    long long foundAfterFrame;  // tracked at the end of a later frame
};

// Entries stay in the three lists when their component is disabled, so whoever reads a list must
// check both that the reference is alive and that the component is running or enabled. A `hookKey`
// of 0 means the frame hook is not installed yet.
struct ARDeviceState {
    int hookKey = 0;
    ARSessionState state = ARSessionState::None;
    std::vector<DevicePlane> planes;
    std::optional<float> brightness;
    TrackableId nextId = 1;
    std::vector<Ref<ARSession>> sessions;
    std::vector<Ref<ARPlaneManager>> planeManagers;
    std::vector<Ref<ARCameraManager>> cameraManagers;

    bool AnySessionRunning() const {
        return std::any_of(sessions.begin(), sessions.end(), [](const Ref<ARSession>& s) { return s && s->IsRunning(); });
    }
    void EndOfFrame();
};

template <class T>
void Prune(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

// Disabling does not remove an entry, so a component enabled again is usually still listed. A
// second entry would send a camera manager's frame twice.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    Prune(list);
    for (const Ref<T>& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}

ARDeviceState& Device() {
    Engine& e = Engine::Current();
    ARDeviceState& s = e.GetRegistry().Get<ARDeviceState>();
    // Installed on first use, once per state record. The lambda keeps a reference to the record,
    // so the record must stay at its address for as long as the hook can run.
    if (!s.hookKey) s.hookKey = e.AddPhaseHook(FramePhase::Render, [&s] { s.EndOfFrame(); });
    return s;
}

void ARDeviceState::EndOfFrame() {
    const bool supported = DeviceSupport::IsARSupported();
    // Stands before the early return because an availability check must finish even when no
    // session is running.
    if (state == ARSessionState::CheckingAvailability) state = supported ? ARSessionState::Ready : ARSessionState::Unsupported;
    const bool running = AnySessionRunning();
    if (!running) return;
    if (state == ARSessionState::SessionInitializing) state = ARSessionState::SessionTracking;
    const long long frame = Engine::Current().FrameCount();
    Prune(planeManagers);
    // Works on a copy: adding planes creates scene objects, and a manager enabled meanwhile would
    // change the list during the loop. `m` is tested again for each plane because its object may
    // go away in between.
    std::vector<Ref<ARPlaneManager>> managers = planeManagers;
    for (const Ref<ARPlaneManager>& m : managers) {
        if (!m || !m->IsActiveAndEnabled()) continue;
        // A plane stored at frame count 10 is held back while the count is 10 and added once it
        // reads 11. The GetPlane test keeps a manager from getting the same plane twice.
        for (const DevicePlane& p : planes)
            if (p.foundAfterFrame < frame && m && !m->GetPlane(p.id)) m->AddPlane(p.id, p.pose, p.alignment, p.size);
    }
    Prune(cameraManagers);
    // Listeners can run any code, including enabling or destroying camera managers, hence the copy
    // and the fresh check before each call.
    std::vector<Ref<ARCameraManager>> cameras = cameraManagers;
    ARCameraFrameEventArgs frameArgs{brightness};
    for (const Ref<ARCameraManager>& c : cameras)
        if (c && c->IsActiveAndEnabled() && c->frameReceived) c->frameReceived(frameArgs);
}

}  // namespace

ARSessionState ARSession::State() { return Device().state; }

void ARSession::CheckAvailability() {
    ARDeviceState& s = Device();
    // From any other state the call does nothing, so a session that is initializing or tracking is
    // not thrown back.
    if (s.state == ARSessionState::None || s.state == ARSessionState::Unsupported)
        s.state = ARSessionState::CheckingAvailability;
}

void ARSession::Reset() {
    ARDeviceState& s = Device();
    // Clears what the managers track but not the device's own planes. While a session runs,
    // EndOfFrame therefore adds them again to each enabled manager.
    for (const Ref<ARPlaneManager>& m : s.planeManagers)
        if (m) m->ClearPlanes();
    if (IsRunning() && DeviceSupport::IsARSupported()) s.state = ARSessionState::SessionInitializing;
}

void ARSession::WhenEnabled() {
    ARDeviceState& s = Device();
    AddOnce(s.sessions, this);
    s.state = DeviceSupport::IsARSupported() ? ARSessionState::SessionInitializing : ARSessionState::Unsupported;
}

void ARSession::WhenDisabled() {
    ARDeviceState& s = Device();
    // Another running session keeps the state as it is; only when none is left does it fall back
    // to Ready. Unsupported and an unfinished availability check are left alone.
    if (!s.AnySessionRunning() &&
        (s.state == ARSessionState::SessionInitializing || s.state == ARSessionState::SessionTracking))
        s.state = ARSessionState::Ready;
}

void ARSession::AddDevicePlane(Vector3 position, PlaneAlignment alignment, Vector2 size) {
    ARDeviceState& s = Device();
    // Ids count up from 1, so 0 remains the value of an ARPlane that has not been given one.
    s.planes.push_back({s.nextId++, {position, Quaternion::Identity()}, alignment, size, Engine::Current().FrameCount()});
}

void ARSession::SetLightEstimate(std::optional<float> brightness) { Device().brightness = brightness; }
std::optional<float> ARSession::LightEstimate() { return Device().brightness; }

// --- plane manager ---------------------------------------------------------------------------------

void ARPlaneManager::WhenEnabled() { AddOnce(Device().planeManagers, this); }
// Nothing to undo: EndOfFrame skips disabled managers, and the planes already tracked are meant to
// stay.
void ARPlaneManager::WhenDisabled() {}

std::vector<ARPlane*> ARPlaneManager::Trackables() const {
    std::vector<ARPlane*> out;
    for (const Ref<ARPlane>& p : _planes)
        if (p) out.push_back(p.Get());
    return out;
}

// A plane whose object was destroyed is not found, so the next EndOfFrame that serves this manager
// creates it anew under the same id.
ARPlane* ARPlaneManager::GetPlane(TrackableId id) const {
    for (const Ref<ARPlane>& p : _planes)
        if (p && p->GetTrackableId() == id) return p.Get();
    return nullptr;
}

ARPlane* ARPlaneManager::AddPlane(TrackableId id, const Pose& pose, PlaneAlignment alignment, Vector2 size) {
    SceneObject* object = SceneObject::Create("ARPlane " + std::to_string(id));
    object->GetTransform()->SetParent(GetTransform(), false);
    object->GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
    auto* plane = object->AddComponent<ARPlane>();
    plane->SetTrackableId(id);
    plane->SetAlignment(alignment);
    plane->SetSize(size);
    // There is no check for duplicates here; the caller must ask GetPlane first.
    _planes.emplace_back(plane);
    return plane;
}

void ARPlaneManager::ClearPlanes() {
    for (const Ref<ARPlane>& p : _planes)
        if (p) Destroy(p->GetSceneObject());
    // Emptied at once, so lookups find nothing no matter when the destroyed objects actually go.
    _planes.clear();
}

// --- raycasts --------------------------------------------------------------------------------------

bool ARRaycastManager::Raycast(const Ray& ray, std::vector<ARRaycastHit>& hits) const {
    // Cleared before any return, so a miss or an absent plane manager never leaves old hits
    // behind.
    hits.clear();
    const ARPlaneManager* manager = GetComponent<ARPlaneManager>();
    if (!manager) return false;
    for (ARPlane* plane : manager->Trackables()) {
        Transform* t = plane->GetTransform();
        Quaternion rotation = t->Rotation();
        Vector3 normal = rotation * Vector3::Up();
        float facing = Vector3::Dot(normal, ray.direction);
        // A ray almost parallel to the plane would divide by nearly zero below. The sign of
        // `facing` is not tested, so planes are hit from both sides.
        if (std::abs(facing) < 1e-6f) continue;
        // With the plane at height 0, its normal up and a ray from height 2 straight down, this is
        // -2 / -1 = 2. The result is in lengths of `ray.direction`, so it is metres only for a
        // unit direction.
        float distance = Vector3::Dot(t->Position() - ray.origin, normal) / facing;
        if (distance < 0) continue;
        Vector3 point = ray.origin + ray.direction * distance;
        // Turned back into the plane's own axes, where the size applies. A size of 1 by 1 accepts
        // -0.5 to 0.5 on x and z, edges included; the size's y is the extent along local z.
        Vector3 local = Quaternion::Inverse(rotation) * (point - t->Position());
        Vector2 half = plane->Size() * 0.5f;
        if (std::abs(local.x) > half.x || std::abs(local.z) > half.y) continue;
        hits.push_back({{point, rotation}, distance, plane->GetTrackableId()});
    }
    // Stable, so planes at equal distance keep their tracking order, oldest first.
    std::stable_sort(hits.begin(), hits.end(), [](const ARRaycastHit& a, const ARRaycastHit& b) { return a.distance < b.distance; });
    return !hits.empty();
}

// --- camera frames ---------------------------------------------------------------------------------

void ARCameraManager::WhenEnabled() { AddOnce(Device().cameraManagers, this); }

}  // namespace engine
