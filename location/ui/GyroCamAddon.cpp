/*
 * Subtracts the gyroscope's rotation rate from the object's local pitch and yaw each frame, with
 * the sensor switched on at start and off on destruction.
 */
#include "location/ui/GyroCamAddon.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace location {

void GyroCamAddon::Setup() {
    engine::Gyroscope& gyro = engine::Input::Gyro();
    if (!gyro.Available()) {
        engine::Debug::LogError("Gyroscope is unavailable. Removing Gyro control script.");
        engine::Destroy(this);
        return;
    }
    gyro.SetEnabled(true);
}

void GyroCamAddon::Cleanup() {
    // Destruction may come when no engine is current; the sensor is then left alone.
    if (engine::Engine::CurrentOrNull()) engine::Input::Gyro().SetEnabled(false);
}

void GyroCamAddon::EachFrame() {
    engine::Vector3 rate = engine::Input::Gyro().RotationRateUnbiased();
    engine::Vector3 e = GetTransform()->LocalEulerAngles();
    // `DeltaAngle` makes the angle signed before the clamp: 350 becomes -10 and is kept, whereas
    // clamping 350 itself would give 80.
    float pitch = std::clamp(engine::Mathf::DeltaAngle(0, e.x - rate.x), _minPitch, _maxPitch);
    GetTransform()->SetLocalEulerAngles({pitch, e.y - rate.y, e.z});
}

}  // namespace location
