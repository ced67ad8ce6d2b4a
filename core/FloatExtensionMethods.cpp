/*
 * Rescales a value linearly between ranges: 5 in [0, 10] onto [0, 100] gives 50.
 */
#include "core/FloatExtensionMethods.h"

#include "engine/core/Log.h"

namespace core {

float FloatExtensionMethods::Remap(float value, float from1, float to1, float from2, float to2) {
    if (to1 == from1) {
        engine::Debug::LogError("Remap: the input range is empty");
        return 0.0f;
    }
    return Clamp(from2 + (value - from1) / (to1 - from1) * (to2 - from2), from2, to2);
}

float FloatExtensionMethods::RemapAndClamp(float value, float from1, float to1, float from2, float to2) {
    // An empty input range returns Remap's 0 unclamped; clamping to [5, 10] would turn it into 5.
    if (to1 == from1) return Remap(value, from1, to1, from2, to2);
    return Clamp(Remap(value, from1, to1, from2, to2), from2, to2);
}

}  // namespace core
