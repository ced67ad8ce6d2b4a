#pragma once

namespace engine::compat {

// How a value exactly between two candidates is rounded (the runtime's MidpointRounding).
enum class MidpointRounding {
    ToEven = 0,
    AwayFromZero = 1,
    ToZero = 2,
    ToNegativeInfinity = 3,
    ToPositiveInfinity = 4
};

// Math.Round(x): to the nearest integer, halves to the even one (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
double RoundHalfToEven(double value);
float RoundHalfToEven(float value);

// Math.Round(value, digits, mode): scales by 10^digits, rounds, scales back, so a decimal
// midpoint that is not exact in binary (1.005) rounds by its stored value. digits outside 0..15
// logs an error and returns the value unchanged; values of 1e16 and more are already integral.
double Round(double value, int digits, MidpointRounding mode = MidpointRounding::ToEven);
double Round(double value, MidpointRounding mode);

}  // namespace engine::compat
