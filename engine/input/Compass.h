/*
 * Keeps the compass values that `InputInjector` writes as a friend and hides the headings and raw
 * vector while disabled. Hiding does not erase them: enabling again shows the last values.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// The device compass; headings in degrees, zero while disabled.
class Compass {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    float TrueHeading() const { return _enabled ? _trueHeading : 0.0f; }
    float MagneticHeading() const { return _enabled ? _magneticHeading : 0.0f; }
    float HeadingAccuracy() const { return _enabled ? _headingAccuracy : 0.0f; }
    Vector3 RawVector() const { return _enabled ? _rawVector : Vector3::Zero(); }
    // Not tied to the enabled flag, unlike the readings.
    double Timestamp() const { return _timestamp; }

private:
    friend class InputInjector;
    bool _enabled = false;
    float _trueHeading = 0;
    float _magneticHeading = 0;
    float _headingAccuracy = 0;
    Vector3 _rawVector;
    double _timestamp = 0;
};

}  // namespace engine
