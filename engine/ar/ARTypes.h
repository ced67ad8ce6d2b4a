#pragma once
#include <cstdint>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The AR session's lifecycle as the platform reports it.
enum class ARSessionState {
    None,
    Unsupported,
    CheckingAvailability,
    NeedsInstall,
    Installing,
    Ready,
    SessionInitializing,
    SessionTracking,
};

enum class PlaneAlignment { None, HorizontalUp, HorizontalDown, Vertical, NotAxisAligned };

// The id the session gives a tracked thing; 0 is none.
using TrackableId = std::uint64_t;

struct Pose {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
};

// Where a ray met a tracked plane's bounds.
struct ARRaycastHit {
    Pose pose;
    float distance = 0;
    TrackableId trackableId = 0;
};

// One camera frame of the AR session; the light estimate may be missing.
struct ARCameraFrameEventArgs {
    std::optional<float> averageBrightness;
};

}  // namespace engine
