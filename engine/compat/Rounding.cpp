/*
 * Rounds floating-point values to whole numbers or to a given count of decimal digits, under a
 * chosen midpoint rule. Both Round overloads end in RoundIntegral, which the digits version wraps
 * between a multiplication and a division by a power of ten.
 */
#include "engine/compat/Rounding.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::compat {

namespace {

template <class T>
T HalfToEven(T value) {
    T r = std::round(value);  // halves away from zero
    // std::round would take 2.5 to 3. Halving first gives 1.25, which rounds to 1 and doubles back
    // to 2, the even neighbour.
    if (std::fabs(value - std::trunc(value)) == T(0.5)) {
        r = T(2) * std::round(value / T(2));
    }
    return r;
}

double RoundIntegral(double value, MidpointRounding mode) {
    switch (mode) {
        case MidpointRounding::ToEven:
            return HalfToEven(value);
        case MidpointRounding::AwayFromZero:
            return std::round(value);
        case MidpointRounding::ToZero:
            return std::trunc(value);
        case MidpointRounding::ToNegativeInfinity:
            return std::floor(value);
        case MidpointRounding::ToPositiveInfinity:
            return std::ceil(value);
    }
    return value;
}

}  // namespace

double RoundHalfToEven(double value) {
    return HalfToEven(value);
}
float RoundHalfToEven(float value) {
    return HalfToEven(value);
}

double Round(double value, MidpointRounding mode) {
    return RoundIntegral(value, mode);
}

double Round(double value, int digits, MidpointRounding mode) {
    if (digits < 0 || digits > 15) {
        Debug::LogError("Rounding digits must be between 0 and 15, inclusive.");
        return value;
    }
    // Written as a negated comparison so that NaN, which fails every ordering test, also returns
    // unchanged here, as do infinities.
    if (!(std::fabs(value) < 1e16)) {
        return value;
    }
    double power10 = 1;
    for (int i = 0; i < digits; ++i) {
        power10 *= 10;
    }
    return RoundIntegral(value * power10, mode) / power10;
}

}  // namespace engine::compat
