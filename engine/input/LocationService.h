#pragma once

namespace engine {

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

struct LocationInfo {
    float latitude = 0;
    float longitude = 0;
    float altitude = 0;
    float horizontalAccuracy = 0;
    float verticalAccuracy = 0;
    double timestamp = 0;
};

// The device location service. `Start` moves it to Initializing; the engine's input step then
// moves it to Running (or Failed when the user has location turned off or the device reports a
// failure) after the injected number of frames.
class LocationService {
public:
    bool IsEnabledByUser() const { return _enabledByUser; }
    LocationServiceStatus Status() const { return _status; }
    void Start(float desiredAccuracyInMeters = 10.0f, float updateDistanceInMeters = 10.0f);
    void Stop();
    // The last fix the device reported (zeros before the first one).
    LocationInfo LastData() const { return _last; }
    float DesiredAccuracy() const { return _desiredAccuracy; }
    float UpdateDistance() const { return _updateDistance; }

    // Called by the input step once per frame.
    void Advance();

private:
    friend class InputInjector;
    bool _enabledByUser = true;
    bool _fails = false;
    int _framesToStart = 1;
    int _framesLeft = 0;
    LocationServiceStatus _status = LocationServiceStatus::Stopped;
    LocationInfo _last;
    float _desiredAccuracy = 10;
    float _updateDistance = 10;
};

}  // namespace engine
