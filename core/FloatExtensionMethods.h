#pragma once

namespace core {

struct FloatExtensionMethods {
    static float Max(float f, float other) { return f > other ? f : other; }
    static float Min(float f, float other) { return f < other ? f : other; }
    static float Clamp01(float f) { return Clamp(f, 0.0f, 1.0f); }
    // Below min gives min, else above max gives max (min wins when the two cross).
    static float Clamp(float f, float min, float max) { return f < min ? min : (f > max ? max : f); }
    // Maps value from [from1, to1] onto [from2, to2], clamped to the target range. An empty input
    // range (from1 == to1) logs an error and gives 0.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static float RemapAndClamp(float value, float from1, float to1, float from2, float to2);
};

}  // namespace core
