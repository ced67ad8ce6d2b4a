/*
 * Implements the larger scalar helpers: error reporting and dummy targets for bad component
 * access, minimum and maximum over lists, damped motion, powers of two and the sRGB curve. The
 * angle versions first reduce the target to the shortest signed difference and then work as plain
 * scalars. SmoothDamp keeps no state of its own, so the caller must hand the same velocity
 * variable back on every step.
 */
#include "engine/math/Mathf.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace detail {
void ReportMathError(const char* message) {
    Debug::LogError(message);
}

float& ScratchFloat() {
    thread_local float scratch = 0.0f;
    // Reset on each call so that a value written through one bad index is not read back through
    // the next.
    scratch = 0.0f;
    return scratch;
}

int& ScratchInt() {
    thread_local int scratch = 0;
    scratch = 0;
    return scratch;
}
}  // namespace detail

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = Min(m, v);
    return m;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = Max(m, v);
    return m;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = Min(m, v);
    return m;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = Max(m, v);
    return m;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given; otherwise the step starts from current and is
    // not wrapped. From 350 to 10 the delta is 20: a maxDelta of 5 gives 355, one of 30 gives 10.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Critically damped spring with omega = 2 / smoothTime; exp(-omega*dt) is replaced by its
    // usual cubic approximation, which stays stable for large steps.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;

    // The maximum speed limits how far away the spring may pull from.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;

    // Needs the velocity from before this step, so it is computed before currentVelocity is
    // overwritten.
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;

    // Never pass the real target: stop on it with no velocity left.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Unsigned so that inputs above 2^30 wrap instead of overflowing a signed int.
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    // The shifts copy the highest set bit into every lower position, so adding 1 gives a power of
    // two: 5 becomes 4, then 7, then 8. The subtraction above keeps 8 itself at 8.
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int next = NextPowerOfTwo(value);
    if (next <= 0) return 1 << 30;  // above the largest positive power of two
    int prev = next >> 1;
    // Ties go up: 6 is 2 away from both 4 and 8 and gives 8.
    return (value - prev) < (next - value) ? prev : next;
}

float Mathf::GammaToLinearSpace(float value) {
    // Negative input also takes this linear segment, so pow never sees a negative base.
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

}  // namespace engine
