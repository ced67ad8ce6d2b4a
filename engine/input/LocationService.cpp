/*
 * Counts down the start-up of the location service: Start arms the counter, and Advance spends one
 * frame per call until the outcome is decided.
 */
#include "engine/input/LocationService.h"

namespace engine {

void LocationService::Start(float desiredAccuracyInMeters, float updateDistanceInMeters) {
    _desiredAccuracy = desiredAccuracyInMeters;
    _updateDistance = updateDistanceInMeters;
    if (_status == LocationServiceStatus::Running || _status == LocationServiceStatus::Initializing) return;
    _status = LocationServiceStatus::Initializing;
    _framesLeft = _framesToStart;
}

void LocationService::Stop() {
    _status = LocationServiceStatus::Stopped;
}

void LocationService::Advance() {
    if (_status != LocationServiceStatus::Initializing) return;
    // A count of 2 takes two calls, 2 to 1 and then 1 to 0; a count of 0 settles on the first.
    if (_framesLeft > 0 && --_framesLeft > 0) return;
    _status = (_enabledByUser && !_fails) ? LocationServiceStatus::Running : LocationServiceStatus::Failed;
}

}  // namespace engine
