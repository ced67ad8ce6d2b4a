#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace location {

// Turns its camera with the device: each frame the camera's rotation is the rotation it had when
// the add-on was attached, times the gyroscope's attitude. Removing the add-on leaves the camera
// where it last was.
class GyroCameraAddOn : public engine::Component {
public:
    void WhenStarted() override;
    void EachFrame() override;

private:
    engine::Quaternion _baseRotation = engine::Quaternion::Identity();
    bool _hasBase = false;
};

}  // namespace location
