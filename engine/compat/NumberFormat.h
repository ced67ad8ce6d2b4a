#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::compat {

// Numbers as the managed runtime prints them with the invariant culture.
//
// Standard formats: C, D (integers), E, F, G, N, P, R (floating point), X (integers), each with
// an optional precision ("F2", "D5", "X8"). Anything else is a custom pattern ("0.00", "#,##0",
// "#.##", "0%", "0.0E+00", sections "pos;neg;zero", quoted literals, backslash escapes).
//
// Rounding works on the exact binary value and goes half away from zero (2.5 "F0" -> "3",
// 1.005 "F2" -> "1.00" because 1.005 is stored below the midpoint). Default texts and "R" are
// the shortest text that reads back to the same value at the argument's own precision; custom
// patterns first round to 15 significant digits (7 for float), as the runtime does.
//
// An invalid format ("D" on a double, "Q", a precision above 999) logs
// "Format specifier was invalid." and yields an empty string.
std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});
std::string ToString(int32_t value, std::string_view format = {});
std::string ToString(uint32_t value, std::string_view format = {});
std::string ToString(int64_t value, std::string_view format = {});
std::string ToString(uint64_t value, std::string_view format = {});
// A bool would silently print "1" through the integer overloads; BoolToString (Parse.h) is meant.
std::string ToString(bool value, std::string_view format = {}) = delete;

// The same without logging: false on an invalid format (used where the caller reports it).
bool TryToString(double value, std::string_view format, std::string& out);
bool TryToString(float value, std::string_view format, std::string& out);
bool TryToString(int32_t value, std::string_view format, std::string& out);
bool TryToString(int64_t value, std::string_view format, std::string& out);
bool TryToString(uint64_t value, std::string_view format, std::string& out);

}  // namespace engine::compat
