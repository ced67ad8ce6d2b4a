#pragma once
#include "engine/core/Component.h"

namespace location {

// Turns its object with the device's rotation rate: pitch within [_minPitch, _maxPitch], yaw
// free, roll kept. The rate is applied once per frame as read.
class GyroCamAddon : public engine::Component {
public:
    float _minPitch = -50;
    float _maxPitch = 80;

    // Switches the gyroscope on; without one: logged, and the add-on removes itself.
    void Setup();
    // Switches the gyroscope off.
    void Cleanup();

protected:
    void WhenStarted() override { Setup(); }
    void WhenDestroyed() override { Cleanup(); }
    void EachFrame() override;
};

}  // namespace location
