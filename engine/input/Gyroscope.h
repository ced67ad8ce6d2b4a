#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The device gyroscope. Readings are zero while it is disabled or the device has none; tests and
// the host simulator inject the device's state through `InputInjector`.
class Gyroscope {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Whether the device has a gyroscope at all.
    bool Available() const { return _available; }

    Vector3 RotationRate() const { return Reading(_rotationRate); }
    Vector3 RotationRateUnbiased() const { return Reading(_rotationRateUnbiased); }
    Vector3 Gravity() const { return Reading(_gravity); }
    Vector3 UserAcceleration() const { return Reading(_userAcceleration); }
    Quaternion Attitude() const { return Live() ? _attitude : Quaternion::Identity(); }
    float UpdateInterval() const { return _updateInterval; }
    void SetUpdateInterval(float seconds) { _updateInterval = seconds; }

private:
    friend class InputInjector;
    bool Live() const { return _enabled && _available; }
    Vector3 Reading(const Vector3& v) const { return Live() ? v : Vector3::Zero(); }

    bool _enabled = false;
    bool _available = true;
    Vector3 _rotationRate;
    Vector3 _rotationRateUnbiased;
    Vector3 _gravity{0, -1, 0};
    Vector3 _userAcceleration;
    Quaternion _attitude = Quaternion::Identity();
    float _updateInterval = 1.0f / 60.0f;
};

}  // namespace engine
